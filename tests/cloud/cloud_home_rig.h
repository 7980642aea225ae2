/*
 * Sets up a cloud home source over the fake cloud for tests that page through the member's
 * playlists. A test seeds the playlists, drives the home and then reads back which pages the fake
 * was asked for.
 */
#pragma once

#include "cloud/cloud_test_support.h"
#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/device_connection.h"
#include "repositories/music_repository.h"
#include "sources/cloud/orvia_home_source.h"

#include <memory>

namespace orvia::test::cloud_home_rig {

using namespace Qt::Literals::StringLiterals;

// The cloud home's services over the fake cloud of `rig`.
inline OrviaHomeSource::Services homeServicesOf(
    cloud_test_support::CloudRig &rig, MusicRepository &music)
{
    // The music repository is handed in rather than made here, so the caller must keep it alive
    // for the home.
    return OrviaHomeSource::Services{.favorite = rig.services.orviaFavorite,
        .playlist = rig.services.orviaPlaylist,
        .recent = rig.services.orviaRecent,
        .member = rig.services.orviaMember,
        .folders = rig.services.orviaLibraryFolder,
        .queue = rig.services.orviaQueue,
        .music = music,
        .clock = Clock::instance()};
}

// The cloud home over the fake cloud, signed in as the rig's member.
struct CloudHomeRig
{
    CloudHomeRig()
    {
        connection = DeviceConnection{
            .ip = rig.streamerAddress(), .orviaToken = u"tok-1"_s, .useHttps = false};
        // The callbacks hold this and read the connection anew at each call. A test may therefore
        // change it later, but the struct must not be moved.
        home = std::make_unique<OrviaHomeSource>(
            OrviaHomeSource::Inputs{.device = [this] { return connection; },
                .memberToken = [this] { return std::optional(rig.token()); },
                .memberId = [] { return std::optional(u"7"_s); },
                .busy = &busy},
            homeServicesOf(rig, music));
    }

    // `count` playlists of the member, "Playlist 001" …, ids from 1001.
    void seedPlaylists(int count)
    {
        Json &playlists = rig.cloud.playlists();
        // Replaces what the fake held, so a second call does not add to the first.
        playlists = Json::array();
        for (int i = 1; i <= count; ++i) {
            const std::string title = u"Playlist %1"_s.arg(i, 3, 10, QChar(u'0')).toStdString();
            playlists.push_back(Json{{"id", 1000 + i}, {"title", title}, {"type", "ORVIA"},
                {"ownerId", 7}, {"trackCount", 1}});
        }
    }

    // The "page" of each playlist list request, in order.
    [[nodiscard]] QList<int> playlistPagesAsked() const
    {
        QList<int> pages;
        for (const TestHttpRequest &request : rig.cloud.requests()) {
            // The path must match exactly, which leaves out requests for a single playlist. A
            // request without a page reads as 0.
            if (request.path == u"/v1/member/playlist"_s)
                pages.append(request.query.queryItemValue(u"page"_s).toInt());
        }
        return pages;
    }

    // The order of the members matters: music takes a service from rig, and home comes last so
    // that it is destroyed before the things it refers to.
    cloud_test_support::CloudRig rig;
    MusicRepository music{rig.services.orviaMusic};
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    std::unique_ptr<OrviaHomeSource> home;
};

} // namespace orvia::test::cloud_home_rig
