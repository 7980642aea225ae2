/*
 * Sorts error texts into two kinds of trouble and answers each with its own repair.
 * reportFailure() asks the two static classifiers first; corruption leads through markCorrupt() to
 * recover(), while exhausted file handles only evict the memory cache, at a limited rate.
 * ensureHealth() enters the same recover() when it finds the flag file that markCorrupt() left
 * behind.
 */
#include "ui_kit/orvia_image_cache_health.h"

#include "core/clock.h"
#include "ui_kit/orvia_image_disk_cache.h"
#include "ui_kit/orvia_image_key_tables.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaImageCacheHealth::OrviaImageCacheHealth(
    OrviaImagePipeline &pipeline, QString appSupportFolder, Clock &clock)
    : m_pipeline(pipeline), m_folder(std::move(appSupportFolder)), m_clock(clock)
{ }

QString OrviaImageCacheHealth::flagPath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

bool OrviaImageCacheHealth::isFdError(const QString &errorText)
{
    const QString text = errorText.toLower();
    return text.contains(u"too many open files"_s) || text.contains(u"emfile"_s);
}

bool OrviaImageCacheHealth::isCorruptError(const QString &errorText)
{
    static const QStringList stores{
        u"orviaimagecache.db"_s, u"orviaimagecachelow.db"_s, u"orviaimagecachedesk.db"_s};
    static const QStringList faults{u"open_failed"_s, u"unable to open database file"_s,
        u"disk image is malformed"_s, u"file is not a database"_s};
    const QString text = errorText.toLower();
    const auto inText = [&text](const QString &word) { return text.contains(word); };
    // A store name and a fault must both appear: "orviaImageCacheDesk.db: file is not a database"
    // counts, "file is not a database" alone does not, since it may concern another database. The
    // lists are lower case because the text was lowered.
    return std::any_of(stores.begin(), stores.end(), inText)
        && std::any_of(faults.begin(), faults.end(), inText);
}

void OrviaImageCacheHealth::configure()
{
    m_pipeline.setProfile(OrviaImageCacheProfile::desktop());
    // The manager of the previous profile goes; the next one that is asked for is made from
    // the profile now in force.
    m_pipeline.releaseDiskCacheManager();
    m_pipeline.tables().resetSessionCaches(false);
}

void OrviaImageCacheHealth::ensureHealth()
{
    QFile::remove(flagPath(QString::fromLatin1(LegacySessionFlag)));
    if (QFile::exists(flagPath(QString::fromLatin1(CorruptFlag))))
        recover();
}

void OrviaImageCacheHealth::recover()
{
    // A call that arrives while a reset is under way returns at once instead of nesting.
    if (m_recovering)
        return;
    m_recovering = true;
    m_pipeline.evictMemory(true);
    m_pipeline.tables().resetSessionCaches(true);
    if (m_pipeline.profile().diskCacheEnabled) {
        if (const std::shared_ptr<OrviaImageDiskCache> old = m_pipeline.releaseDiskCacheManager())
            old->removeAll();
        // A fresh manager from the profile in force.
        m_pipeline.diskCacheManager();
    }
    // The flag goes only after the disk step, so an interrupted reset leaves it for
    // ensureHealth().
    QFile::remove(flagPath(QString::fromLatin1(CorruptFlag)));
    // Drops whatever entered the tables since the first clearing.
    m_pipeline.tables().resetSessionCaches(true);
    m_recovering = false;
}

void OrviaImageCacheHealth::markCorrupt()
{
    const QString path = flagPath(QString::fromLatin1(CorruptFlag));
    if (QFile::exists(path))
        return;
    QDir().mkpath(m_folder);
    QFile flag(path);
    if (flag.open(QIODevice::WriteOnly))
        flag.close();
}

void OrviaImageCacheHealth::reportFailure(const QString &errorText)
{
    const bool fd = isFdError(errorText);
    const bool corrupt = isCorruptError(errorText);
    // Corruption is tested first: a text that matches both kinds gets the full reset, which evicts
    // memory as well.
    if (corrupt) {
        // The flag first: a crash during the reset is repaired at the next start.
        markCorrupt();
        recover();
        return;
    }
    if (!fd)
        return;
    const std::chrono::milliseconds now = m_clock.monotonicNow();
    // After an eviction at 5,000 ms, an error at 14,999 is skipped and one at 15,000 evicts again.
    // Skipped errors leave the time stamp alone, so a steady stream cannot postpone the next
    // eviction.
    if (m_lastFdEviction && now - *m_lastFdEviction < FdEvictionGap)
        return;
    m_lastFdEviction = now;
    m_pipeline.evictMemory(true);
}

} // namespace orvia
