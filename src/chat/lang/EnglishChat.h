/*
 * Supplies the chat's English texts through one override per text, on top of the base that
 * EnglishLanguage builds over IChatLanguage.
 */
#pragma once

#include "chat/lang/IChatLanguage.h"
#include "core/lang/EnglishLanguage.h"

/// The chat's texts in English.
class EnglishChat : public EnglishLanguage<IChatLanguage>
{
    Q_OBJECT
public:
    using EnglishLanguage::EnglishLanguage;
    QString SEND_MSG() const override;
    QString CHAT() const override;
    QString SEND_REFUSED() const override;
};
