#include "playback/loader/SessionInfo.h"

#include "protocol/amf/Amf0.h"

#include <QVariantMap>
#include <cmath>
#include <limits>

bool SessionInfo::parse(const QByteArray &bytes, SessionInfo *info, QString *why)
{
    ozo::amf::Amf0Reader reader(bytes);
    const QVariant v = reader.read();
    QVariantMap fields;
    if (v.typeId() == QMetaType::QVariantMap)
        fields = v.toMap();
    else if (v.userType() == qMetaTypeId<ozo::amf::EcmaArray>())
        fields = v.value<ozo::amf::EcmaArray>().items;
    else if (v.userType() == qMetaTypeId<ozo::amf::TypedObject>())
        fields = v.value<ozo::amf::TypedObject>().fields;
    else {
        if (why)
            *why = QStringLiteral("the session info file holds no object");
        return false;
    }
    const QVariant total = fields.value(QStringLiteral("totalTime"));
    info->totalTime = total.typeId() == QMetaType::Double && std::isfinite(total.toDouble()) && total.toDouble() >= 0
                          ? total.toDouble()
                          : std::numeric_limits<double>::quiet_NaN();
    const QVariant group = fields.value(QStringLiteral("groupNo"));
    const double g = group.toDouble();
    info->groupNo = std::isfinite(g) && std::abs(g) <= double(std::numeric_limits<int>::max()) ? int(g) : 0;
    info->dateTime = fields.value(QStringLiteral("dateTime")).toString();
    info->courseName = fields.value(QStringLiteral("courseName")).toString();
    info->courseCode = fields.value(QStringLiteral("courseCode")).toString();
    info->hasSessionFields = fields.contains(QStringLiteral("courseCode"));
    return true;
}
