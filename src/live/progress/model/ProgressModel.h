#pragma once

#include "core/eventmanager/BaseModule.h"

#include <memory>

class IProgressLanguage;

/// A progress record of up to two counters with their texts, shown by the progress panel. Every
/// assignment raises "change" (and the change() signal the panel binds to), also when the value
/// stays the same.
class ProgressModel : public BaseModule
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("progress models are made per document")
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY change)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY change)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY change)
    Q_PROPERTY(double min READ min WRITE setMin NOTIFY change)
    Q_PROPERTY(double max READ max WRITE setMax NOTIFY change)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY change)
    Q_PROPERTY(QString label2 READ label2 WRITE setLabel2 NOTIFY change)
    Q_PROPERTY(double min2 READ min2 WRITE setMin2 NOTIFY change)
    Q_PROPERTY(double max2 READ max2 WRITE setMax2 NOTIFY change)
    Q_PROPERTY(double value2 READ value2 WRITE setValue2 NOTIFY change)
    Q_PROPERTY(IProgressLanguage *mLang READ mLang CONSTANT)

public:
    static inline const QString CHANGE = QStringLiteral("change");
    static inline const QString SINGLE_MODE = QStringLiteral("single_mode");
    static inline const QString DUAL_MODE = QStringLiteral("dual_mode");

    ProgressModel();
    ~ProgressModel() override;

    QString mode() const { return m_mode; }
    QString title() const { return m_title; }
    QString label() const { return m_label; }
    double min() const { return m_min; }
    double max() const { return m_max; }
    double value() const { return m_value; }
    QString label2() const { return m_label2; }
    double min2() const { return m_min2; }
    double max2() const { return m_max2; }
    double value2() const { return m_value2; }
    IProgressLanguage *mLang() const { return m_lang.get(); }

    void setMode(const QString &mode);
    void setTitle(const QString &title);
    void setLabel(const QString &label);
    void setMin(double min);
    void setMax(double max);
    void setValue(double value);
    void setLabel2(const QString &label2);
    void setMin2(double min2);
    void setMax2(double max2);
    void setValue2(double value2);

Q_SIGNALS:
    void change();

protected:
    /// Raises "change" as an event and as the signal.
    void raiseChange();

private:
    std::unique_ptr<IProgressLanguage> m_lang;
    QString m_mode;
    QString m_title;
    QString m_label;
    double m_min = 0;
    double m_max = 0;
    double m_value = 0;
    QString m_label2;
    double m_min2 = 0;
    double m_max2 = 0;
    double m_value2 = 0;
};
