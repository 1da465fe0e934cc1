#pragma once

#include "live/dataaccess/model/ContentFileRequester.h"

/// A requester of the "animated" conversion: one animated slide movie.
class AnimatedContentFileRequester : public ContentFileRequester
{
    Q_OBJECT
public:
    explicit AnimatedContentFileRequester(QObject *parent = nullptr);
};
