#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace ozo::amf {
class Amf3Reader;
class Amf3Writer;
} // namespace ozo::amf

namespace ozo::remoting {

/// A named value in the header list of a request or answer envelope.
struct RemotingHeader
{
    QString name;
    QVariant value;

    bool operator==(const RemotingHeader &o) const { return name == o.name && value == o.value; }

    /// A header list as the envelopes carry it: a 32-bit big-endian count, then per header its name
    /// as UTF and its value in AMF3. A count that is negative or larger than the bytes left could
    /// hold fails the reader.
    static QList<RemotingHeader> readList(amf::Amf3Reader &in);
    static void writeList(const QList<RemotingHeader> &headers, amf::Amf3Writer &out);
};

} // namespace ozo::remoting
