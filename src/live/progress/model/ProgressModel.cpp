/*
 * Holds the displayable state of a progress bar and announces each write to it. The constructor
 * creates the texts for the current language and lends them to the base class, and the setters
 * generated below store a value and then call raiseChange().
 */
#include "live/progress/model/ProgressModel.h"

#include "core/model/GlobalModel.h"
#include "live/progress/lang/IProgressLanguage.h"

ProgressModel::ProgressModel()
    : BaseModule(nullptr),
      m_lang(ILanguage::create<IProgressLanguage, EnglishProgress, PersianProgress>(GlobalModel::language()))
{
    setLang(m_lang.get());
}

// The base only borrows the language object, so its pointer is cleared before m_lang is destroyed.
ProgressModel::~ProgressModel()
{
    setLang(nullptr);
}

// Informs event listeners first and then emits the Qt signal that property bindings follow. The
// setters do not compare old and new values, so writing the same value still notifies; a listener
// that writes back unconditionally would recurse.
void ProgressModel::raiseChange()
{
    Event e(CHANGE);
    dispatchEvent(e);
    Q_EMIT change();
}

// clang-format off
#define OZO_PROGRESS_SETTER(Setter, member, Type)                                                                      \
    void ProgressModel::Setter(Type v)                                                                                 \
    {                                                                                                                  \
        member = v;                                                                                                    \
        raiseChange();                                                                                                 \
    }
// clang-format on

OZO_PROGRESS_SETTER(setMode, m_mode, const QString &)
OZO_PROGRESS_SETTER(setTitle, m_title, const QString &)
OZO_PROGRESS_SETTER(setLabel, m_label, const QString &)
OZO_PROGRESS_SETTER(setMin, m_min, double)
OZO_PROGRESS_SETTER(setMax, m_max, double)
OZO_PROGRESS_SETTER(setValue, m_value, double)
OZO_PROGRESS_SETTER(setLabel2, m_label2, const QString &)
OZO_PROGRESS_SETTER(setMin2, m_min2, double)
OZO_PROGRESS_SETTER(setMax2, m_max2, double)
OZO_PROGRESS_SETTER(setValue2, m_value2, double)

#undef OZO_PROGRESS_SETTER
