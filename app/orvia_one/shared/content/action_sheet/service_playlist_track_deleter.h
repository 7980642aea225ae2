#pragma once

#include "core/lifetime.h"
#include "models/content_item.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"
#include "usecases/playlist/service_playlist_track_removal.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class ContentRepository;
class ServiceLoginGuard;
class ServiceSessions;

// Takes a track out of the member's own playlist on a streaming service (Tidal, Qobuz, Bugs),
// at the place the service's playlist holds it. Nothing is sent (the answer is false) without
// the service's session, the playlist's id or the track's place there.
class ServicePlaylistTrackDeleter
{
public:
    // Every member may be null, and the removal may lack a service: that service's deletions
    // then send nothing (without the sessions none does, and the sync mode reads as off). All
    // must outlive the deleter.
    struct Inputs
    {
        // The Tidal source, read for the place of a track in the member's Tidal playlist.
        ContentRepository *tidalSource = nullptr;
        // The removals on the services themselves.
        ServicePlaylistTrackRemoval removal = {};
        // The member's sessions on those services, and the streamer's playlist-sync mode.
        ServiceSessions *sessions = nullptr;
        ServiceLoginGuard *loginGuard = nullptr;
    };

    explicit ServicePlaylistTrackDeleter(Inputs inputs);
    ~ServicePlaylistTrackDeleter();
    ServicePlaylistTrackDeleter(const ServicePlaylistTrackDeleter &) = delete;
    ServicePlaylistTrackDeleter &operator=(const ServicePlaylistTrackDeleter &) = delete;

    // Whether `service` ("TIDAL", "QOBUZ", "BUGS") takes tracks out of the member's playlists.
    [[nodiscard]] static bool deletesTracksOn(const QString &service);

    // The deletion on the member's own service playlist, by its raw "source", after the
    // service's sign-in guard: none when the guard stopped it, false when nothing was sent.
    QCoro::Task<std::optional<bool>> deleteGuarded(
        NavigationContext context, ContentItem playlist, ContentItem track);
    // The same deletion on the service copy a cloud playlist is linked to, while the
    // streamer's sync mode is on; never fails.
    QCoro::Task<> deleteLinkedTrack(
        NavigationContext context, ContentItem updated, ContentItem track);
    // The streamer's playlist-sync mode; off when it could not be read.
    QCoro::Task<bool> readSyncMode();

    // The deletion on `service` ("TIDAL", "QOBUZ", "BUGS"); false for another service and
    // when nothing was sent.
    QCoro::Task<bool> deleteOnService(
        QString service, ContentMoreHandlers::ServiceTrackPlaylist playlist, ContentItem track);

private:
    // Takes the track out of the member's Tidal playlist at the place the Tidal playlist holds
    // it (found by its Tidal id; the row it was shown at may be sorted otherwise).
    QCoro::Task<bool> deleteTidalPlaylistTrack(QString playlistId, ContentItem track);
    // Takes the track out of the member's Qobuz playlist by its place id there (looked up
    // when the track does not carry it).
    QCoro::Task<bool> deleteQobuzPlaylistTrack(QString playlistId, ContentItem track);
    // The same for Bugs; needs the streamer's key toward Bugs.
    QCoro::Task<bool> deleteBugsPlaylistTrack(std::optional<qint64> playlistId, ContentItem track);

    Inputs m_in;
    // A deletion still out when the object goes ends with OwnerGone at its next step.
    Lifetime m_lifetime;
};

} // namespace orvia
