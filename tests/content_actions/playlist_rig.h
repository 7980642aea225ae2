/*
 * Sets up the playlist part of the app for tests, over one fake cloud and one fake clock, with
 * helpers that make track and playlist items. Tests seed the cloud with seeded(), act through the
 * use cases, drive events and time with waitFor(), then read stored(), toast() and the recorded
 * events. Resetting user signs out at any moment, because the callbacks read it anew on each call.
 */
#pragma once

#include "../social/social_rig.h"
#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "fake_more_sheet_support.h"
#include "orvia_one/app_state/events/app_events.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/playlist/playlist_service_mirror.h"

#include <QTest>

#include <chrono>
#include <memory>

namespace orvia::test::playlist_rig {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using cloud_test_support::js;

inline ContentItem trackOf(const QString &id, const QString &title, Json raw = Json::object())
{
    // The id argument replaces any id already in raw, so the item and its JSON agree.
    raw["id"] = toStd(id);
    // Only a missing source becomes TIDAL; a caller's own value stays.
    if (!raw.contains("source"))
        raw["source"] = "TIDAL";
    return ContentItem{.kind = ContentItemKind::track,
        .id = id,
        .title = title,
        .subtitle = u"Singer"_s,
        .imageUrl = {},
        .raw = std::move(raw)};
}

// Unlike trackOf, this leaves raw as given. A caller who needs an id in the JSON has to put it
// there, and may let it differ from the item's id.
inline ContentItem playlistOf(const QString &id, const QString &title, Json raw = Json::object())
{
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = id,
        .title = title,
        .subtitle = {},
        .imageUrl = {},
        .raw = std::move(raw)};
}

// The member's playlists for real: the playlist use case over the fake cloud with its service
// side (sync mode off), the social feed over the same cloud, signed in as Mina, and the app's
// bus, toasts and busy count on the fake clock.
struct PlaylistRig
{
    PlaylistRig()
    {
        started = social.net.started;
        DioServices &services = social.net.services;
        user = OrviaUser{.accessToken = social.net.token(),
            .email = social.net.member->email,
            .userName = social.net.member->name,
            .orviaId = QString::number(social.net.member->id)};
        // Made before the use cases, which keep a plain pointer to it.
        mirror = std::make_unique<PlaylistServiceMirror>(
            PlaylistServiceMirror::Inputs{.services = {.tidal = services.tidalContent,
                                              .qobuz = services.qobuzContent,
                                              .bugs = services.bugsContent,
                                              .cloud = services.orviaPlaylist},
                .sessions = sessions,
                .memberToken = [this] {
                    // Read at call time, so after user.reset() there is no token to hand out.
                    return user ? std::optional<QString>(user->accessToken) : std::nullopt;
                }});
        playlists = std::make_unique<PlaylistAddUseCases>(
            PlaylistAddUseCases::Inputs{.playlists = services.orviaPlaylist,
                .favorites = services.orviaFavorite,
                .clock = clock(),
                .member = [this] { return user; },
                .device = [] { return DeviceConnection{}; },
                .serviceSync = mirror.get()});
        // The bus and the lists were initialised before this body runs, so the handlers may write
        // to them from the first event on.
        edited = events.subscribe<PlaylistEditedEvent>(
            [this](const PlaylistEditedEvent &event) { editedEvents.append(event); });
        refreshes = events.subscribe<HomeMyPlaylistRefreshRequestedEvent>(
            [this](const HomeMyPlaylistRefreshRequestedEvent &) { ++homeRefreshes; });
        posts = events.subscribe<FeedPostChangedEvent>(
            [this](const FeedPostChangedEvent &) { ++feedPosts; });
    }

    // The use cases go first, while the mirror and the cloud they point to still exist. Settling
    // the clock then lets work already queued run before the other members are destroyed.
    ~PlaylistRig()
    {
        playlists.reset();
        clock().settle();
    }

    // The callbacks hold this, so a copy's callbacks would still act on the rig they were made in.
    PlaylistRig(const PlaylistRig &) = delete;
    PlaylistRig &operator=(const PlaylistRig &) = delete;

    [[nodiscard]] FakeClock &clock() { return social.clock; }
    [[nodiscard]] FakeCloud &cloud() { return social.net.cloud; }

    // Runs events, and the fake clock with real time, until `done` holds (over real sockets).
    bool waitFor(const std::function<bool()> &done) { return clock().followRealTime(done, 5s); }

    // A playlist of Mina's on the cloud with `tracks`, as the cloud lists it.
    ContentItem seeded(qint64 id, const QString &title, const QList<ContentItem> &tracks = {},
        Json extra = Json::object())
    {
        Json record = Json::object();
        record["id"] = id;
        record["clientKey"] = "k" + std::to_string(id);
        record["title"] = toStd(title);
        record["isOrvia"] = true;
        record["ownerId"] = social.net.member->id;
        record["type"] = "UNITED";
        record["trackCount"] = tracks.size();
        // Merged after the defaults, so extra can replace any of them, but before the tracks,
        // which always come from the argument.
        record.update(extra);
        Json stored = Json::array();
        // Track ids are derived from the playlist's: playlist 3001 gives 300101, 300102 and so on,
        // which don't clash between playlists of fewer than 100 tracks.
        qint64 trackId = id * 100;
        for (const ContentItem &track : tracks) {
            Json entry = track.raw;
            entry["id"] = ++trackId;
            // The caller's track id survives as the client key, since id now holds the cloud's
            // number.
            entry["clientKey"] = toStd(track.id);
            entry["title"] = toStd(track.title);
            entry["type"] = "TIDAL";
            stored.push_back(std::move(entry));
        }
        record["tracks"] = std::move(stored);
        cloud().playlists().push_back(record);
        // The cloud keeps the tracks, while the returned item has only trackCount. Whoever opens
        // it has to load the tracks.
        record.erase("tracks");
        return playlistOf(QString::number(id), title, std::move(record));
    }

    // Returns a copy, so call it again after a change. An unknown id gives a null Json; a record
    // without an id reads as -1.
    [[nodiscard]] Json stored(qint64 id)
    {
        for (const Json &playlist : cloud().playlists()) {
            if (playlist.value("id", qint64(-1)) == id)
                return playlist;
        }
        return Json();
    }

    [[nodiscard]] QString toast() const { return toasts.state().message; }

    // First: the clock is the rig's.
    social::SocialRig social;
    std::optional<OrviaUser> user;
    // Signed out of every service, sync off.
    FakeServiceSessions sessions;
    std::unique_ptr<PlaylistServiceMirror> mirror;
    std::unique_ptr<PlaylistAddUseCases> playlists;
    EventController events;
    ToastBloc toasts{social.clock};
    BusyController busy{social.clock};
    QList<PlaylistEditedEvent> editedEvents;
    int homeRefreshes = 0;
    int feedPosts = 0;
    // The subscriptions stand after the bus and the counters, so they end first.
    EventSubscription edited;
    EventSubscription refreshes;
    EventSubscription posts;
    bool started = false;
};

} // namespace orvia::test::playlist_rig
