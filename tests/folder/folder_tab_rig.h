#pragma once

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/event_controller.h"
#include "data/discovery/cover_art_udp.h"
#include "data/dtos/mock_music_data_source.h"
#include "fake_clock.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/folder/bloc/folder_source_model.h"
#include "orvia_one/features/folder/bloc/network_folder_bloc.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/url_router.h"
#include "real_time_wait.h"
#include "repositories/music_repository.h"
#include "repositories/player_repository.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/folder/streamer_storage.h"
#include "sources/media_library/media_library_folders.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QList>
#include <QString>

#include <utility>

namespace orvia::test::folder_tab_rig {

using namespace Qt::Literals::StringLiterals;
using namespace streamer_test_support;

// The thumbnail channel without sockets.
class QuietThumbUdp final : public OrviaThumbUdp
{
public:
    bool ensureListening() override { return true; }
    void requestEmbeddedArt(const QString &, const QString &) override { }
};

// Keeps what is pushed instead of opening it.
class PushRecorder : public UrlRouter
{
public:
    PushRecorder() : UrlRouter(createAppRouteTable(), u"/music"_s, {}) { }

    QCoro::Task<QVariant> push(QString location, QVariant extra = {}) override
    {
        pushes.append({location, extra});
        co_return QVariant();
    }

    QList<std::pair<QString, QVariant>> pushes;
};

// The fake streamer with its storage tree (a USB stick, two shares, one of them with scan
// counts), the folder use case over it and the folder tab's views as the app object makes
// them, on a fake clock for the scanner poll.
struct TabRig
{
    TabRig()
    {
        rig.fake.state() = FakeStreamerState::withStorage();
        connection = DeviceConnection{
            .ip = rig.fake.host(), .orviaToken = u"tok-1"_s, .deviceId = rig.fake.state().deviceId};
    }

    [[nodiscard]] FolderView *makeView(
        QObject *page, bool networkOnly = false, const QString &mediaType = u"MUSIC"_s)
    {
        FolderView *view = screens.createView(page, mediaType, networkOnly, {}, {});
        view->setShown(true);
        return view;
    }

    // How many requests of `method` `path` the fake's control or database port received.
    [[nodiscard]] int received(const QString &path) const
    {
        int count = 0;
        for (const FakeStreamerRequest &request : rig.fake.requests()) {
            if (request.request.path == path)
                ++count;
        }
        return count;
    }

    [[nodiscard]] static QStringList labels(const FolderView &view)
    {
        QStringList seen;
        for (const FolderSourceRow &row : view.sources()->rows())
            seen.append(row.label);
        return seen;
    }

    // The client reads the app-wide clock when it is made: it keeps the real one (real
    // sockets), the poll runs on the fake one installed after it.
    StreamerRig rig;
    DeviceConnection connection;
    MusicRepository repository{rig.services.orviaMusic};
    MediaLibraryFolders mediaLibrary{
        [this] { return connection; }, rig.services.orviaMusic, repository};
    QuietThumbUdp udp;
    PlayerRepository player{rig.services.orviaPlayer};
    MockMusicDataSource demo{MockMusicCatalogue{}};
    BusyController busy{Clock::instance()};
    FakeClock clock;
    StreamerStorage folders{busy, [this] { return connection; },
        StreamerStorage::Services{.music = rig.services.orviaMusic,
            .mediaLibrary = mediaLibrary,
            .thumbUdp = udp,
            .player = player,
            .demo = demo,
            .clock = clock}};
    EventController events;
    DialogService dialogs;
    ToastBloc toasts{clock};
    PushRecorder router;
    FolderScreens screens{FolderScreens::Inputs{.folders = folders,
        .clock = clock,
        .events = &events,
        .dialogs = &dialogs,
        .toasts = &toasts,
        .router = &router}};
};

} // namespace orvia::test::folder_tab_rig
