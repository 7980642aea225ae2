/*
 * Keeps each picture as a file whose name is derived from its key, so no separate index is needed
 * and the folder's contents outlive the process. The constructor counts the files already there,
 * and storing, removing and pruning keep that count current. The public methods that touch files
 * take the mutex, then call the Locked helpers, which rely on it being held.
 */
#include "ui_kit/orvia_image_disk_cache.h"

#include "core/clock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString Suffix = u".img"_s;

} // namespace ORVIA_UNIT
} // namespace

OrviaImageDiskCache::OrviaImageDiskCache(QString folder, int maxObjects, Clock &clock)
    : m_folder(std::move(folder)), m_maxObjects(maxObjects), m_clock(clock)
{
    QDir().mkpath(m_folder);
    m_fileCount = int(QDir(m_folder).entryList({u"*"_s + ORVIA_UNIT::Suffix}, QDir::Files).size());
}

QString OrviaImageDiskCache::folderFor(const QString &root, const QString &diskCacheKey)
{
    return QDir(root).filePath(u"cache/"_s + diskCacheKey);
}

QString OrviaImageDiskCache::pathFor(const QString &key) const
{
    // Hashing turns a key of any length, slashes included, into a valid name of 40 hex digits.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return QDir(m_folder).filePath(QString::fromLatin1(hash.toHex()) + ORVIA_UNIT::Suffix);
}

std::optional<QString> OrviaImageDiskCache::storedFile(const QString &key)
{
    const QMutexLocker lock(&m_mutex);
    const QString path = pathFor(key);
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    const qint64 age = m_clock.nowMSecsSinceEpoch() - info.lastModified().toMSecsSinceEpoch();
    // Age runs from the last write, as reading does not renew it. The limit of 2,592,000 seconds
    // is 30 days, and a file exactly that old is still served.
    if (age > std::chrono::milliseconds(StalePeriod).count()) {
        removeFileLocked(path);
        return std::nullopt;
    }
    return path;
}

std::optional<QString> OrviaImageDiskCache::store(const QString &key, const QByteArray &bytes)
{
    const QMutexLocker lock(&m_mutex);
    // Someone may have removed the folder while the app runs.
    if (!QDir(m_folder).exists())
        QDir().mkpath(m_folder);
    const QString path = pathFor(key);
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves an earlier
    // file for this key intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    // Overwriting adds no file and skips the count. With a limit of 80, the 81st new file triggers
    // pruning.
    if (!existed && ++m_fileCount > m_maxObjects)
        pruneLocked();
    return path;
}

void OrviaImageDiskCache::remove(const QString &key)
{
    const QMutexLocker lock(&m_mutex);
    removeFileLocked(pathFor(key));
}

void OrviaImageDiskCache::removeFileLocked(const QString &path)
{
    // The count drops only when a file really went, so removing an absent key changes nothing.
    if (QFile::remove(path))
        --m_fileCount;
}

void OrviaImageDiskCache::removeAll()
{
    const QMutexLocker lock(&m_mutex);
    QDir dir(m_folder);
    for (const QString &name : dir.entryList({u"*"_s + ORVIA_UNIT::Suffix}, QDir::Files))
        dir.remove(name);
    m_fileCount = 0;
}

void OrviaImageDiskCache::pruneLocked()
{
    const QDir dir(m_folder);
    // Newest first; what lies beyond the limit goes.
    const QFileInfoList files
        = dir.entryInfoList({u"*"_s + ORVIA_UNIT::Suffix}, QDir::Files, QDir::Time);
    // With 83 files and a limit of 80, indexes 80 to 82 are deleted. The count is then set from
    // the listing, which also corrects any drift.
    for (qsizetype i = m_maxObjects; i < files.size(); ++i)
        QFile::remove(files[i].filePath());
    m_fileCount = int(std::min<qsizetype>(files.size(), m_maxObjects));
}

} // namespace orvia
