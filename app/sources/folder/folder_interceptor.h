#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "core/lifetime.h"
#include "models/folder_entry.h"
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

class BusyController;
class Clock;
class FolderCoverHeadClient;
class MediaLibraryInterceptor;
class MockMusicDataSource;
class OrviaMusicDioService;
class OrviaThumbUdp;
class PlayerRepository;
struct ContentItem;
struct FolderScannerStatus;
struct PlaybackState;
template<typename T>
class SingleFlight;

// One page of a storage folder: its entries (filtered by extension) and whether it is the last.
struct FolderListingPage
{
    QList<FolderEntry> entries = {};
    bool isLast = true;

    friend bool operator==(const FolderListingPage &, const FolderListingPage &) = default;
};

// The streamer's saved network shares and the USB devices listed beside them.
struct NetworkFolders
{
    QList<NetworkFolderEntry> shares = {};
    QList<NetworkFolderEntry> usbDevices = {};

    friend bool operator==(const NetworkFolders &, const NetworkFolders &) = default;
};

// The use case behind every folder browser: the streamer's own storage (USB drives, internal
// storage and the network shares it mounts), its folder covers, its saved shares and favourite
// folders, and playing a file, a folder or a CD image from it.
//
// The root makes one and hands it to every folder use case and screen. Each call reads the
// connected streamer afresh through the device getter; "no streamer" means the connection has
// no control API base. The folder-cover cache and the probes in flight are kept for the
// program's run (keyed by the streamer's address, so another streamer gets its own entries).
//
// The streamer names a file in two forms: the storage form ("/storage/…") and the mount form
// ("/mnt/media_rw/…"); its network shares are mounted under "/mnt/media_rw/cifs/". Every path
// comparison here accepts both forms.
//
// Listings are hostile input: an entry whose path or display path holds a ".." step (also
// percent-encoded) is dropped and logged, and a picture URL that names another host than the
// connected streamer is dropped (the entry shows the placeholder).
class FolderInterceptor final : public FolderCoverProbe
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;

    // All must outlive the interceptor.
    struct Services
    {
        OrviaMusicDioService &music;
        MediaLibraryInterceptor &mediaLibrary;
        OrviaThumbUdp &thumbUdp;
        PlayerRepository &player;
        // The listing shown while no streamer is connected.
        const MockMusicDataSource &demo;
        Clock &clock;
    };

    FolderInterceptor(BusyController &busy, DeviceGetter device, Services services);
    ~FolderInterceptor() override;
    Q_DISABLE_COPY_MOVE(FolderInterceptor)

    // ---- Listings (folder_entries.cpp) ----

    // The storage roots for `mediaType` ("MUSIC" or "VIDEO"); one demo root without a streamer.
    [[nodiscard]] QCoro::Task<QList<FolderEntry>> listRoots(QString mediaType);
    // One page (the first is 0) of the folder `path` (its listing map `folder` when known),
    // files of `extensions` only (folders always, files without an extension too); never
    // retried, 10 s for a network folder, 60 s otherwise. The demo folder without a streamer.
    [[nodiscard]] QCoro::Task<FolderListingPage> listChildrenPage(
        QStringList extensions, Json folder, int page, QString path);
    // Whether a listing reply of `count` entries (before filtering) ends the folder: its
    // "isLast" flag when it has entries and the key, else true.
    [[nodiscard]] static bool usbListingIsLast(const Json &reply, qsizetype count);
    // Folders, and files whose extension is one of `extensions` (any case); files without an
    // extension only with `keepUnknownExt`. An empty list keeps everything.
    [[nodiscard]] static QList<FolderEntry> filterByExt(const QList<FolderEntry> &entries,
        const QStringList &extensions, bool keepUnknownExt = false);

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
    [[nodiscard]] DeviceConnection device() const { return m_device(); }

    [[nodiscard]] static bool boolValue(const Json *value);
    [[nodiscard]] static std::optional<QString> extOf(
        const std::optional<QString> &ext, const QString &path, const QString &name);
    [[nodiscard]] static QString lastSegment(const QString &path);
    [[nodiscard]] static QString encodeImagePathSegments(const QString &path);
    [[nodiscard]] static std::optional<FolderEntry> siblingCoverEntry(
        const QList<FolderEntry> &entries);
    [[nodiscard]] static bool isFolderCoverFileName(const QString &name);
    [[nodiscard]] static bool coverImgBelongsToListedFolder(
        const QString &coverPath, const QList<FolderEntry> &entries);
    // Whether a path steps up a folder: a ".." segment, also percent-encoded.
    [[nodiscard]] static bool hasParentStep(const QString &path);

    // ---- Paths (folder_paths.cpp) ----

    [[nodiscard]] static QString normalizeMediaDir(const QString &path);
    [[nodiscard]] static std::optional<QString> parentMediaDir(const QString &path);
    [[nodiscard]] static bool isUsbEntryPlaying(
        const FolderEntry &entry, const PlaybackState &state);
    [[nodiscard]] static bool usbPathHitsFile(const FolderEntry &entry, const QString &candidate);
    [[nodiscard]] static QString fileBaseName(const QString &path);
    [[nodiscard]] static bool pathsMatch(const QString &a, const QString &b);
    [[nodiscard]] static QString stripStoragePath(const QString &path);
    // The paths the playing video may be known by, in order: the state's file path, then
    // those of its sub-app record (stopping quietly where that does not decode).
    [[nodiscard]] static QStringList videoPlaybackPaths(const PlaybackState &state);
    [[nodiscard]] static bool videoTitlesMatch(const QString &a, const QString &b);
    [[nodiscard]] static QString videoTitleKey(const QString &title);
    [[nodiscard]] static bool isSmbDevicePath(const QString &path);
    [[nodiscard]] static QString normalizeUdpFilenameToStoragePath(const QString &name);
    // The mount form of an image path ("/storage/x" becomes "/mnt/media_rw/x").
    [[nodiscard]] static QString deviceImagePath(const QString &path);
    // "smb://[user@]host/rest" as the streamer's mount "/mnt/media_rw/cifs/host/rest"
    // (decoded, no trailing "/"); none for anything else.
    [[nodiscard]] static std::optional<QString> smbUrlToCifsPath(const QString &url);
    // A folder the user chose, as the streamer names it in a library query.
    [[nodiscard]] static QString albumFavQueryPath(const QString &path);
    // A streamer path as the user reads it ("smb://…" for a share, "/storage/…" for storage).
    [[nodiscard]] static QString displayUserPath(const QString &path);
    [[nodiscard]] static bool smbPathsMatch(const QString &a, const QString &b);
    [[nodiscard]] static bool isSmbFilePlaying(const QString &entryCifsPath,
        const QString &entryName, const QString &playingPath, const QString &folderPath);

    // ---- Covers (folder_covers.cpp) ----

    // The cover of one folder on the streamer: HEAD probes for "folder.jpg", "cover.jpg",
    // "album.jpg", "front.jpg" on its image port (not for shares), else the folder's listed
    // pictures. Cached for the run, misses included; one probe per folder in flight.
    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCover(QString folder) override;
    // The folder whose cover stands for `path`: the path when it names a folder, else its
    // parent; none for an empty path or a file in the root.
    [[nodiscard]] static std::optional<QString> coverSearchDir(const QString &path);
    // Asks the streamer for a file's embedded art over the thumbnail channel.
    void requestUsbEmbeddedArt(const QString &path);
    // The thumbnail channel, listening: its messageReceived() carries the answers.
    [[nodiscard]] OrviaThumbUdp &embeddedArtMessages();

    // ---- Play (folder_play.cpp) ----

    // The fixed 27-key queue track every USB, SMB, DLNA and CD-image track starts from.
    [[nodiscard]] static const Json &queueTrackTemplate();
    // `track` laid over the template: template keys in place, new keys after "albumId".
    [[nodiscard]] static Json overTemplate(const Json &track);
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
    // Each share with the counts of the scanner folder of its mount.
    [[nodiscard]] static QList<NetworkFolderEntry> applyScannerStatuses(
        const QList<NetworkFolderEntry> &shares, const QList<FolderScannerStatus> &statuses);
    // The mount a share's scanner counts are filed under: "/mnt/media_rw/cifs/<ip>/<path>"
    // without a last "/".
    [[nodiscard]] static QString shareScannerPath(const NetworkFolderEntry &share);

private:
    using CoverFlight = SingleFlight<std::optional<QString>>;

    [[nodiscard]] std::optional<QString> controlBase() const;
    [[nodiscard]] QString requireControlBase() const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCoverUncached(
        QString path, QString key);
    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCoverHttp(
        QString ip, QString path);
    [[nodiscard]] QCoro::Task<std::optional<QString>> probeFolderCoverApi(
        DeviceConnection connection, QString path);
    [[nodiscard]] QCoro::Task<> seekVideoToStart(QString base, std::optional<QString> token);
    [[nodiscard]] QList<Json> withSafeVideoThumbnails(QList<Json> tracks, bool allowExternal) const;

    BusyController &m_busy;
    DeviceGetter m_device;
    Services m_services;
    std::unique_ptr<FolderCoverHeadClient> m_coverHead;
    // Never cleared: the keys carry the streamer's address.
    QHash<QString, std::optional<QString>> m_folderCoverCache;
    QHash<QString, std::shared_ptr<CoverFlight>> m_folderCoverInflight;
    Lifetime m_lifetime;
};

// A folder entry back from a content list's item.
[[nodiscard]] FolderEntry folderEntryFromContentItem(const ContentItem &item);

} // namespace orvia
