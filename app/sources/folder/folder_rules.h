#pragma once

#include "core/json.h"
#include "models/folder_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

struct FolderScannerStatus;
struct PlaybackState;

// The rules of the streamer's storage that need no streamer: listing replies, file names and
// covers, the path forms and their comparisons, the queue track template and the share scan
// counts. All static; StreamerStorage offers them as its own.
//
// The streamer names a file in two forms: the storage form ("/storage/…") and the mount form
// ("/mnt/media_rw/…"); its network shares are mounted under "/mnt/media_rw/cifs/". Every path
// comparison here accepts both forms.
class FolderRules
{
public:
    // ---- Listings and entries (folder_entries.cpp) ----

    // Whether a listing reply of `count` entries (before filtering) ends the folder: its
    // "isLast" flag when it has entries and the key, else true.
    [[nodiscard]] static bool usbListingIsLast(const Json &reply, qsizetype count);
    // Folders, and files whose extension is one of `extensions` (any case); files without an
    // extension only with `keepUnknownExt`. An empty list keeps everything.
    [[nodiscard]] static QList<FolderEntry> filterByExt(const QList<FolderEntry> &entries,
        const QStringList &extensions, bool keepUnknownExt = false);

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

    // The folder whose cover stands for `path`: the path when it names a folder, else its
    // parent; none for an empty path or a file in the root.
    [[nodiscard]] static std::optional<QString> coverSearchDir(const QString &path);

    // ---- Queue tracks (folder_play.cpp) ----

    // The fixed 27-key queue track every USB, SMB, DLNA and CD-image track starts from.
    [[nodiscard]] static const Json &queueTrackTemplate();
    // `track` laid over the template: template keys in place, new keys after "albumId".
    [[nodiscard]] static Json overTemplate(const Json &track);

    // ---- Shares (folder_shares.cpp) ----

    // Each share with the counts of the scanner folder of its mount.
    [[nodiscard]] static QList<NetworkFolderEntry> applyScannerStatuses(
        const QList<NetworkFolderEntry> &shares, const QList<FolderScannerStatus> &statuses);
    // The mount a share's scanner counts are filed under: "/mnt/media_rw/cifs/<ip>/<path>"
    // without a last "/".
    [[nodiscard]] static QString shareScannerPath(const NetworkFolderEntry &share);
};

struct ContentItem;

// A folder entry back from a content list's item.
[[nodiscard]] FolderEntry folderEntryFromContentItem(const ContentItem &item);

} // namespace orvia
