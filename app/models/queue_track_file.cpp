#include "models/queue_track_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hex digits at `at`; -1 when they are not.
int hexUnit(QByteArrayView text, qsizetype at)
{
    if (at + 4 > text.size())
        return -1;
    int unit = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

} // namespace ORVIA_UNIT
} // namespace

QueueTrackFile::~QueueTrackFile()
{
    ::close(m_descriptor);
}

QExplicitlySharedDataPointer<const QueueTrackFile> QueueTrackFile::duplicate(int descriptor)
{
    const int own = descriptor >= 0 ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
    if (own < 0)
        return {};
    return QExplicitlySharedDataPointer<const QueueTrackFile>(new QueueTrackFile(own));
}

QByteArray QueueTrackFile::read(quint32 offset, quint32 size) const
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (qsizetype got = 0; got < bytes.size();) {
        const ssize_t step = ::pread(
            m_descriptor, bytes.data() + got, size_t(bytes.size() - got), off_t(offset) + got);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return {};
        got += step;
    }
    return bytes;
}

std::optional<QByteArray> decodedJsonString(QByteArrayView literal)
{
    using namespace ORVIA_UNIT;
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"')
        return std::nullopt;
    const QByteArrayView body = literal.sliced(1, literal.size() - 2);
    QByteArray out;
    out.reserve(body.size());
    for (qsizetype at = 0; at < body.size(); ++at) {
        const char c = body.at(at);
        if (c == '"' || (c >= 0 && c < 0x20))
            return std::nullopt;
        if (c != '\\') {
            out.append(c);
            continue;
        }
        if (++at == body.size())
            return std::nullopt;
        switch (body.at(at)) {
        case '"':
            out.append('"');
            break;
        case '\\':
            out.append('\\');
            break;
        case '/':
            out.append('/');
            break;
        case 'b':
            out.append('\b');
            break;
        case 'f':
            out.append('\f');
            break;
        case 'n':
            out.append('\n');
            break;
        case 'r':
            out.append('\r');
            break;
        case 't':
            out.append('\t');
            break;
        case 'u': {
            const int unit = hexUnit(body, at + 1);
            if (unit < 0)
                return std::nullopt;
            at += 4;
            char32_t code = char32_t(unit);
            if (unit >= 0xDC00 && unit <= 0xDFFF)
                return std::nullopt;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // A high surrogate is followed by the escape of its low one.
                if (at + 2 >= body.size() || body.at(at + 1) != '\\' || body.at(at + 2) != 'u')
                    return std::nullopt;
                const int low = hexUnit(body, at + 3);
                if (low < 0xDC00 || low > 0xDFFF)
                    return std::nullopt;
                at += 6;
                code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
            }
            appendUtf8(out, code);
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace orvia
