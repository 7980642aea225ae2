#pragma once

#include "core/busy_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "fakes/fake_streamer_control.h"
#include "orvia_one/features/now_playing/bloc/playing_video_settings_dialogs.h"
#include "orvia_one/features/now_playing/bloc/playing_video_vlc_cubit.h"
#include "orvia_one/features/now_playing/bloc/video_delay_stepper.h"
#include "repositories/process_streamer_rig.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/video_setting_use_cases.h"

#include <QTest>

namespace orvia::test {

// A fake streamer on a loopback address of its own, reached through the process-wide
// client, with the fake clock driving the timers; the sockets are real.
struct StreamerPanelRig
{
    [[nodiscard]] int requests(const QString &path) const
    {
        return int(streamer.fake.requestsTo(path).size());
    }

    // Waits in real time for `count` requests to `path`, then lets what they answered run.
    [[nodiscard]] bool waitForRequests(const QString &path, int count)
    {
        const bool arrived = waitUntil([&] { return requests(path) >= count; });
        settle();
        return arrived;
    }

    // Lets answers that have arrived reach their waiters.
    void settle()
    {
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            clock.settle();
        }
    }

    FakeClock clock;
    ProcessStreamerRig streamer;
};

// The video settings of the fake streamer through the app's use case, with the dialogs they
// open and the toasts they show.
struct VideoPanelRig : StreamerPanelRig
{
    // Waits in real time until the dialog on top is of `kind`.
    [[nodiscard]] OrviaDialogRequest *waitForDialog(OrviaDialogRequest::Kind kind)
    {
        const bool open
            = waitUntil([&] { return dialogs.topDialog() && dialogs.topDialog()->kind() == kind; });
        return open ? dialogs.topDialog() : nullptr;
    }

    FakeStreamerControl control{streamer.fake, clock};
    BusyController busy{clock};
    DeviceConnection connection = streamer.connection();
    VideoSettingUseCases settings{
        {.services = appDioServices(), .busy = busy, .connection = [this] { return connection; }}};
    DialogService dialogs;
    ToastBloc toasts{clock};
    PlayingVideoVlcCubit vlc{settings};
    PlayingVideoSettingsDialogs panel{
        {.dialogs = dialogs, .toasts = toasts, .settings = settings, .vlc = vlc, .clock = clock}};
};

} // namespace orvia::test
