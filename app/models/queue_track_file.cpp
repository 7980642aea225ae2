/*
 * Reads byte ranges of a file through a descriptor that duplicate() obtains and the destructor
 * closes with the last shared reference, and separately decodes JSON string literals.
 */
#include "models/queue_track_file.h"

#include "core/json_escape.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace orvia {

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
        // pread leaves the file offset alone, which the duplicate shares with the caller's
        // descriptor, so concurrent reads do not disturb each other.
        const ssize_t step = ::pread(
            m_descriptor, bytes.data() + got, size_t(bytes.size() - got), off_t(offset) + got);
        if (step < 0 && errno == EINTR)
            continue;
        // Zero means the file ended early: the bytes read so far are dropped, not returned short.
        if (step <= 0)
            return {};
        got += step;
    }
    return bytes;
}

std::optional<QByteArray> decodedJsonString(QByteArrayView literal)
{
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"')
        return std::nullopt;
    const char *at = literal.data() + 1;
    const char *const end = literal.data() + literal.size() - 1;
    QByteArray out;
    out.reserve(end - at);
    while (at != end) {
        const char c = *at++;
        // Where char is signed, bytes from 0x80 up are negative; without c >= 0 they would count
        // as control characters and non-ASCII text would be refused.
        if (c == '"' || (c >= 0 && c < 0x20))
            return std::nullopt;
        if (c != '\\') {
            out.append(c);
            continue;
        }
        at = readJsonEscape(at, end, out);
        if (!at)
            return std::nullopt;
    }
    return out;
}

} // namespace orvia
