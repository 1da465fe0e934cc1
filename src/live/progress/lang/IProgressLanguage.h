/*
 * Lists the progress text keys once and expands that list into both the class's properties and its
 * table access. Keys marked "text" are complete as they stand and become properties; those marked
 * "part" need arguments or are only a fragment, so the property expansion skips them.
 * ProgressModel creates the English or Persian form for the current language, and
 * ContentProgressModel reads its labels from it.
 */
#pragma once

#include "core/lang/TextTable.h"

// The progress table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_PROGRESS_TEXTS(text, own, part)                                                                            \
    text(NOT_FOUND)                                                                                                    \
    text(WAITING)                                                                                                      \
    text(ERROR)                                                                                                        \
    text(INITIALIZING)                                                                                                 \
    text(FINALIZING)                                                                                                   \
    text(FINISHED)                                                                                                     \
    text(NOT_SUPPORTED)                                                                                                \
    part(CONVERSION_TO_PDF_MESSAGE)                                                                                    \
    part(CONVERSION_TO_SWF_MESSAGE)                                                                                    \
    part(PAGE_OF_PAGES)                                                                                                \
    part(CONVERSION_TO_SWF_SHAPES_MESSAGE)                                                                             \
    part(UPLOAD_MESSAGE)
// clang-format on

/// The conversion progress texts.
class IProgressLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_PROGRESS_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    // Takes the same list as the properties above, so a new text needs an entry in the list and a
    // row in kRows; a "part" that callers use directly also needs a method.
    OZO_TEXT_TABLE(OZO_PROGRESS_TEXTS)

    QString CONVERSION_TO_PDF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const;
    /// The page counter follows only once the number of pages is known.
    QString CONVERSION_TO_SWF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const;
    // Counts shapes rather than pages; the model uses it for the second label of an animated
    // conversion.
    QString CONVERSION_TO_SWF_SHAPES_MESSAGE(const QString &fileName, qint64 done, qint64 total) const;
    // Takes no counts: the label names the file, and the model keeps the amounts in its value and
    // max.
    QString UPLOAD_MESSAGE(const QString &fileName) const;
};

/// The conversion progress texts in English.
using EnglishProgress = EnglishLanguage<IProgressLanguage>;
/// The conversion progress texts in Persian, the ones shown.
using PersianProgress = PersianLanguage<IProgressLanguage>;
