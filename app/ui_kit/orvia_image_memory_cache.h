#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <list>

namespace orvia {

// Decoded pictures by cache key and decode width, least recently used out first, bounded by
// a count and by bytes. The image provider reads it from Qt's image threads, so every call
// locks.
class OrviaImageMemoryCache
{
public:
    OrviaImageMemoryCache(int maxCount, qint64 maxBytes);

    // The entry name of a picture decoded at `decodeWidth` and, when above 0, at most
    // `decodeHeight` high.
    [[nodiscard]] static QString entryKey(
        const QString &cacheKey, int decodeWidth, int decodeHeight = 0);

    void setLimits(int maxCount, qint64 maxBytes);
    void insert(const QString &entry, const QImage &image);
    // A null image when absent; a hit becomes the most recent entry.
    [[nodiscard]] QImage find(const QString &entry);
    void remove(const QString &entry);
    void clear();

    [[nodiscard]] int count() const;
    [[nodiscard]] qint64 bytes() const;

private:
    struct Slot
    {
        QString entry;
        QImage image;
    };

    void removeLocked(const QString &entry);
    void trimLocked();

    mutable QMutex m_mutex;
    std::list<Slot> m_order; // oldest first
    QHash<QString, std::list<Slot>::iterator> m_slots;
    int m_maxCount;
    qint64 m_maxBytes;
    qint64 m_bytes = 0;
};

} // namespace orvia
