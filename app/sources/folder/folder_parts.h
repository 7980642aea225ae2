#pragma once

#include "core/lifetime.h"
#include "sources/folder/folder_rules.h"
#include "sources/folder/folder_source_context.h"
#include "usecases/queue_sender.h"

#include <QCoroTask>
#include <QHash>

#include <memory>

namespace orvia {

class FolderCoverHeadClient;
struct FolderScannerStatus;
template<typename T>
class SingleFlight;

// The parts of the folder source, each over the shared context. Each guards its coroutines
// with its own lifetime: a part may go while a request of its own is out.

// Listings and the entries made from them, with their image URLs on the streamer.
class FolderListings : public FolderRules
{
public:
    explicit FolderListings(FolderSourceContext &context);

    [[nodiscard]] QCoro::Task<QList<FolderEntry>> listRoots(QString mediaType);
    [[nodiscard]] QCoro::Task<FolderListingPage> listChildrenPage(
        QStringList extensions, Json folder, int page, QString path);
    [[nodiscard]] FolderEntry entryFromMap(const Json &map) const;
    [[nodiscard]] QList<FolderEntry> entriesFromResponse(const Json &reply) const;
    [[nodiscard]] QList<FolderEntry> applySiblingCover(QList<FolderEntry> entries) const;
    [[nodiscard]] std::optional<QString> absoluteImageUrl(const std::optional<QString> &text) const;
    [[nodiscard]] std::optional<QString> encodedAbsoluteImageUrl(const QString &text) const;

private:
    FolderSourceContext &m_ctx;
    Lifetime m_lifetime;
};

// Folder covers (cached for the run, one probe per folder in flight) and embedded art.
class FolderCovers : public FolderRules
{
public:
    FolderCovers(FolderSourceContext &context, const FolderListings &listings);
    ~FolderCovers();

    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCover(QString folder);
    void requestUsbEmbeddedArt(const QString &path);
    [[nodiscard]] OrviaThumbUdp &embeddedArtMessages();

private:
    using CoverFlight = SingleFlight<std::optional<QString>>;

    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCoverUncached(
        QString path, QString key);
    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCoverHttp(
        QString ip, QString path);
    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCoverApi(
        DeviceConnection connection, QString path);

    FolderSourceContext &m_ctx;
    const FolderListings &m_listings;
    std::unique_ptr<FolderCoverHeadClient> m_coverHead;
    // Never cleared: the keys carry the streamer's address.
    QHash<QString, std::optional<QString>> m_folderCoverCache;
    QHash<QString, std::shared_ptr<CoverFlight>> m_folderCoverInflight;
    Lifetime m_lifetime;
};

// Playing files, folders and CD images from the streamer's storage.
class FolderPlay : public FolderRules
{
public:
    FolderPlay(FolderSourceContext &context, const FolderListings &listings);

    [[nodiscard]] Json toQueueTrack(const FolderEntry &entry) const;
    [[nodiscard]] QList<Json> selectTracksForPlay(
        const QList<FolderEntry> &entries, int index, int playType, bool single) const;
    [[nodiscard]] QCoro::Task<> playFrom(
        QList<FolderEntry> entries, int index, bool isVideo, int playType, bool single);
    [[nodiscard]] QCoro::Task<> playRawTracks(bool isVideo, int musicPlayType, QList<Json> tracks,
        bool allowExternalVideoThumbnail, int shuffle);
    [[nodiscard]] QCoro::Task<> playCdIsoRawTrack(Json track);
    [[nodiscard]] QCoro::Task<> playFolderAll(QString path, bool shuffle);
    [[nodiscard]] QCoro::Task<> playAllFiles(
        QList<FolderEntry> entries, bool isVideo, bool shuffle);

private:
    [[nodiscard]] QCoro::Task<> seekVideoToStart(QString base, std::optional<QString> token);
    [[nodiscard]] QList<Json> withSafeVideoThumbnails(QList<Json> tracks, bool allowExternal) const;

    FolderSourceContext &m_ctx;
    const FolderListings &m_listings;
    QueueSender m_queue;
    Lifetime m_lifetime;
};

// The streamer's saved network shares, its favourite folders and the scan counts.
class FolderShares : public FolderRules
{
public:
    // The most entries of the share list that are kept: the rest of a larger answer is only
    // counted, so that its tab can say how many it shows.
    static constexpr qsizetype MaxListedFolders = 10'000;

    explicit FolderShares(FolderSourceContext &context);

    // The USB storages and shares of the streamer's share-list answer, at most
    // MaxListedFolders of them, their names cut to the shown length. Throws when the list is
    // no list.
    [[nodiscard]] static NetworkFolders readNetworkFolders(const Json &reply);

    [[nodiscard]] QCoro::Task<NetworkFolders> listNetworkFolders();
    [[nodiscard]] QCoro::Task<> addNetworkShare(QString user, QString password, QString url);
    [[nodiscard]] QCoro::Task<> deleteNetworkShare(NetworkFolderEntry entry);
    [[nodiscard]] QCoro::Task<QList<NetworkFolderEntry>> listFavoriteFolders();
    [[nodiscard]] QCoro::Task<> addFavoriteFolder(QString name, QString path);
    [[nodiscard]] QCoro::Task<> removeFavoriteFolders(QList<NetworkFolderEntry> entries);
    [[nodiscard]] QCoro::Task<QList<FolderScannerStatus>> fetchScannerStatuses();

private:
    FolderSourceContext &m_ctx;
    Lifetime m_lifetime;
};

} // namespace orvia
