// A recorded event file as playback reads it, with the index it builds: the input is the file. Nothing
// may crash; the bytes kept as records must re-read to the same records with no damage; the records
// reached at a time must be exactly the longest run whose time stamps all lie at or before it; and
// the changes of a range must hold each key once, with its last record in the range, in the order of
// those records, alike through changes() and forEachChange(). The session info file's reader gets
// the same bytes.
#include "SameAmfValue.h"

#include "playback/loader/RecordedEventFile.h"
#include "playback/loader/SessionInfo.h"

#include <QByteArray>
#include <QSet>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

void checkRange(const RecordedEventFile &file, int from, int to)
{
    // What the range brings, worked out the slow way: each record whose key does not come again
    // before the range's end.
    QVector<RecordedEventFile::Change> expected;
    for (int i = std::max(from, 0); i < std::min(to, file.size()); ++i) {
        const RecordedEventFile::Change c = file.change(i);
        bool later = false;
        for (int j = i + 1; j < std::min(to, file.size()) && !later; ++j)
            later = file.change(j).key == c.key;
        if (!later)
            expected.append(c);
    }
    const QVector<RecordedEventFile::Change> got = file.changes(from, to);
    if (got.size() != expected.size())
        std::abort();
    QSet<QString> keys;
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (got.at(i).key != expected.at(i).key || got.at(i).timeStamp != expected.at(i).timeStamp ||
            !ozo::fuzz::sameAmfValue(got.at(i).value, expected.at(i).value, nullptr))
            std::abort();
        keys.insert(got.at(i).key);
    }
    if (keys.size() != got.size())
        std::abort();
    qsizetype at = 0;
    file.forEachChange(from, to, [&](const OzoEvent &event, double timeStamp) {
        if (at >= got.size() || event.key() != OzoEvent().initByKey(got.at(at).key).key() ||
            timeStamp != got.at(at).timeStamp || !ozo::fuzz::sameAmfValue(event.value(), got.at(at).value, nullptr))
            std::abort();
        ++at;
        return true;
    });
    if (at != got.size())
        std::abort();
}

void checkReached(const RecordedEventFile &file, double t)
{
    const int n = file.reachedAt(t);
    if (n < 0 || n > file.size())
        std::abort();
    for (int i = 0; i < n; ++i) {
        if (!(file.change(i).timeStamp <= t))
            std::abort();
    }
    // The next record waits only for one before it that is later than t, and there is none.
    if (n < file.size() && file.change(n).timeStamp <= t)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const RecordedEventFile file(bytes);
    if (file.validBytes() < 0 || file.validBytes() > bytes.size() ||
        file.damaged() != (file.validBytes() < bytes.size()))
        std::abort();

    // The records kept re-read alone, whole.
    const RecordedEventFile kept(bytes.left(file.validBytes()));
    if (kept.damaged() || kept.size() != file.size() || kept.validBytes() != file.validBytes())
        std::abort();
    for (int i = 0; i < file.size(); ++i) {
        const RecordedEventFile::Change a = file.change(i), b = kept.change(i);
        if (a.key != b.key || a.timeStamp != b.timeStamp || !ozo::fuzz::sameAmfValue(a.value, b.value, nullptr))
            std::abort();
    }

    const int n = file.size();
    checkReached(file, -std::numeric_limits<double>::infinity());
    checkReached(file, std::numeric_limits<double>::infinity());
    for (int i = 0; i < n; ++i)
        checkReached(file, file.change(i).timeStamp);
    // Reached counts never fall as the time goes on.
    int previous = 0;
    for (double t : {-1e300, -1.0, 0.0, 0.5, 1.0, 1000.0, 1e300}) {
        const int reached = file.reachedAt(t);
        if (reached < previous)
            std::abort();
        previous = reached;
    }

    checkRange(file, 0, n);
    checkRange(file, n / 3, n - n / 3);
    checkRange(file, n / 2, n + 5);
    checkRange(file, -3, n / 2);
    checkRange(file, n, n);

    SessionInfo info;
    QString why;
    if (!SessionInfo::parse(bytes, &info, &why) && why.isEmpty())
        std::abort();
    return 0;
}
