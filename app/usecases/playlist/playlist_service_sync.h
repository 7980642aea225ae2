#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The service playlist made for a cloud playlist: its id (kept as the cloud record's
// "clientKey") and its own last-update text (kept as "lastUpdateDateTime"), when it has one.
struct ServicePlaylistLink
{
    QString clientKey = {};
    std::optional<QString> lastUpdate = {};

    friend bool operator==(const ServicePlaylistLink &, const ServicePlaylistLink &) = default;
};

// What the member's playlists ask of the streaming services: while the streamer's
// playlist-sync mode is on, a cloud playlist of type "TIDAL", "QOBUZ" or "BUGS" mirrors a
// playlist on the member's service account ("APPLE_MUSIC" is created, never edited); and the
// member's own Tidal and Qobuz playlists are saved on the service itself. Failures reach the
// caller as errors whose message is a translation key, except where a call says otherwise.
class PlaylistServiceSync
{
public:
    virtual ~PlaylistServiceSync() = default;

    // True when the connected streamer's playlist-sync mode is on; false when it is off,
    // absent or cannot be read. Never fails.
    [[nodiscard]] virtual QCoro::Task<bool> syncEnabled() = 0;

    // Creates the service playlist of a new cloud playlist of `type` with its title, intro and
    // tracks; none when the type has no mirror.
    [[nodiscard]] virtual QCoro::Task<std::optional<ServicePlaylistLink>> createMirror(
        QString type, QString title, QString intro, QList<ContentItem> tracks)
        = 0;

    // Edits the service playlist `clientKey` of an edited cloud playlist of `type`: title,
    // intro, the added tracks and the whole list in its final order. `storedLastUpdate` is the
    // last-update text the cloud record holds. Yields the last-update text to store, or none
    // when the type has no mirror.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> editMirror(QString type,
        QString clientKey, QString title, QString intro, std::optional<QString> storedLastUpdate,
        QList<ContentItem> added, QList<ContentItem> tracks)
        = 0;

    // Deletes the service playlists linked to these cloud playlists. Never fails.
    [[nodiscard]] virtual QCoro::Task<> deleteMirrors(QList<ContentItem> playlists) = 0;

    // Saves the member's own Tidal or Qobuz playlist `playlist` on the service with this
    // title, intro and (already de-duplicated) track list, and yields the updated item; none,
    // asking nobody, when `playlist` is not such a playlist.
    [[nodiscard]] virtual QCoro::Task<std::optional<ContentItem>> saveOwnServicePlaylist(
        ContentItem playlist, QString title, QString intro, QList<ContentItem> tracks)
        = 0;

    // The complete track list of a playlist being edited, in playlist order, from whichever
    // side holds it (Tidal, Qobuz or the cloud).
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> fetchPlaylistTracks(ContentItem playlist)
        = 0;
    // Whether the last fetchPlaylistTracks read the whole list (false when a read cap cut it).
    [[nodiscard]] virtual bool lastTrackLoadComplete() const = 0;
};

} // namespace orvia
