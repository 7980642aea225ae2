#pragma once

#include "core/completer.h"
#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_module.h"

#include <QCoroTask>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace orvia {

class LegacyFeedCacheStore;

// The feed sections kept on disk so a screen shows its last feed at once while it loads a
// fresh one, and after a restart. One JSON file per namespace ("orvia_home", "tidal_feed", …),
// holding an object of named sections. The composition root owns the one store of the program.
//
// Every operation of one namespace runs after the ones requested before it, one at a time;
// namespaces do not wait for each other. Files are replaced whole (written beside and renamed
// over the old one), so a crash leaves the old file or the new one. A clear of the whole
// namespace drops every write requested before it ran. The first load of a namespace without
// a file moves the namespace's data out of the older preference caches.
//
// Files are read and written on a worker, never on the GUI thread. Failures of the file system
// reach the caller; an unreadable file reads as empty (logged) and is replaced by the next
// write. The store may go before its operations end: those still queued or running then end
// without touching it, failing with "the feed cache store is gone".
class HomeFeedCacheStore
{
public:
    // `folder` is created when missing; `legacy` (may be null) holds the older caches.
    HomeFeedCacheStore(QString folder, LegacyFeedCacheStore *legacy);

    // The file name of a namespace: every character but A-Z, a-z, 0-9, "_" and "-" becomes
    // "_", then ".json".
    [[nodiscard]] static QString fileNameFor(const QString &nameSpace);
    [[nodiscard]] QString filePath(const QString &nameSpace) const;

    // A copy of the section; none when it is absent or not an object.
    [[nodiscard]] QCoro::Task<std::optional<Json>> readSection(QString nameSpace, QString section);
    [[nodiscard]] QCoro::Task<> writeSection(QString nameSpace, QString section, Json object);
    // Removes the section; the file goes with the last one.
    [[nodiscard]] QCoro::Task<> clearSection(QString nameSpace, QString section);
    // Removes the namespace's file and its older preference data.
    [[nodiscard]] QCoro::Task<> clearEntry(QString nameSpace);
    // The whole "musicHome" namespace; none when empty.
    [[nodiscard]] QCoro::Task<std::optional<Json>> readEntry();

private:
    struct Turn
    {
        Completer<> previous;
        Completer<> mine;
    };

    [[nodiscard]] Turn enter(const QString &nameSpace);
    // Queues behind the namespace's last operation and waits for it; always resumes from the
    // event loop, so operations asked for together queue in request order before any runs.
    [[nodiscard]] QCoro::Task<Turn> takeTurn(QString nameSpace);
    // Ends the turn, lets the next operation run, and rethrows the body's failure; `store` is
    // null when the store went during the operation.
    static void leave(HomeFeedCacheStore *store, const QString &nameSpace, const Turn &turn,
        const std::exception_ptr &failure);
    [[nodiscard]] QCoro::Task<Json> load(QString nameSpace);
    [[nodiscard]] std::optional<Json> migrationSource(const QString &nameSpace) const;
    [[nodiscard]] QCoro::Task<> purgeLegacy(QString nameSpace);
    [[nodiscard]] QCoro::Task<> writeFile(QString nameSpace, Json content);
    [[nodiscard]] QCoro::Task<> removeFile(QString nameSpace);

    QString m_folder;
    LegacyFeedCacheStore *m_legacy;
    QHash<QString, Completer<>> m_chains;
    QHash<QString, qint64> m_epochs;
    Lifetime m_lifetime;
};

// What a feed stored: its sections and the streamer it was loaded from.
struct StoredFeed
{
    QList<ContentModule> modules = {};
    std::optional<QString> deviceId = {};
};

// One namespace of the store as a screen's feed cache: each section holds "fetchedAt" (ms
// since 1970), "deviceId" when given and the encoded "modules". Nothing here fails: every
// failure is logged at debug level and reads as no entry or changes nothing.
class NamespaceFeedCache
{
public:
    // The store may go before the cache's operations end: they then log and change nothing.
    NamespaceFeedCache(HomeFeedCacheStore &store, QString nameSpace);

    [[nodiscard]] const QString &nameSpace() const { return m_nameSpace; }

    [[nodiscard]] QCoro::Task<std::optional<StoredFeed>> read(QString section);
    [[nodiscard]] QCoro::Task<> write(QString section, QList<ContentModule> modules,
        QDateTime fetchedAt, std::optional<QString> deviceId);
    [[nodiscard]] QCoro::Task<> clear(QString section);
    [[nodiscard]] QCoro::Task<> clearAll();

private:
    HomeFeedCacheStore *m_store;
    QString m_nameSpace;
};

} // namespace orvia
