#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

class Clock;

// The pictures kept on disk, one file per cache key in a folder of their own, written
// atomically. At most `maxObjects` files stay (the oldest written go first) and a file older
// than the stale period counts as absent. Storing may run on a worker thread; the rest runs
// on the UI thread.
class OrviaImageDiskCache
{
public:
    static constexpr std::chrono::seconds StalePeriod{2'592'000};

    // `folder` is created (with its parents) at once and again when it went missing.
    OrviaImageDiskCache(QString folder, int maxObjects, Clock &clock);

    // The folder of a disk cache named `diskCacheKey` below the app-support folder `root`.
    [[nodiscard]] static QString folderFor(const QString &root, const QString &diskCacheKey);

    [[nodiscard]] const QString &folder() const { return m_folder; }

    // The file stored for `key` when there is one that is not stale; a stale one is deleted.
    [[nodiscard]] std::optional<QString> storedFile(const QString &key);
    // Writes `bytes` as the file of `key`; its path, or nothing when it could not be written.
    std::optional<QString> store(const QString &key, const QByteArray &bytes);
    void remove(const QString &key);
    void removeAll();

    [[nodiscard]] QString pathFor(const QString &key) const;

private:
    void pruneLocked();
    void removeFileLocked(const QString &path);

    QMutex m_mutex;
    QString m_folder;
    int m_maxObjects;
    // Files in the folder, so that a store lists the folder only when the limit is passed.
    int m_fileCount = 0;
    Clock &m_clock;
};

} // namespace orvia
