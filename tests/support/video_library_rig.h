#pragma once

#include "core/busy_controller.h"
#include "core/clock.h"
#include "fake_clock.h"
#include "music_library_rig.h"
#include "repositories/music_repository.h"
#include "repositories/player_repository.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/music/usb_mount_roots.h"
#include "sources/video/folder_cover_probe.h"
#include "sources/video/video_library.h"
#include "sources/video/video_source.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia::test {

// Folder covers by folder (none unless a test adds them); every probe is recorded.
class RecordingFolderCovers final : public FolderCoverProbe
{
public:
    QCoro::Task<std::optional<QString>> probeFolderCover(QString folder) override
    {
        probed.append(folder);
        co_return covers.contains(folder) ? std::optional<QString>(covers.value(folder))
                                          : std::nullopt;
    }

    QHash<QString, QString> covers;
    QStringList probed;
};

// The fake streamer's library with its two videos (and `extraVideoFiles` numbered video
// files "v-1", "v-2" …), and the video library as the root builds it over a client of the
// app's own making. The seek after a queue waits on its own fake clock.
struct VideoLibraryRig
{
    explicit VideoLibraryRig(int extraVideoFiles = 0)
    {
        using namespace Qt::Literals::StringLiterals;
        FakeStreamerState state = FakeStreamerState::withLibrary();
        for (int i = 1; i <= extraVideoFiles; ++i) {
            state.videoTracks.append(Json{{"#fii", u"v-%1"_s.arg(i)}, {"#tit", u"Part %1"_s.arg(i)},
                {"#pat", u"/storage/usb1/Video/Series/Part %1.mkv"_s.arg(i)}, {"#len", "60000"}});
        }
        rig.fake.state() = std::move(state);
        connection = DeviceConnection{
            .ip = rig.fake.host(), .orviaToken = u"tok-1"_s, .deviceId = rig.fake.state().deviceId};
    }

    streamer_test_support::StreamerRig rig;
    music_library_rig::VideoSearchStub videoSearch{rig.services.newpipe};
    DeviceConnection connection;
    MusicRepository repository{rig.services.orviaMusic};
    VideoLibrary videos{repository, [this] { return connection; }};
    BusyController busy{Clock::instance()};
    UsbMountRoots mountRoots{Clock::instance(), rig.services.orviaMusic};
    PlayerRepository player{rig.services.orviaPlayer};
    FakeClock seekClock;
    RecordingFolderCovers covers;
    VideoSource content{busy, [this] { return connection; }, covers, videos,
        VideoSource::Services{.music = rig.services.orviaMusic,
            .newpipe = rig.services.newpipe,
            .player = player,
            .mountRoots = mountRoots,
            .clock = seekClock}};
};

} // namespace orvia::test
