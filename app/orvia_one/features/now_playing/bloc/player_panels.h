#pragma once

#include "core/device_connection.h"
#include "orvia_one/features/now_playing/bloc/bugs_lyrics_controller.h"
#include "orvia_one/features/now_playing/bloc/kugou_playing_vip_banner_controller.h"
#include "orvia_one/features/now_playing/bloc/lyrics_scale_controller.h"
#include "orvia_one/features/now_playing/bloc/playing_video_settings_dialogs.h"
#include "orvia_one/features/now_playing/bloc/playing_video_vlc_cubit.h"
#include "orvia_one/features/now_playing/bloc/rerovove_subtitle_button_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class Clock;
class DeviceNotiCoordinator;
class DialogService;
class LyricsSource;
struct DioServices;
class OrviaPreferences;
class PlayerBloc;
class ToastBloc;
class VideoSettingUseCases;

// What the player panels need, handed in once by the composition root. Every pointer must
// outlive the panels made from it.
struct PlayerPanelInputs
{
    PlayerBloc *player = nullptr;
    VideoSettingUseCases *videoSettings = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    DioServices *services = nullptr;
    OrviaPreferences *preferences = nullptr;
    Clock *clock = nullptr;
    // The connection of the loaded connection state, else an empty one.
    std::function<DeviceConnection()> connection = {};
    // Absent while the app has no lyrics source: the lyrics view is then not made.
    LyricsSource *lyrics = nullptr;
    // Raises the subtitle revision the subtitle button follows.
    DeviceNotiCoordinator *deviceNoti = nullptr;
    // The Kugou membership strip over the artwork; null: none.
    KugouPlayingVipBannerController *kugouVipBanner = nullptr;
};

// Makes the per-screen holders of the player's video settings, subtitle button and lyrics
// view. Each is a child of the `page` passed (the screen item that shows it) and goes with
// it; the ones that follow the player are fed its playback from the start.
class PlayerPanels : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    // The Kugou membership strip's holder, the app object's (null: none).
    Q_PROPERTY(orvia::KugouPlayingVipBannerController *kugouVipBanner READ kugouVipBanner CONSTANT)

public:
    explicit PlayerPanels(QObject *parent = nullptr);
    ~PlayerPanels() override;

    void setInputs(PlayerPanelInputs inputs) { m_inputs = std::move(inputs); }

    Q_INVOKABLE orvia::PlayingVideoVlcCubit *createVideoVlc(QObject *page);
    Q_INVOKABLE orvia::PlayingVideoSettingsDialogs *createVideoSettingsDialogs(
        QObject *page, orvia::PlayingVideoVlcCubit *vlc);
    Q_INVOKABLE orvia::RerovoveSubtitleButtonController *createSubtitleButton(QObject *page);
    Q_INVOKABLE orvia::LyricsScaleController *createLyricsScale(QObject *page);
    // Null without a lyrics source.
    Q_INVOKABLE orvia::BugsLyricsController *createLyrics(QObject *page);
    [[nodiscard]] KugouPlayingVipBannerController *kugouVipBanner() const
    {
        return m_inputs.kugouVipBanner;
    }

private:
    Q_DISABLE_COPY_MOVE(PlayerPanels)

    PlayerPanelInputs m_inputs;
};

} // namespace orvia
