#include "data/dtos/queue_file_map.h"

#include <QFileDevice>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>

namespace orvia {

QueueFileMap::QueueFileMap(QFileDevice &file) : m_file(file)
{
    const qint64 size = file.size();
    if (size <= 0)
        return;
    m_mapped = file.map(0, size);
    if (!m_mapped)
        return;
    m_data = reinterpret_cast<const char *>(m_mapped);
    m_size = qsizetype(size);
}

QueueFileMap::~QueueFileMap()
{
    if (m_mapped)
        m_file.unmap(m_mapped);
}

void QueueFileMap::release(QByteArrayView part) const
{
    if (!m_data)
        return;
#ifdef Q_OS_UNIX
    static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // Never past the map, whatever the part: only the file's own pages are dropped.
    const auto first = reinterpret_cast<std::uintptr_t>(m_data);
    const auto from = std::max(reinterpret_cast<std::uintptr_t>(part.data()), first);
    const auto to
        = std::min(reinterpret_cast<std::uintptr_t>(part.data()) + std::uintptr_t(part.size()),
            first + std::uintptr_t(m_size));
    const auto begin = (from + page - 1) / page * page;
    const auto end = to / page * page;
    // Clean pages of a file mapping: dropped from this process, kept in the file.
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
#else
    Q_UNUSED(part);
#endif
}

QueueFileReader::Release QueueFileMap::releaser() const
{
    return [this](QByteArrayView part) { release(part); };
}

} // namespace orvia
