#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "core/lifetime.h"
#include "models/folder_entry.h"
#include "sources/folder/folder_rules.h"
#include "sources/folder/folder_source_context.h"
#include "sources/video/folder_cover_probe.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

struct FolderScannerStatus;

// The use case behind every folder browser: the streamer's own storage (USB drives, internal
// storage and the network shares it mounts), its folder covers, its saved shares and favourite
// folders, and playing a file, a folder or a CD image from it.
//
// The root makes one and hands it to every folder use case and screen. Each call reads the
// connected streamer afresh through the device getter; "no streamer" means the connection has
// no control API base. The folder-cover cache and the probes in flight are kept for the
// program's run (keyed by the streamer's address, so another streamer gets its own entries).
//
// The rules that need no streamer (listing replies, path forms, the queue track template, the
// share scan counts) are FolderRules', offered here as this class's own.
//
// Listings are hostile input: an entry whose path or display path holds a ".." step (also
// percent-encoded) is dropped and logged, and a picture URL that names another host than the
// connected streamer is dropped (the entry shows the placeholder).
class StreamerStorage final : public FolderCoverProbe, public FolderRules
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;

    // All must outlive the interceptor (see FolderSourceServices).
    using Services = FolderSourceServices;

    StreamerStorage(BusyController &busy, DeviceGetter device, Services services);
    ~StreamerStorage() override;
    Q_DISABLE_COPY_MOVE(StreamerStorage)

    // ---- Listings (folder_entries.cpp) ----

    // The storage roots for `mediaType` ("MUSIC" or "VIDEO"); one demo root without a streamer.
    [[nodiscard]] QCoro::Task<QList<FolderEntry>> listRoots(QString mediaType);
    // One page (the first is 0) of the folder `path` (its listing map `folder` when known),
    // files of `extensions` only (folders always, files without an extension too); never
    // retried, 10 s for a network folder, 60 s otherwise. The demo folder without a streamer.
    [[nodiscard]] QCoro::Task<FolderListingPage> listChildrenPage(
        QStringList extensions, Json folder, int page, QString path);

    // ---- Entries from listings (folder_entries.cpp) ----

    [[nodiscard]] FolderEntry entryFromMap(const Json &map) const;
    // The entries of a listing reply (under the first of "externalArr", "list", "items",
    // "files", "mounts", "data" that is present), map items only, with the sibling cover and
    // the reply's folder cover ("coverImg", else "cover_img") applied to files without one.
    [[nodiscard]] QList<FolderEntry> entriesFromResponse(const Json &reply) const;
    [[nodiscard]] QList<FolderEntry> applySiblingCover(QList<FolderEntry> entries) const;
    // http://<streamer>:8080 + the path; an http(s) URL only when it names the streamer itself.
    // None without a streamer, for a blank text and for a ".." step.
    [[nodiscard]] std::optional<QString> absoluteImageUrl(const std::optional<QString> &text) const;
    // absoluteImageUrl of the path with each segment encoded (encodeImagePathSegments).
    [[nodiscard]] std::optional<QString> encodedAbsoluteImageUrl(const QString &text) const;
    // The connected streamer's address, trimmed; none when there is none.
    [[nodiscard]] std::optional<QString> deviceIp() const;
    // The connected streamer as the device getter answers it now.
    [[nodiscard]] DeviceConnection device() const;

    // ---- Covers (folder_covers.cpp) ----

    // The cover of one folder on the streamer: HEAD probes for "folder.jpg", "cover.jpg",
    // "album.jpg", "front.jpg" on its image port (not for shares), else the folder's listed
    // pictures. Cached for the run, misses included; one probe per folder in flight.
    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCover(QString folder) override;
    // Asks the streamer for a file's embedded art over the thumbnail channel.
    void requestUsbEmbeddedArt(const QString &path);
    // The thumbnail channel, listening: its messageReceived() carries the answers.
    [[nodiscard]] OrviaThumbUdp &embeddedArtMessages();

    // ---- Play (folder_play.cpp) ----

    [[nodiscard]] Json toQueueTrack(const FolderEntry &entry) const;
    [[nodiscard]] QList<Json> selectTracksForPlay(
        const QList<FolderEntry> &entries, int index, int playType, bool single) const;
    // Plays from a listing: the tapped CD image alone, else the chosen files through the USB
    // queue, a video sought to its start afterwards. Throws AppError("no_connected_device").
    [[nodiscard]] QCoro::Task<> playFrom(
        QList<FolderEntry> entries, int index, bool isVideo, int playType, bool single);
    // Prepared track maps (SMB files, DLNA items) through the network queue.
    [[nodiscard]] QCoro::Task<> playRawTracks(bool isVideo, int musicPlayType, QList<Json> tracks,
        bool allowExternalVideoThumbnail = false, int shuffle = 0);
    [[nodiscard]] QCoro::Task<> playCdIsoRawTrack(Json track);
    // The streamer plays every track under `path` itself.
    [[nodiscard]] QCoro::Task<> playFolderAll(QString path, bool shuffle);
    // Every file of `entries` (shuffled here when asked), added and played (code 15).
    [[nodiscard]] QCoro::Task<> playAllFiles(
        QList<FolderEntry> entries, bool isVideo, bool shuffle);

    // ---- Shares, favourites and scan counts (folder_shares.cpp) ----

    [[nodiscard]] QCoro::Task<NetworkFolders> listNetworkFolders();
    // Registers "smb://host/folder…" with the login; throws "no_connected_device" and, for a
    // URL without a folder, "smb_folder_check", before anything is sent.
    [[nodiscard]] QCoro::Task<> addNetworkShare(QString user, QString password, QString url);
    [[nodiscard]] QCoro::Task<> deleteNetworkShare(NetworkFolderEntry entry);
    [[nodiscard]] QCoro::Task<QList<NetworkFolderEntry>> listFavoriteFolders();
    [[nodiscard]] QCoro::Task<> addFavoriteFolder(QString name, QString path);
    // An empty list sends nothing (and needs no streamer).
    [[nodiscard]] QCoro::Task<> removeFavoriteFolders(QList<NetworkFolderEntry> entries);
    [[nodiscard]] QCoro::Task<QList<FolderScannerStatus>> fetchScannerStatuses();

private:
    // The parts, split by request kind, over the context they share.
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace orvia
