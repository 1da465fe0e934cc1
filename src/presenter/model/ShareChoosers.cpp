#include "presenter/model/ShareChoosers.h"

#include "core/util/HookSlot.h"

namespace {
struct Choosers
{
    ShareChoosers::FileChooser file;
    ShareChoosers::OwnerChooser owner;
};
Choosers &choosers()
{
    static HookSlot<Choosers> c;
    return c.value();
}
} // namespace

void ShareChoosers::installFileChooser(FileChooser chooser)
{
    choosers().file = std::move(chooser);
}

void ShareChoosers::installOwnerChooser(OwnerChooser chooser)
{
    choosers().owner = std::move(chooser);
}

QStringList ShareChoosers::contentExtensions()
{
    return {QStringLiteral("pdf"),  QStringLiteral("ppt"),  QStringLiteral("pptx"),
            QStringLiteral("pps"),  QStringLiteral("ppsx"), QStringLiteral("doc"),
            QStringLiteral("docx"), QStringLiteral("xls"),  QStringLiteral("xlsx")};
}

QString ShareChoosers::contentExtensionsCaption()
{
    return QStringLiteral("PDF, Word, PowerPoint, Excel");
}

bool ShareChoosers::chooseFile(int tabIndex, const QStringList &extensions, const QString &caption, Answer answer)
{
    if (!choosers().file)
        return false;
    choosers().file(tabIndex, extensions, caption, std::move(answer));
    return true;
}

bool ShareChoosers::chooseOwner(Answer answer)
{
    if (!choosers().owner)
        return false;
    choosers().owner(std::move(answer));
    return true;
}
