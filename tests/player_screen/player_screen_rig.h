#pragma once

#include "dio_services_rig.h"
#include "fake_player_screen_support.h"
#include "fakes/fake_favorite_ratings.h"
#include "models/content_item.h"
#include "now_playing/mini_player_rig.h"
#include "orvia_one/app/player_screen_queue_panes.h"
#include "orvia_one/features/now_playing/bloc/player_screen_controller.h"
#include "orvia_one/features/now_playing/bloc/playing_tab_controller.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "ui_kit/dialog_service.h"
#include "usecases/queue_use_cases.h"

#include <QTemporaryDir>
#include <QThreadPool>

namespace orvia::test {

// The player screen's controllers over the app's real PlayerBloc, player and queue use cases
// and the fake streamer (the mini player's rig underneath), with the detail and channel pages
// it would open recorded instead of pushed, and the member's star ratings in memory.
struct PlayerScreenRig : MiniPlayerRig
{
    explicit PlayerScreenRig(const QString &location = QStringLiteral("/home"))
        : MiniPlayerRig(location)
        , queue({.services = appDioServices(),
              .busy = busy,
              .clock = clock,
              .connection = [this] { return connection; },
              .cacheFolder = folder.path()})
    {
        support.device = &connection;
        support.makePanes = [this]() -> std::unique_ptr<PlayerQueuePanes> {
            return std::make_unique<PlayerScreenQueuePanes>(
                PlayerScreenQueuePanes::Inputs{.queue = makeQueueBloc()});
        };
        screens.setInputs(screenInputs());
    }

    // What the app hands the player screens; what they ask of the app is `support`'s.
    [[nodiscard]] PlayerScreens::Inputs screenInputs()
    {
        return {.player = &bloc,
            .busy = &busy,
            .events = &events,
            .interceptor = &player,
            .shazam = &shazam,
            .dialogs = &dialogs,
            .router = router.get(),
            .clock = &clock,
            .toasts = &toasts,
            .services = &services,
            .ratings = &ratings,
            .screenSupport = &support,
            .tabSupport = &support};
    }

    // A queue read still in its cache worker is let finish, so its waiting task is not left
    // suspended when the test goes.
    ~PlayerScreenRig()
    {
        QThreadPool::globalInstance()->waitForDone(5000);
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            clock.settle();
        }
    }

    [[nodiscard]] PlayingTabController::Inputs tabInputs(bool recordNavigation = true)
    {
        PlayingTabController::Inputs inputs{.player = bloc,
            .interceptor = &player,
            .shazam = &shazam,
            .dialogs = &dialogs,
            .router = router.get(),
            .toasts = &toasts,
            .connection = [this] { return connection; },
            .ratings = &ratings,
            .events = &events,
            .clock = &clock};
        if (recordNavigation) {
            inputs.openDetail = [this](const ContentDetailRouteArgs &args) {
                opened.append(
                    QStringLiteral("%1 %2 %3")
                        .arg(args.source, contentItemKindName(args.item.kind), args.item.id));
            };
            inputs.openChannel
                = [this](const QString &id) { opened.append(QStringLiteral("channel ") + id); };
        }
        return inputs;
    }

    std::unique_ptr<QueueBloc> makeQueueBloc()
    {
        return std::make_unique<QueueBloc>(
            QueueBloc::Inputs{.queue = queue, .busy = busy, .events = events, .clock = clock});
    }

    // Waits (real time: the queue is read over real sockets) until `screen`'s queue has loaded,
    // so no read is left halfway when the test ends.
    // The play queue holder of `screen`'s queue pane.
    [[nodiscard]] static QueueBloc *queueOf(const PlayerScreenController *screen)
    {
        return qobject_cast<QueueBloc *>(screen->queueBloc());
    }

    [[nodiscard]] static bool queueLoaded(const PlayerScreenController *screen)
    {
        return waitUntil([screen] { return queueOf(screen)->isLoaded(); });
    }

    // Queue reads so far (the checksum asked first, then the file when it changed).
    [[nodiscard]] int queueReads() const
    {
        return int(streamer.fake.requestsTo(QStringLiteral("/total_queue_get_checksum")).size());
    }

    // The member's star ratings behind the playing track's heart.
    FakeFavoriteRatings ratings;
    ShazamController shazam{{.busy = busy, .interceptor = player, .player = bloc, .clock = clock}};
    DialogService dialogs;
    QTemporaryDir folder;
    QueueUseCases queue;
    // The streamer's enabled menus, as the shell reads them.
    ServicesBloc services{ServicesBloc::Inputs{}};
    // The app's side of the screens: the background-refresh test, the device error page, the
    // amplifier reloads and the Kugou reports as the test sets and reads them.
    FakePlayerScreenSupport support;
    PlayerScreens screens;
    QStringList opened;
};

} // namespace orvia::test
