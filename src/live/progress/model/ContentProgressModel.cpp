/*
 * Turns the report strings of a conversion into the values and labels of a progress model, and
 * keeps one model per document name and cache. A new model builds its loader and writer and then
 * asks for the connection to its shared object. Reports arrive through the loader at
 * setProgressString, which stores the counts before applyStatus picks a label or, for a finished
 * conversion, raises the result event. Upload progress travels the other way, through the writer.
 */
#include "live/progress/model/ContentProgressModel.h"

#include "core/util/AreaSingleton.h"
#include "live/progress/ProgressLogging.h"
#include "live/progress/consts/ConvertMode.h"
#include "live/progress/consts/ConvertStatus.h"
#include "live/progress/eventmanager/ContentProgressEventLoader.h"
#include "live/progress/eventmanager/ContentProgressSharedPropertyManager.h"
#include "live/progress/events/CheckContentResultEvent.h"
#include "live/progress/lang/IProgressLanguage.h"

#include <QHash>

namespace {

/// The models made so far, one cache for "animated" and one for every other mode; it owns them.
/// Made after its first model, so what that model made (the global model) outlives the cache.
class ProgressModelCache : public AreaSingleton<ProgressModelCache>
{
    friend class AreaSingleton<ProgressModelCache>;

public:
    QHash<QString, ContentProgressModel *> &of(const QString &mode)
    {
        return mode == ConvertMode::ANIMATED_MODE ? m_animated : m_simple;
    }

private:
    ProgressModelCache() = default;
    // getProgressModelByConvertMode hands out plain pointers to these models, so none may be used
    // after the cache is released.
    ~ProgressModelCache()
    {
        qDeleteAll(m_simple);
        qDeleteAll(m_animated);
    }

    QHash<QString, ContentProgressModel *> m_simple;
    QHash<QString, ContentProgressModel *> m_animated;
};

// The leading decimal digits of a side of "done/total"; a side without them counts 0.
qint64 leadingNumber(const QString &text)
{
    // Only ASCII digits count, since isDigit() also accepts other scripts: "12 pages" gives 12,
    // while "-5", "" and a number too large for qint64 give 0.
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isDigit() && text.at(n).unicode() < 128)
        ++n;
    bool ok = false;
    const qint64 value = text.left(n).toLongLong(&ok);
    return ok ? value : 0;
}

std::pair<qint64, qint64> counts(const QString &pair)
{
    // "3/10" gives {3, 10}; "7" has no slash and gives {7, 0}, a total of 0 standing for unknown.
    const qsizetype slash = pair.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {leadingNumber(pair), 0};
    return {leadingNumber(pair.left(slash)), leadingNumber(pair.mid(slash + 1))};
}

} // namespace

ContentProgressModel *ContentProgressModel::getProgressModelByConvertMode(const QString &fileName, const QString &mode)
{
    if (fileName.isEmpty()) {
        qCDebug(lcProgress) << "no progress model for a document without a name";
        return nullptr;
    }
    const bool animated = mode == ConvertMode::ANIMATED_MODE;
    // Looks only at an existing cache: calling getInstance() here would create it before the first
    // model.
    if (ProgressModelCache *cache = ProgressModelCache::existingInstance()) {
        if (ContentProgressModel *model = cache->of(mode).value(fileName))
            return model;
    }
    // Every mode but "animated" is stored as "simple", in line with the cache that of() picks, so
    // the object name matches too.
    auto *model = new ContentProgressModel(fileName, animated ? ConvertMode::ANIMATED_MODE : ConvertMode::SIMPLE_MODE);
    ProgressModelCache::getInstance()->of(mode).insert(fileName, model);
    return model;
}

void ContentProgressModel::releaseAll()
{
    ProgressModelCache::releaseInstance();
}

QString ContentProgressModel::getProgressString(const QString &status, qint64 done, qint64 total)
{
    return status + QLatin1Char('#') + QString::number(done) + QLatin1Char('/') + QString::number(total);
}

QString ContentProgressModel::fileNameCode(const QString &fileName)
{
    // "ab" gives 10×1×97 + 10×2×98 = 2930 and "ba" gives 2920, so order matters. The result is
    // part of the shared object's name, so changing the formula would make clients look for
    // different objects.
    quint64 code = 0;
    for (qsizetype i = 0; i < fileName.size(); ++i)
        code += quint64(10) * quint64(i + 1) * fileName.at(i).unicode();
    return QString::number(code);
}

QString ContentProgressModel::progressObjectName(const QString &fileName, const QString &mode)
{
    return QStringLiteral("convertprogress_") + fileNameCode(fileName) + QLatin1Char('_') + mode;
}

ContentProgressModel::ContentProgressModel(const QString &fileName, const QString &backgroundType)
    : m_filename(fileName)
{
    if (backgroundType == ConvertMode::SIMPLE_MODE || backgroundType == ConvertMode::ANIMATED_MODE)
        m_convertMode = backgroundType;
    const QString objectName = progressObjectName(m_filename, m_convertMode);
    setName(objectName);
    // The loader comes first because the writer takes its pointer, and the connection is requested
    // last, once both are in place.
    m_loader = std::make_unique<ContentProgressEventLoader>(this);
    m_writer = std::make_unique<ContentProgressSharedPropertyManager>(this, objectName, true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    m_writer->requestForConnection();
}

ContentProgressModel::~ContentProgressModel()
{
    // The base lets go of the writer before it is destroyed, and the writer goes while the loader
    // and this model still exist.
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

QString ContentProgressModel::progressString() const
{
    return getProgressString(m_status, qint64(value()), qint64(max()));
}

void ContentProgressModel::setProgressString(const QVariant &report)
{
    if (report.typeId() != QMetaType::QString)
        return;
    const QStringList parts = report.toString().split(QLatin1Char('#'));
    if (parts.size() < 2)
        return;
    // "converting_to_swf#3/10" splits into the status and the pair 3 and 10.
    const auto [done, total] = counts(parts.at(1));
    // Each setter raises a change, so listeners run several times per report and may see the new
    // value beside the old max; the last raiseChange() follows the complete update.
    setValue(double(done));
    m_status = parts.at(0);
    raiseChange();
    setMax(double(total));
    // A third part such as "2/5" holds the shape counts. When it is absent the earlier counts
    // stay.
    if (m_convertMode == ConvertMode::ANIMATED_MODE && parts.size() > 2) {
        const auto [done2, total2] = counts(parts.at(2));
        setValue2(double(done2));
        setMax2(double(total2));
    }
    // Must follow the setters, because the labels are built from the stored counts.
    applyStatus(m_status);
    raiseChange();
}

void ContentProgressModel::applyStatus(const QString &status)
{
    const IProgressLanguage *t = mLang();
    const qint64 done = qint64(value());
    const qint64 total = qint64(max());
    const auto is = [&](QLatin1StringView word) { return status == word; };
    if (is(ConvertStatus::NOT_FOUND)) {
        setLabel(t->NOT_FOUND());
    } else if (is(ConvertStatus::WAITING)) {
        setLabel(t->WAITING());
    } else if (is(ConvertStatus::ERROR)) {
        setLabel(t->ERROR());
    } else if (is(ConvertStatus::CONVERTING_TO_PDF)) {
        setLabel(t->CONVERSION_TO_PDF_MESSAGE(m_filename, done, total));
    } else if (is(ConvertStatus::CONVERTING_TO_SWF)) {
        setLabel(t->CONVERSION_TO_SWF_MESSAGE(m_filename, done, total));
        if (m_convertMode == ConvertMode::ANIMATED_MODE)
            setLabel2(t->CONVERSION_TO_SWF_SHAPES_MESSAGE(m_filename, qint64(value2()), qint64(max2())));
    } else if (is(ConvertStatus::INITIALIZING)) {
        setLabel(t->INITIALIZING());
    } else if (is(ConvertStatus::FINALIZING)) {
        setLabel(t->FINALIZING());
    } else if (is(ConvertStatus::FINISHED)) {
        // The total serves as the result: "finished#12/12" raises the event with 12. The label
        // keeps its last text.
        CheckContentResultEvent e(max());
        dispatchEvent(e);
    } else if (is(ConvertStatus::NOT_SUPPORTED)) {
        setLabel(t->NOT_SUPPORTED());
    } else if (is(ConvertStatus::UPLOADING)) {
        setLabel(t->UPLOAD_MESSAGE(m_filename));
    }
}

void ContentProgressModel::updateUploadProgress(const QString &progress)
{
    // Only sends the text; setProgressString is what applies a report to the model.
    m_writer->changeProgress(progress);
}
