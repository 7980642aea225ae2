#pragma once

#include "usecases/playlist/playlist_service_sync.h"
#include "usecases/playlist/service_sessions.h"

#include <functional>
#include <memory>

namespace orvia {

class BugsContentDioService;
class OrviaPlaylistDioService;
class QobuzContentDioService;
class TidalContentDioService;

// PlaylistServiceSync over the Tidal, Qobuz and Bugs web APIs, the Apple Music library and the
// cloud's playlist pages. The service sessions are read at every call.
//
// Mirrors. Creating one fails with "tidal_login_required", "qobuz_login_required",
// "bugs_login_required" or "bugs_device_id_missing" without a login, and with
// "CREATE_<SERVICE>_PLAYLIST_FAILED: …" or "ADD_<SERVICE>_PLAYLIST_TRACK_FAILED: …" (the
// service playlist stays when its tracks fail), "SEARCH_<SERVICE>_PLAYLIST_FAILED" when its
// last-update text cannot be read. Tracks are added 500 a request; Qobuz takes at most 2,000
// ids in a playlist, and a list of more is refused with "QOBUZ_PLAYLIST_TOO_LONG" before
// anything is sent, rather than saved short. An edit fails with
// "EDIT_<SERVICE>_PLAYLIST_FAILED: …"; a service playlist that the member does not own or
// that is gone is left alone and the stored last-update text kept (none stored:
// "EDIT_PLAYLIST_FAILED: LAST_UPDATE_DATETIME_IS_NULL"). Deleting never fails and skips what
// it has no login or link for.
//
// Own service playlists. A Tidal one is turned into the edited list with few index deletions
// and insertions; it is refused with "TIDAL_PLAYLIST_TOO_LONG" when Tidal's read cap (30
// pages of 50) cannot hold the whole current list, as index edits on a cut list would remove
// the wrong tracks. A Qobuz one has its list replaced ("EDIT_QOBUZ_PLAYLIST_FAILED: no id"
// without an id).
//
// Track loading. lastTrackLoadComplete() starts true; each completed load sets it, a failed
// one leaves it. A Tidal playlist longer than the read cap loads its first 1,500 items and
// reports incomplete; a cloud playlist loads at most 500 pages of 2,000.
//
// Every operation may be left running by its caller: it keeps what it needs alive itself.
// The services, the sessions and whatever the getters reach must outlive the calls.
class PlaylistServiceMirror final : public PlaylistServiceSync
{
public:
    struct Services
    {
        TidalContentDioService &tidal;
        QobuzContentDioService &qobuz;
        BugsContentDioService &bugs;
        OrviaPlaylistDioService &cloud;
    };

    struct Inputs
    {
        Services services;
        // The service sessions and the sync mode, read at every call.
        ServiceSessions &sessions;
        // The signed-in member's cloud access token; none when nobody is signed in.
        std::function<std::optional<QString>()> memberToken;
        // Creates an Apple Music library playlist with these tracks and yields its id.
        std::function<QCoro::Task<QString>(
            QString name, QString description, QList<ContentItem> tracks)>
            createAppleMusicPlaylist = {};
    };

    static constexpr int TidalAddChunk = 500;
    static constexpr int TidalDeleteChunk = 200;
    static constexpr int QobuzChunk = 500;
    static constexpr int QobuzMaxIds = 2000;
    static constexpr int QobuzReadPage = 200;
    static constexpr int CloudReadPage = 2000;
    static constexpr int CloudMaxPages = 500;

    explicit PlaylistServiceMirror(Inputs inputs);
    ~PlaylistServiceMirror() override;
    PlaylistServiceMirror(const PlaylistServiceMirror &) = delete;
    PlaylistServiceMirror &operator=(const PlaylistServiceMirror &) = delete;

    [[nodiscard]] QCoro::Task<bool> syncEnabled() override;
    [[nodiscard]] QCoro::Task<std::optional<ServicePlaylistLink>> createMirror(
        QString type, QString title, QString intro, QList<ContentItem> tracks) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> editMirror(QString type, QString clientKey,
        QString title, QString intro, std::optional<QString> storedLastUpdate,
        QList<ContentItem> added, QList<ContentItem> tracks) override;
    [[nodiscard]] QCoro::Task<> deleteMirrors(QList<ContentItem> playlists) override;
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> saveOwnServicePlaylist(
        ContentItem playlist, QString title, QString intro, QList<ContentItem> tracks) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> fetchPlaylistTracks(
        ContentItem playlist) override;
    [[nodiscard]] bool lastTrackLoadComplete() const override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace orvia
