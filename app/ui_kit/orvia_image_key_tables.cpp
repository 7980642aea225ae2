/*
 * Two bounded tables carry the state: one maps keys to a path or the miss marker, the other holds
 * the loaded keys. Both are an OrderedTable, a list in insertion order plus a hash of iterators
 * into it, so finding, removing and evicting need no scan.
 */
#include "ui_kit/orvia_image_key_tables.h"

#include "ui_kit/orvia_image_disk_cache.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString OrviaImageKeyTables::missMarker()
{
    return QChar(u'\0') + u"orvia-miss"_s;
}

std::optional<QString> OrviaImageKeyTables::existingDiskPath(const std::optional<QString> &path)
{
    if (!path || path->isEmpty() || *path == missMarker() || !QFileInfo(*path).isFile())
        return std::nullopt;
    return path;
}

bool OrviaImageKeyTables::isKnownMiss(const QString &key) const
{
    // An unknown key yields an empty optional, which never equals the marker, so it is no miss.
    return m_diskPaths.value(key) == missMarker();
}

std::optional<QString> OrviaImageKeyTables::diskPath(const QString &key) const
{
    return m_diskPaths.value(key);
}

void OrviaImageKeyTables::rememberDiskPath(const QString &key, const QString &pathOrMiss)
{
    m_diskPaths.insertNewest(key, pathOrMiss);
}

void OrviaImageKeyTables::forgetDiskPath(const QString &key)
{
    m_diskPaths.remove(key);
}

void OrviaImageKeyTables::rememberMiss(const QString &key)
{
    m_loaded.remove(key);
    rememberDiskPath(key, missMarker());
}

void OrviaImageKeyTables::rememberLoaded(const QString &key)
{
    if (isKnownMiss(key))
        m_diskPaths.remove(key);
    // A key already present keeps its place, so loading it again does not protect it from
    // eviction.
    if (!m_loaded.contains(key))
        m_loaded.insertNewest(key, QString());
}

void OrviaImageKeyTables::resetSessionCaches(bool clearLoaded)
{
    m_diskPaths.clear();
    if (clearLoaded)
        m_loaded.clear();
}

std::optional<QString> OrviaImageKeyTables::lookupDiskPath(
    const QString &key, OrviaImageDiskCache *diskCache)
{
    if (!diskCache || isKnownMiss(key))
        return std::nullopt;
    // A remembered path is checked for its file only; the disk cache's age limit is not applied
    // here.
    if (std::optional<QString> known = existingDiskPath(diskPath(key)))
        return known;
    const std::optional<QString> stored = existingDiskPath(diskCache->storedFile(key));
    // Absence on disk is not recorded as a miss, so the key stays open to later lookups.
    if (stored)
        rememberDiskPath(key, *stored);
    else
        forgetDiskPath(key);
    return stored;
}

std::optional<QString> OrviaImageKeyTables::OrderedTable::value(const QString &key) const
{
    const auto found = m_index.constFind(key);
    if (found == m_index.cend())
        return std::nullopt;
    return (*found)->second;
}

void OrviaImageKeyTables::OrderedTable::insertNewest(const QString &key, const QString &value)
{
    // Removing first means that re-inserting a key into a full table of 1,500 pushes out no other
    // entry.
    remove(key);
    if (size() >= Capacity)
        remove(m_order.front().first);
    m_order.emplace_back(key, value);
    // List iterators stay valid while other entries come and go, which lets the index store them.
    m_index.insert(key, std::prev(m_order.end()));
}

void OrviaImageKeyTables::OrderedTable::remove(const QString &key)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.cend())
        return;
    // `key` may refer to the string inside this very node, as when insertNewest() evicts the
    // front, so it must not be read after the erase; the index entry goes by iterator instead.
    m_order.erase(*found);
    m_index.erase(found);
}

void OrviaImageKeyTables::OrderedTable::clear()
{
    m_order.clear();
    m_index.clear();
}

} // namespace orvia
