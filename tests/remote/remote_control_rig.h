#pragma once

#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/remote/bloc/remote_control_screen.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "remote_amp_rig.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/remote_control_use_cases.h"

#include <QList>

#include <memory>

namespace orvia::test {

// The player as the remote control sees it: the playback a test sets, and the volume events
// and mute flips it was given.
class RemoteTestPlayer final : public AbstractPlayerBloc
{
public:
    struct Set
    {
        PlaybackState playback;
    };

    RemoteTestPlayer()
    {
        on<Set>([](Set event, Emitter emitter) {
            emitter(PlayerBlocState{.isLoaded = true, .playback = std::move(event.playback)});
        });
        on<PlayerVolumeEvent>([this](PlayerVolumeEvent event, Emitter) {
            volumes.append(event.value);
            locally.append(event.applyLocally);
        });
        on<PlayerMuteToggleEvent>([this](PlayerMuteToggleEvent, Emitter) { ++muteFlips; });
        on<PlayerMuteRefreshEvent>([this](PlayerMuteRefreshEvent, Emitter) { ++muteRefreshes; });
    }

    void setVolume(int volume) { add(Set{PlaybackState{.volume = volume}}); }

    QCoro::QmlTask blocToToggle() override { return none(); }
    QCoro::QmlTask blocToNext() override { return none(); }
    QCoro::QmlTask blocToPrev() override { return none(); }

    QList<int> volumes;
    QList<bool> locally;
    int muteFlips = 0;
    int muteRefreshes = 0;

private:
    static QCoro::Task<QString> emptyKey() { co_return QString(); }
    static QCoro::QmlTask none() { return emptyKey(); }
};

// The remote control over the fake streamer and the fake amplifier (a TB190 unless told), as
// the composition root builds it, with the dialogs and toasts a test answers and reads.
struct RemoteControlRig : RemoteAmpRig
{
    explicit RemoteControlRig(const QString &model = QStringLiteral("TB190")) : RemoteAmpRig(model)
    {
        makeBloc();
    }

    // What the composition root hands the remote's screens; `connected` false: no streamer
    // is connected.
    [[nodiscard]] RemoteControlScreenInputs inputs()
    {
        return {.remote = &remote,
            .amp = bloc.get(),
            .clock = &clock,
            .connection = [this] { return connected ? connection : DeviceConnection{}; },
            .player = &player,
            .volume = volumeKeys,
            .toasts = &toasts,
            .dialogs = &dialogs,
            .appVersion = QStringLiteral("1.4.2")};
    }
    // The screen, made once.
    RemoteControlScreen &screen()
    {
        if (!m_screen)
            m_screen = std::make_unique<RemoteControlScreen>(inputs());
        return *m_screen;
    }
    void dropScreen() { m_screen.reset(); }

    [[nodiscard]] QStringList barOrders() const
    {
        QStringList orders;
        for (const FakeStreamerRequest &request :
            streamer.fake.requestsTo(QStringLiteral("/remote_bar_order")))
            orders.append(QString::fromStdString(
                request.json().value_or(Json()).value("barControl", std::string())));
        return orders;
    }
    [[nodiscard]] QList<int> barValues() const
    {
        QList<int> values;
        for (const FakeStreamerRequest &request :
            streamer.fake.requestsTo(QStringLiteral("/remote_bar_order")))
            values.append(int(request.json().value_or(Json()).value("value", -2)));
        return values;
    }
    [[nodiscard]] int streamerRequests(const QString &path) const
    {
        return int(streamer.fake.requestsTo(path).size());
    }
    [[nodiscard]] OrviaDialogRequest *dialog() const { return dialogs.topDialog(); }
    [[nodiscard]] bool dialogOpens()
    {
        return until([this] { return dialogs.openCount() > 0; });
    }

    RemoteControlUseCases remote{{.services = appDioServices(), .busy = busy, .connection = [this] {
                                      return connected ? connection : DeviceConnection{};
                                  }}};
    RemoteTestPlayer player;
    ToastBloc toasts{clock};
    DialogService dialogs;
    bool connected = true;
    // The streamer's volume guards; null: none.
    VolumeHardwareController *volumeKeys = nullptr;

private:
    std::unique_ptr<RemoteControlScreen> m_screen;
};

} // namespace orvia::test
