#pragma once

#include <QByteArray>
#include <QObject>

/// The sound that went to the speakers, for the echo cancellers of the running publications.
class EchoReference : public QObject
{
    Q_OBJECT
public:
    static EchoReference *instance();

Q_SIGNALS:
    void played(const QByteArray &pcm);
};
