#pragma once

#include <QtGlobal>

// The type markers of AMF0 and AMF3, for their readers and writers alike, and the range of a
// script Date that both formats carry as milliseconds.
namespace ozo::amf {

/// The range of a script Date; a time outside it (or NaN) is an invalid date.
constexpr double MaxDateMs = 8.64e15;

namespace amf0 {
enum Marker : uchar
{
    NumberMarker = 0x00,
    BooleanMarker = 0x01,
    StringMarker = 0x02,
    ObjectMarker = 0x03,
    MovieclipMarker = 0x04,
    NullMarker = 0x05,
    UndefinedMarker = 0x06,
    ReferenceMarker = 0x07,
    EcmaArrayMarker = 0x08,
    ObjectEndMarker = 0x09,
    StrictArrayMarker = 0x0A,
    DateMarker = 0x0B,
    LongStringMarker = 0x0C,
    UnsupportedMarker = 0x0D,
    RecordsetMarker = 0x0E,
    XmlDocumentMarker = 0x0F,
    TypedObjectMarker = 0x10,
    AvmPlusMarker = 0x11,
};
} // namespace amf0

namespace amf3 {
// By kind: the values without a body, the scalars, what a reference can stand for, the vectors.
enum Marker : uchar
{
    UndefinedMarker = 0x00,
    NullMarker = 0x01,
    FalseMarker = 0x02,
    TrueMarker = 0x03,
    IntegerMarker = 0x04,
    DoubleMarker = 0x05,
    StringMarker = 0x06,
    XmlDocumentMarker = 0x07,
    DateMarker = 0x08,
    ArrayMarker = 0x09,
    ObjectMarker = 0x0A,
    XmlMarker = 0x0B,
    ByteArrayMarker = 0x0C,
    VectorIntMarker = 0x0D,
    VectorUIntMarker = 0x0E,
    VectorDoubleMarker = 0x0F,
    VectorObjectMarker = 0x10,
    DictionaryMarker = 0x11,
};
} // namespace amf3

} // namespace ozo::amf
