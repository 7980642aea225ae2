#include "sources/library_folder/library_folder_memory_cache.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr QStringView FolderPrefix = u"library_folder:";

QString suffixText(const std::optional<QString> &sortSuffix)
{
    return sortSuffix ? *sortSuffix : u"null"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

LibraryFolderMemoryCache::LibraryFolderMemoryCache(DeviceGetter device)
    : m_device(std::move(device))
{ }

LibraryFolderMemoryCache::~LibraryFolderMemoryCache() = default;

void LibraryFolderMemoryCache::prune()
{
    m_loads.removeIf([](QHash<QString, std::shared_ptr<Load>>::iterator entry) {
        return !entry.value() || !entry.value()->isRunning();
    });
}

bool LibraryFolderMemoryCache::isLoading(const QString &key) const
{
    const auto entry = m_loads.constFind(key);
    return entry != m_loads.cend() && entry.value() && entry.value()->isRunning();
}

int LibraryFolderMemoryCache::pageSizeForType(const QString &dataType)
{
    return dataType.toUpper() == u"TRACK"_s ? 500 : 50;
}

QString LibraryFolderMemoryCache::deviceScope() const
{
    if (!m_device)
        return {};
    const DeviceConnection connection = m_device();
    const QString id = connection.deviceId.value_or(QString()).trimmed();
    if (!id.isEmpty())
        return id;
    return connection.ip.value_or(QString()).trimmed();
}

QString LibraryFolderMemoryCache::key(
    qint64 folderId, const std::optional<QString> &sortSuffix, const QString &dataType) const
{
    return QStringList{
        deviceScope(), QString::number(folderId), dataType.toUpper(), suffixText(sortSuffix)}
        .join(u'|');
}

std::optional<QString> LibraryFolderMemoryCache::keyForPath(
    const QString &path, const std::optional<QString> &sortSuffix) const
{
    if (!path.startsWith(FolderPrefix))
        return std::nullopt;
    const QStringList parts = path.split(u':');
    bool isNumber = false;
    const qint64 id = parts.value(1).toLongLong(&isNumber);
    if (!isNumber || id <= 0)
        return std::nullopt;
    const QString type = parts.size() < 3 ? u"TRACK"_s : parts.at(2);
    return key(id, sortSuffix, type);
}

std::optional<QString> LibraryFolderMemoryCache::viewAllKey(const QString &path, int firstSortIndex,
    int secondSortIndex, const std::optional<QString> &sortSuffix, const QString &filterKey) const
{
    if (path.isEmpty())
        return std::nullopt;
    if (std::optional<QString> folder = keyForPath(path, sortSuffix))
        return folder;
    return QStringList{deviceScope(), path, suffixText(sortSuffix), QString::number(firstSortIndex),
        QString::number(secondSortIndex), filterKey}
        .join(u'|');
}

} // namespace orvia
