#pragma once

#include "core/completer.h"
#include "core/device_connection.h"
#include "models/queue_item.h"
#include "repositories/queue_repository.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class Clock;
struct DioServices;

// What one queue load gave: `changed` only when the file was downloaded by this load.
struct QueueLoad
{
    bool changed = false;
    QList<QueueItem> items = {};
    // The streamer's queue file was asked for and could not be read (refused, cut short,
    // damaged, too large): `items` are the last copy the app had.
    bool fileUnread = false;

    friend bool operator==(const QueueLoad &, const QueueLoad &) = default;
};

struct QueueRecommendation
{
    QList<QueueItem> items = {};
    bool mode = false;
};

struct QueuePosition
{
    QString playType = {};
    int position = -1; // -1 when the streamer named none, 0 when it named no number

    friend bool operator==(const QueuePosition &, const QueuePosition &) = default;
};

struct VideoQueue
{
    QList<QueueItem> items = {};
    int position = 0; // the playing entry
};

// The streamer's play queue for the queue screen and the video-queue tab.
//
// The streamer keeps the queue as one file (queue-file base, port 9285) and tells its checksum
// (the lower-case hex MD5 of the file text). The app holds three copies in step: that file, a
// cache file per streamer in `cacheFolder` with a ".md5" companion, and the parsed list in
// memory. A load asks the checksum first and downloads only when no copy it holds matches.
// Every edit carries the checksum of the app's copy; the streamer answers whether that copy was
// current, and when it was not all copies are dropped so the next load downloads afresh. A
// delete or a move the streamer took rewrites its file, and so its checksum: the copies are
// read again before that edit ends, and edits run one at a time, each taking the checksum only
// once the one before it (and its re-read) is done, so a second edit in a row carries the
// checksum of the file the first one left.
//
// The connection is read anew on every call. Without a connected streamer loads give the
// fallback, edits answer true and send nothing, getRecommend fails with "queue connection
// unavailable" and the rest give nothing. The file stays bytes as it came until a worker thread
// hashes, parses and (for a download) writes it to the cache: the GUI thread never decodes,
// copies or writes a large queue; a missing file is told from the body's first bytes.
class QueueUseCases : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Required; all must outlive the use case.
        DioServices &services;
        BusyController &busy;
        Clock &clock;
        std::function<DeviceConnection()> connection = {};
        // Where the cache files live: the app's own cache folder.
        QString cacheFolder = {};
    };

    struct LoadOptions
    {
        // The caller's current list, given back when nothing better is at hand.
        std::optional<QList<QueueItem>> fallback = {};
        // Skip the checksum and always download (after a stale edit).
        bool forceDownload = false;
        // Retry a failed download once after 300 ms (an ordinary screen load).
        bool forceRefresh = false;
    };

    explicit QueueUseCases(Inputs inputs, QObject *parent = nullptr);
    ~QueueUseCases() override;

    // A load never fails for the network: a failed download gives the best local copy
    // (memory, else the cache file even when stale, else the fallback) with `changed` false.
    // A cached text that does not parse fails the load.
    [[nodiscard]] QCoro::Task<QueueLoad> getQueue(LoadOptions options);
    // The memory copy of the connected streamer when it is non-empty: the first paint.
    [[nodiscard]] std::optional<QList<QueueItem>> peekCachedItems() const;
    // The memory copy is known to match the streamer's file.
    [[nodiscard]] bool listConfirmed() const;

    // Edits answer the streamer's flag: false when the app's copy was stale (all copies are
    // then dropped). A failed request is raised as its error and the copies are kept. An
    // accepted reorder or delete ends once the queue file is read again (a failed re-read
    // drops the copies instead).
    // `indexArr`: the previous indexes in their new order. An empty list sends nothing.
    [[nodiscard]] QCoro::Task<bool> reorder(QList<int> indexArr, QString playType);
    // `indexArr`: the indexes to delete, ascending.
    [[nodiscard]] QCoro::Task<bool> deleteItems(QList<int> indexArr, QString playType);
    // Not a busy send: the caller runs it inside one. `position` is the entry's index among
    // those `queueMode` shows ("TOTAL" for the whole queue); `data` its trackJson.
    [[nodiscard]] QCoro::Task<bool> playItem(
        QString playTag, int position, QString queueMode, QString data);

    // Failures reach the caller.
    [[nodiscard]] QCoro::Task<QueueRecommendation> getRecommend();
    // Drops the copies afterwards, whatever the streamer said.
    [[nodiscard]] QCoro::Task<> playRecommendItem(QueueItem item, int position);
    [[nodiscard]] QCoro::Task<> toggleRecommendMode();
    [[nodiscard]] QCoro::Task<std::optional<QueuePosition>> getCurrentPosition();

    // Drops the memory copy and deletes the cache files of the connected streamer.
    void invalidateCache();

    // The video queue: no checksum, no cache. A failed read reaches the caller.
    [[nodiscard]] QCoro::Task<VideoQueue> getVideoQueue();
    // Sends nothing for an empty list or a streamer below API version 10; a failure is raised.
    [[nodiscard]] QCoro::Task<> deleteVideoItems(QList<int> positions);
    // A failure is not reported.
    [[nodiscard]] QCoro::Task<> playVideoAt(int position);
    [[nodiscard]] QCoro::Task<QStringList> fetchUsbMounts();
    [[nodiscard]] bool isVideoFileUnavailable(
        const QueueItem &item, const QStringList &mounts) const;

    // The cache file of a streamer address: "queue_" + the address with every character
    // outside [A-Za-z0-9._-] replaced by "_" (".." too) + ".json", always directly inside
    // `folder`; "unknown" stands for an empty address.
    [[nodiscard]] static QString cacheFilePath(const QString &folder, const QString &ip);

private:
    Q_DISABLE_COPY_MOVE(QueueUseCases)

    struct Device
    {
        QString base = {};
        std::optional<QString> fileBase = {};
        std::optional<QString> token = {};
        QString ip = {};
        int apiVersion = 0;
    };
    struct CachedCopy
    {
        QString checksum = {};
        QByteArray text = {};
    };

    [[nodiscard]] std::optional<Device> device() const;
    [[nodiscard]] QString currentIp() const;
    [[nodiscard]] bool memoryUsable(const QString &ip) const;
    void remember(const QString &ip, const QString &checksum, const QList<QueueItem> &items);
    void forgetMemory();

    [[nodiscard]] QCoro::Task<QList<QueueItem>> download(QString fileBase, QString ip);
    // download() with its failure logged under `tag`; none when it failed.
    [[nodiscard]] QCoro::Task<std::optional<QList<QueueItem>>> downloadLogged(
        QString fileBase, QString ip, QString tag);
    [[nodiscard]] QCoro::Task<QList<QueueItem>> cachedItems(QString ip,
        std::optional<QString> deviceChecksum, std::optional<CachedCopy> cached,
        std::optional<QList<QueueItem>> fallback);
    void writeCache(const QString &ip, const QByteArray &text, const QString &checksum) const;
    [[nodiscard]] QString localChecksum(const QString &ip) const;
    // The flag of an edit's result: its error raised, a stale answer drops the copies.
    bool settleEdit(const ResultValue<bool> &result);

    // Sends one edit with the checksum of the app's copy, in its turn; `rewritesFile`: an
    // accepted edit changes the streamer's file, which is read again before the edit ends.
    using EditSend = std::function<QCoro::Task<ResultValue<bool>>(QString checksum)>;
    [[nodiscard]] QCoro::Task<bool> runEdit(Device target, EditSend send, bool rewritesFile);
    // Waits until no other edit runs, then holds the turn until the EditTurn of it ends.
    [[nodiscard]] QCoro::Task<> takeEditTurn();
    void releaseEditTurn();
    [[nodiscard]] QCoro::Task<> rereadAfterEdit(Device target);
    struct EditTurn
    {
        QPointer<QueueUseCases> owner;
        ~EditTurn()
        {
            if (owner)
                owner->releaseEditTurn();
        }
    };
    [[nodiscard]] QCoro::Task<ResultValue<bool>> sendVideoDelete(
        Device device, QList<int> positions);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> sendVideoPlay(
        std::optional<Device> device, int position);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> sendRecommendToggle(std::optional<Device> device);

    Inputs m_inputs;
    QueueRepository m_repository;
    std::optional<QString> m_memoryIp;
    std::optional<QString> m_memoryChecksum;
    std::optional<QList<QueueItem>> m_memoryItems;
    bool m_confirmed = false;
    // Set while an edit runs; completed when it ends.
    std::optional<Completer<>> m_editRunning;
};

} // namespace orvia
