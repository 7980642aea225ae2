#pragma once

#include <QHash>
#include <QString>

#include <list>
#include <optional>

namespace orvia {

class OrviaImageDiskCache;

// What the image controls of the process know per cache key: where the disk cache keeps a
// picture or that it failed for good (a miss), and which pictures produced a frame. Lists
// and grids create and drop controls all the time while scrolling; these tables let a
// picture shown before come back without a flash and stop asking for pictures that fail.
// Both are bounded to Capacity entries, oldest out first.
class OrviaImageKeyTables
{
public:
    static constexpr int Capacity = 1500;

    // Held in the disk-path table for a miss; never a file path.
    [[nodiscard]] static QString missMarker();

    // `path` when it names an existing file (and is not the miss marker).
    [[nodiscard]] static std::optional<QString> existingDiskPath(
        const std::optional<QString> &path);

    [[nodiscard]] bool isKnownMiss(const QString &key) const;
    [[nodiscard]] bool isLoaded(const QString &key) const { return m_loaded.contains(key); }
    [[nodiscard]] std::optional<QString> diskPath(const QString &key) const;
    [[nodiscard]] int diskPathCount() const { return m_diskPaths.size(); }
    [[nodiscard]] int loadedCount() const { return m_loaded.size(); }

    void rememberDiskPath(const QString &key, const QString &pathOrMiss);
    void forgetDiskPath(const QString &key);
    void rememberMiss(const QString &key);
    // A picture that now loads is no longer a miss.
    void rememberLoaded(const QString &key);
    // Empties the disk-path table (misses included); with `clearLoaded` the loaded keys too.
    void resetSessionCaches(bool clearLoaded = false);

    // Where the disk cache keeps the picture of `key`: nothing without a disk cache or for a
    // known miss; a remembered path while its file exists; else the disk cache is asked and
    // the answer remembered.
    [[nodiscard]] std::optional<QString> lookupDiskPath(
        const QString &key, OrviaImageDiskCache *diskCache);

private:
    // Insertion-ordered, bounded: re-inserting a key makes it the newest.
    class OrderedTable
    {
    public:
        [[nodiscard]] bool contains(const QString &key) const { return m_index.contains(key); }
        [[nodiscard]] std::optional<QString> value(const QString &key) const;
        [[nodiscard]] int size() const { return int(m_index.size()); }
        void insertNewest(const QString &key, const QString &value);
        void remove(const QString &key);
        void clear();

    private:
        std::list<std::pair<QString, QString>> m_order;
        QHash<QString, std::list<std::pair<QString, QString>>::iterator> m_index;
    };

    OrderedTable m_diskPaths;
    OrderedTable m_loaded;
};

} // namespace orvia
