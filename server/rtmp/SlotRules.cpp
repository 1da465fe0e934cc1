/*
 * Decides which keys a client may write in which shared-object area, and holds small readers for
 * the keys and values involved. mayWrite() is the centre: it lets the server through, refuses keys
 * that isKnownSlot() does not find in the area's table, then applies the area's own rule by the
 * key's prefix, its first parameter and the caller's rights. Keys have the form prefix#params,
 * with an optional leading "@" that is ignored throughout. Nothing here keeps state; who is host
 * or owner is asked through the callbacks in Rights.
 */
#include "server/rtmp/SlotRules.h"

#include "protocol/amf/Amf0.h"

namespace ozo::server {

namespace {

// Removes one "@" at most: "@grant#ann" and "grant#ann" are the same key to the rules, so the mark
// neither gains nor loses rights.
QString bare(const QString &slot)
{
    return slot.startsWith(QLatin1Char('@')) ? slot.mid(1) : slot;
}

/// What follows a prefix's "#".
enum class Params
{
    None,  ///< nothing: the key is the prefix and "#"
    User,  ///< a user name
    Index, ///< a decimal index
    Shape, ///< tab, page and shape index
};

struct KnownPrefix
{
    const char *prefix;
    Params params;
};

/// The keys each area's clients write and read.
QList<KnownPrefix> prefixesOf(const QString &area)
{
    if (area == QLatin1String("global"))
        return {{"owner", Params::User}, {"layout", Params::None}};
    if (area == QLatin1String("attendance"))
        return {{"user_status", Params::User}, {"user_info", Params::User}};
    if (area == QLatin1String("media"))
        return {{"owner", Params::None}, {"grant", Params::User}, {"user_stream", Params::User}};
    if (area == QLatin1String("chat"))
        return {{"message", Params::Index}, {"grant", Params::User}};
    if (area == QLatin1String("note"))
        return {{"note_changed", Params::None}, {"GRANT", Params::User}};
    if (area == QLatin1String("presenter"))
        return {{"panel_bg", Params::Index},
                {"panel_state", Params::Index},
                {"current_panel", Params::None},
                {"grant", Params::User},
                {"file_ready", Params::Index}};
    if (area == QLatin1String("pointer"))
        return {{"pointer_location", Params::None}, {"pointer_visibility", Params::None}};
    if (area == QLatin1String("deskshare"))
        return {{"cursor_location", Params::None},
                {"stream_name", Params::None},
                {"video_size", Params::None},
                {"grant", Params::User}};
    // Must stand before the test for "whiteboard_", which page areas also match; otherwise they
    // would get the tab's keys and lose "shape".
    if (area.startsWith(QLatin1String("whiteboard_page_")))
        return {{"shape", Params::Shape}};
    if (area.startsWith(QLatin1String("whiteboard_")))
        return {{"visible_area", Params::Index}, {"page", Params::Index}};
    if (area.startsWith(QLatin1String("convertprogress_")))
        return {{"progress", Params::None}};
    // An area not listed has no known keys, so mayWrite() refuses clients everything in it.
    return {};
}

// Limits the digits, not the value, and takes leading zeros. The comparison admits only ASCII
// digits, where QChar::isDigit() would take those of other scripts too.
bool isSlotIndex(QStringView s)
{
    if (s.isEmpty() || s.size() > SlotRules::kMaxSlotIndexDigits)
        return false;
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool paramsFit(Params kind, QStringView params)
{
    switch (kind) {
    case Params::None:
        return params.isEmpty();
    case Params::User:
        // A name may hold neither "," nor "#", because firstParamOf() cuts there:
        // "user_status#ann,x" would otherwise pass as ann's own key.
        return !params.isEmpty() && params.size() <= SlotRules::kMaxUserNameLength &&
               !params.contains(QLatin1Char(',')) && !params.contains(QLatin1Char('#'));
    case Params::Index:
        return isSlotIndex(params);
    case Params::Shape: {
        // "shape#0,3,12" gives three indexes. An empty part is kept by split(), so "0,,12" has
        // three parts too and fails on the middle one.
        const auto parts = params.split(QLatin1Char(','));
        if (parts.size() != 3)
            return false;
        for (const QStringView p : parts) {
            if (!isSlotIndex(p))
                return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace

// "@message#12" gives "message"; a key without "#" is returned whole, less its "@".
QString SlotRules::prefixOf(const QString &slot)
{
    const QString b = bare(slot);
    const qsizetype hash = b.indexOf(QLatin1Char('#'));
    return hash < 0 ? b : b.left(hash);
}

// "shape#0,3,12" gives "0", and "a#b#c" gives "b", as a second "#" ends the parameters. Without
// any "#" the result is empty.
QString SlotRules::firstParamOf(const QString &slot)
{
    const QString b = bare(slot);
    const qsizetype first = b.indexOf(QLatin1Char('#'));
    if (first < 0)
        return {};
    const qsizetype second = b.indexOf(QLatin1Char('#'), first + 1);
    const QString params = second < 0 ? b.mid(first + 1) : b.mid(first + 1, second - first - 1);
    return params.section(QLatin1Char(','), 0, 0);
}

// Brings the object forms a decoded AMF value can take to one map. Anything else gives an empty
// map, so a caller cannot tell a non-object from an object without fields.
QVariantMap SlotRules::fieldsOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    if (value.metaType() == QMetaType::fromType<amf::TypedObject>())
        return value.value<amf::TypedObject>().fields;
    if (value.metaType() == QMetaType::fromType<amf::EcmaArray>())
        return value.value<amf::EcmaArray>().items;
    if (value.metaType() == QMetaType::fromType<amf::OrderedObject>())
        return value.value<amf::OrderedObject>().toMap();
    return {};
}

// Accepts a boolean or exactly the string "true"; the number 1 and "TRUE" count as false.
bool SlotRules::isTrue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return value.typeId() == QMetaType::QString && value.toString() == QLatin1String("true");
}

// A boolean decides by itself, and of the strings only these three grant anything. Other strings,
// numbers and null mean no.
bool SlotRules::grantsPublishing(const QVariant &permission)
{
    if (permission.typeId() == QMetaType::Bool)
        return permission.toBool();
    if (permission.typeId() != QMetaType::QString)
        return false;
    const QString p = permission.toString();
    return p == QLatin1String("audio_only") || p == QLatin1String("video_only") || p == QLatin1String("video_audio");
}

bool SlotRules::isAreaName(const QString &area)
{
    static const QStringList fixed{
        QStringLiteral("global"), QStringLiteral("attendance"), QStringLiteral("media"),   QStringLiteral("chat"),
        QStringLiteral("note"),   QStringLiteral("presenter"),  QStringLiteral("pointer"), QStringLiteral("deskshare"),
    };
    if (fixed.contains(area))
        return true;
    // Digits are checked one by one and their number is bounded, so the count of different area
    // names a client can ask for stays finite.
    const auto isIndex = [](const QString &s) {
        if (s.isEmpty() || s.size() > kMaxIndexDigits)
            return false;
        for (const QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    // The number of parts is matched exactly: "whiteboard_page_2_5" has four and is a page, while
    // "whiteboard_page" has two and fails because "page" is no index.
    const QStringList parts = area.split(QLatin1Char('_'));
    // whiteboard_<tab>, whiteboard_page_<tab>_<page>
    if (parts.size() == 2 && parts.at(0) == QLatin1String("whiteboard"))
        return isIndex(parts.at(1));
    if (parts.size() == 4 && parts.at(0) == QLatin1String("whiteboard") && parts.at(1) == QLatin1String("page"))
        return isIndex(parts.at(2)) && isIndex(parts.at(3));
    // convertprogress_<file code>_<simple|animated>
    if (parts.size() == 3 && parts.at(0) == QLatin1String("convertprogress")) {
        const QString &code = parts.at(1);
        if (code.isEmpty() || code.size() > kMaxFileCodeLength)
            return false;
        // isLetterOrNumber() accepts every script, so the bound at 0x80 narrows it to ASCII. An
        // underscore cannot occur in the code, since the name was split at it.
        for (const QChar c : code) {
            if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-'))
                return false;
        }
        return parts.at(2) == QLatin1String("simple") || parts.at(2) == QLatin1String("animated");
    }
    return false;
}

bool SlotRules::isServerMessage(const QString &method)
{
    return method == QLatin1String("syncTotalTime");
}

bool SlotRules::isKnownSlot(const QString &area, const QString &slot)
{
    const QString b = bare(slot);
    const qsizetype hash = b.indexOf(QLatin1Char('#'));
    // Refuses a key without "#" as well as one with nothing before it: "layout#" is known in the
    // global area, "layout" and "#ann" are not.
    if (hash <= 0)
        return false;
    // Both views point into b, which therefore has to stay alive and unchanged until the loop is
    // done.
    const QStringView prefix = QStringView(b).left(hash);
    const QStringView params = QStringView(b).mid(hash + 1);
    const QList<KnownPrefix> known = prefixesOf(area);
    for (const KnownPrefix &k : known) {
        if (prefix == QLatin1String(k.prefix))
            return paramsFit(k.params, params);
    }
    return false;
}

// The order of the rules matters: the first that matches returns. Grant keys are settled before
// any area rule, so being an owner of an area is not enough to hand out permissions there; only a
// host may.
bool SlotRules::mayWrite(const QString &area, const SharedObjectClient &from, const QString &slot,
                         const QVariant &value, const Rights &rights)
{
    if (from.isServer())
        return true;
    // Keys no client reads only take room from the ones they do.
    if (!isKnownSlot(area, slot))
        return false;
    const QString prefix = prefixOf(slot);
    const QString param = firstParamOf(slot);
    // A callback that is not set counts as no, so missing rights refuse. Both are called only
    // where a rule needs the answer.
    const auto host = [&] { return rights.isHost && rights.isHost(from.username); };
    const auto presenter = [&] { return rights.isPresenterOwner && rights.isPresenterOwner(from.username); };

    // Every area's grant keys (the note spells its own in capitals) hand out permissions.
    if (prefix == QLatin1String("grant") || prefix == QLatin1String("GRANT"))
        return host();

    // The whiteboard's tabs and pages belong to the presenter area: its owners draw, erase and
    // turn the pages for everyone.
    if (area == QLatin1String("presenter") || area == QLatin1String("pointer") ||
        area.startsWith(QLatin1String("whiteboard_")))
        return host() || presenter();

    if (area == QLatin1String("note"))
        return host() || (rights.isNoteOwner && rights.isNoteOwner(from.username));

    // The running desk-share stream names who shares his screen: only an owner of the area says so.
    if (area == QLatin1String("deskshare") && prefix == QLatin1String("stream_name"))
        return host() || (rights.isDeskshareOwner && rights.isDeskshareOwner(from.username));

    if (area == QLatin1String("global")) {
        // The owner's name is in the key here: the teacher ann may write "owner#ann", but
        // "owner#bob" takes a host.
        if (prefix == QLatin1String("owner"))
            return (from.sessionTeacher && param == from.username) || host();
        if (prefix == QLatin1String("layout"))
            return host(); // it decides every participant's screen
        return true;
    }
    if (area == QLatin1String("media")) {
        if (prefix == QLatin1String("user_stream"))
            return false; // written by the server after "allowStream"
        // In this area the key is just "owner#" and the name is the value, so the value is
        // compared, and it must be a string.
        if (prefix == QLatin1String("owner")) {
            const bool ownName = value.typeId() == QMetaType::QString && value.toString() == from.username;
            return (from.sessionTeacher && ownName) || host();
        }
        return true;
    }
    if (area == QLatin1String("attendance")) {
        if (prefix == QLatin1String("user_info"))
            return false; // the server writes each participant's record when he joins
        // Each participant sets only his own status: ann may write "user_status#ann" and no other,
        // and being host makes no difference.
        if (prefix == QLatin1String("user_status"))
            return param == from.username;
        return true;
    }
    if (area.startsWith(QLatin1String("convertprogress_"))) {
        // The server writes a conversion's states; a participant only reports his own upload
        // ("uploading#sent/total", "error#0/0" when it failed) or a stored document waiting for its
        // conversion ("waiting#0/0"), never a finished conversion.
        if (prefix != QLatin1String("progress") || value.typeId() != QMetaType::QString)
            return false;
        // With an uploader recorded, only he or a host may report. With none recorded, the
        // decision rests on the status alone.
        if (!rights.uploader.isEmpty() && rights.uploader != from.username && !host())
            return false;
        // Only the part before "#" is judged: "uploading#512/2048" gives "uploading". The figures
        // after it are not checked.
        const QString status = value.toString().section(QLatin1Char('#'), 0, 0);
        return status == QLatin1String("uploading") || status == QLatin1String("error") ||
               status == QLatin1String("waiting");
    }
    if (area == QLatin1String("chat")) {
        if (prefix == QLatin1String("message"))
            return false; // stored by the server from "sendMessage"
        return true;
    }
    // Of the known keys, the desk share's cursor_location and video_size get this far; they have
    // no owner rule.
    return true;
}

} // namespace ozo::server
