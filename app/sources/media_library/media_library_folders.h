#pragma once

#include "core/device_connection.h"
#include "core/json.h"
#include "core/lifetime.h"
#include "models/media_library_source.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class MusicRepository;
class OrviaMusicDioService;

// One folder as the streamer's library scanner reports it.
struct FolderScannerStatus
{
    QString path = {}; // empty when the scanner gives none
    std::optional<int> audios = {};
    std::optional<int> videos = {};
    // 0 and 1 scanning, 4 deleting, 2, 3 and 5 to 10 finished.
    std::optional<int> status = {};

    friend bool operator==(const FolderScannerStatus &, const FolderScannerStatus &) = default;
};

// The streamer's media library: the source folders (USB folders and network shares) it scans
// into its music and video database, their scan state, and the changes to that list.
//
// Keeps no state between calls; each call reads the connected streamer when it starts.
// Reads: without a streamer the lists are empty and nothing is sent; a failed source list
// throws; a failed scanner read is swallowed (the rows carry no scan data). Writes: without a
// streamer they throw AppError("no_connected_device") before any request; a failed request
// throws.
//
// The records of network shares carry the share's login ("id", "pw"); the log and the network
// log mask both.
class MediaLibraryFolders
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;

    // `music` and `repository` must outlive the interceptor.
    MediaLibraryFolders(
        DeviceGetter device, OrviaMusicDioService &music, MusicRepository &repository);

    [[nodiscard]] QCoro::Task<QList<MediaLibrarySource>> listSources();
    // The registered sources without scan data, in the streamer's order. Throws when the list
    // is not a list or an entry's "info" is present but not an object.
    [[nodiscard]] QCoro::Task<QList<MediaLibrarySource>> listRegisteredSources();
    // Nothing without a streamer or when the scanner read failed.
    [[nodiscard]] QCoro::Task<std::optional<QList<FolderScannerStatus>>> tryFetchScannerStatuses();
    [[nodiscard]] QCoro::Task<QList<FolderScannerStatus>> fetchScannerStatuses();

    // The rows the media-library page shows: the registered sources in order, each with the
    // status of the first scanner folder at its compare path, then the scanner's own folders
    // that no source matched (neither empty nor "ALL"), in the scanner's order.
    [[nodiscard]] static QList<MediaLibrarySource> mergeSources(
        const QList<MediaLibrarySource> &registered, const QList<FolderScannerStatus> &statuses);

    // Sets the automatic re-scan interval (0 off, 1 8 h, 2 12 h, 3 24 h) of row `index` of
    // `sources` by sending the whole registered list; a row known only to the scanner sends
    // nothing.
    [[nodiscard]] QCoro::Task<> setAutoScan(
        QList<MediaLibrarySource> sources, int index, int value);
    [[nodiscard]] QCoro::Task<> rescan(MediaLibrarySource source);
    [[nodiscard]] QCoro::Task<> deleteSource(MediaLibrarySource source);
    [[nodiscard]] QCoro::Task<> dbInit();
    // Adds a source from a media-file item as the streamer reported it.
    [[nodiscard]] QCoro::Task<> addSourceRaw(Json item);
    [[nodiscard]] QCoro::Task<> storageCheckFinish();

    // The source row of one registered entry (`info` its "info" object).
    [[nodiscard]] static MediaLibrarySource toSource(const Json &info, const Json &entry);
    // The scanner's path of a registered source: a network share with a login is scanned
    // under "/mnt/media_rw/cifs/<ip>/<path>" (without a last "/"); nothing for an empty path.
    [[nodiscard]] static std::optional<QString> scannerComparePath(const Json &info);
    // The record the add and delete requests carry: the six summary fields (0 by default)
    // and "info", the file-information template overlaid with the item's "info", then its
    // name and path.
    [[nodiscard]] static Json sanitizeMediaFileInfo(
        const Json &item, const QString &fallbackName = {}, const QString &fallbackPath = {});
    // The 28 keys of the file information the streamer expects, with their defaults.
    [[nodiscard]] static Json fileInfoTemplate();
    // true, 1, "1" and "true" only.
    [[nodiscard]] static bool looseFlag(const Json *value);

private:
    // The control API base; throws AppError("no_connected_device") without one.
    [[nodiscard]] QString requireControlBase() const;
    [[nodiscard]] QCoro::Task<> postAddDelete(bool isDelete, Json mediaFileInfo);

    DeviceGetter m_device;
    OrviaMusicDioService &m_music;
    MusicRepository &m_repository;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
