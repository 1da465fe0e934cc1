#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

/// Reads a fuzz input as a script: one byte at a time for choices, a two-byte length and that many
/// bytes for a payload; past the end every choice is 0 and every payload empty.
class FuzzSteps
{
public:
    FuzzSteps(const uint8_t *data, size_t size) : m_p(data), m_end(data + size) {}
    bool atEnd() const { return m_p >= m_end; }
    quint8 byte() { return atEnd() ? 0 : *m_p++; }
    QByteArray bytes()
    {
        const size_t want = (size_t(byte()) << 8) | byte();
        const size_t n = std::min<size_t>(want, size_t(m_end - m_p));
        QByteArray out(reinterpret_cast<const char *>(m_p), qsizetype(n));
        m_p += n;
        return out;
    }

private:
    const uint8_t *m_p;
    const uint8_t *m_end;
};
