/*
 * Keeps decoded pictures in a list from oldest to newest, plus a hash from entry name to list
 * position, so a lookup or removal never walks the list. Public methods that touch this state lock
 * the mutex and then use the Locked helpers, which need it held already; it is not recursive, so a
 * helper that called a public method would deadlock. m_bytes must stay the sum of the listed
 * images' sizes.
 */
#include "ui_kit/orvia_image_memory_cache.h"

#include <QMutexLocker>

namespace orvia {

OrviaImageMemoryCache::OrviaImageMemoryCache(int maxCount, qint64 maxBytes)
    : m_maxCount(maxCount), m_maxBytes(maxBytes)
{ }

// Each decode size is an entry of its own: "k" at width 300 gives "k@300", and with height 200
// "k@300x200".
QString OrviaImageMemoryCache::entryKey(const QString &cacheKey, int decodeWidth, int decodeHeight)
{
    const QString width = cacheKey + u'@' + QString::number(decodeWidth);
    return decodeHeight > 0 ? width + u'x' + QString::number(decodeHeight) : width;
}

void OrviaImageMemoryCache::setLimits(int maxCount, qint64 maxBytes)
{
    const QMutexLocker lock(&m_mutex);
    m_maxCount = maxCount;
    m_maxBytes = maxBytes;
    trimLocked();
}

void OrviaImageMemoryCache::insert(const QString &entry, const QImage &image)
{
    if (image.isNull())
        return;
    const QMutexLocker lock(&m_mutex);
    // Without this, a replaced picture would stay in the list and in m_bytes with no hash entry
    // leading to it.
    removeLocked(entry);
    m_order.push_back({entry, image});
    m_slots.insert(entry, std::prev(m_order.end()));
    m_bytes += image.sizeInBytes();
    trimLocked();
}

QImage OrviaImageMemoryCache::find(const QString &entry)
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_slots.constFind(entry);
    if (found == m_slots.cend())
        return {};
    // Splicing relinks the node without copying it, so the iterator in m_slots stays valid.
    m_order.splice(m_order.end(), m_order, *found);
    return m_order.back().image;
}

void OrviaImageMemoryCache::remove(const QString &entry)
{
    const QMutexLocker lock(&m_mutex);
    removeLocked(entry);
}

void OrviaImageMemoryCache::removeLocked(const QString &entry)
{
    const auto found = m_slots.constFind(entry);
    if (found == m_slots.cend())
        return;
    // The size is read before the erase destroys the image.
    m_bytes -= (*found)->image.sizeInBytes();
    m_order.erase(*found);
    m_slots.erase(found);
}

void OrviaImageMemoryCache::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_order.clear();
    m_slots.clear();
    m_bytes = 0;
}

int OrviaImageMemoryCache::count() const
{
    const QMutexLocker lock(&m_mutex);
    return int(m_slots.size());
}

qint64 OrviaImageMemoryCache::bytes() const
{
    const QMutexLocker lock(&m_mutex);
    return m_bytes;
}

void OrviaImageMemoryCache::trimLocked()
{
    // With a limit of 100 bytes, pictures of 60 and then 50 make 110, so the 60 goes. A picture
    // above the limit by itself is dropped too, after all older ones.
    while (!m_order.empty() && (int(m_order.size()) > m_maxCount || m_bytes > m_maxBytes)) {
        const QString oldest = m_order.front().entry;
        removeLocked(oldest);
    }
}

} // namespace orvia
