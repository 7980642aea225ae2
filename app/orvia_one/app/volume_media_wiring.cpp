#include "orvia_one/app/volume_media_wiring.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/playback_settings_store.h"
#include "orvia_one/app/app_lifecycle.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/core/media/mpris_media_controls.h"
#include "orvia_one/core/media/orvia_media_controller.h"
#include "orvia_one/core/volume/volume_hardware_controller.h"
#include "orvia_one/core/volume/window_volume_keys.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/amp/volume_keys_amp_view.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/in_out_setting_interceptor.h"
#include "usecases/player_interceptor.h"

#include <QDBusConnection>
#include <QQuickWindow>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Whether the streamer's current output sits at a fixed pre-out level; none when its mode or
// output setting could not be read (or `inOut` is null).
QCoro::Task<std::optional<bool>> readPreOutFixed(InOutSettingInterceptor *inOut)
{
    if (!inOut)
        co_return std::nullopt;
    QCoro::Task<std::optional<InOutModeData>> moding = inOut->fetchInOutMode();
    const std::optional<InOutModeData> mode = co_await std::move(moding);
    if (!mode)
        co_return std::nullopt;
    QCoro::Task<std::optional<LocalOutputSetting>> outputting
        = inOut->fetchOutputSetting(mode->outputMode);
    const std::optional<LocalOutputSetting> output = co_await std::move(outputting);
    if (!output)
        co_return std::nullopt;
    const std::optional<bool> fixed = output->isPreoutLevelOnOff;
    co_return fixed;
}

// A subscription to a state holder's changes.
VolumeHardwareController::Subscribe changesOf(BlocBase *source)
{
    QPointer<BlocBase> guarded(source);
    return [guarded](QObject *context, std::function<void()> onChange) {
        if (!guarded)
            return QMetaObject::Connection();
        return QObject::connect(guarded, &BlocBase::stateChanged, context, std::move(onChange));
    };
}

void applyConnectivity(OrviaMediaController &media, const ConnectivityResults &results,
    const QPointer<ConnectionBloc> &connection)
{
    const bool connected = connection && connection->isConnected();
    const bool reached = mediaControlsReachStreamer(results, connected);
    // A connected streamer is a network up, whatever the system says of it.
    media.applyConnectivity(reached || !isOfflineConnectivity(results), reached);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool mediaControlsReachStreamer(const ConnectivityResults &results, bool streamerConnected)
{
    if (streamerConnected)
        return true;
    if (isOfflineConnectivity(results))
        return false;
    return results.contains(ConnectivityResult::Wifi)
        || results.contains(ConnectivityResult::Ethernet);
}

std::unique_ptr<VolumeHardwareController> makeVolumeHardwareController(
    const VolumeMediaSources &sources)
{
    QPointer<ConnectionBloc> connection(&sources.connection);
    QPointer<DeviceHealthBloc> health(&sources.health);
    QPointer<PlayerBloc> player(&sources.player);
    PlayerInterceptor *playerInterceptor = &sources.playerInterceptor;
    std::function<InOutSettingInterceptor *()> inOut = sources.inOut;
    return std::make_unique<VolumeHardwareController>(VolumeHardwareController::Inputs{
        .clock = sources.clock,
        .connectionState = [connection]() -> DeviceConnectionState {
            return connection ? connection->state() : DeviceConnectionState();
        },
        .subscribeConnection = changesOf(connection.data()),
        .healthStatus
        = [health] { return health ? health->state().status : DeviceHealthStatus::Unknown; },
        .subscribeHealth = changesOf(health.data()),
        .player =
            [player] {
                VolumeHardwareController::PlayerView view;
                if (!player)
                    return view;
                const PlayerBlocState &state = player->state();
                view.loaded = state.isLoaded;
                view.volume = state.playback.volume;
                view.localVolume = state.localVolume;
                view.playType = state.playback.playType;
                return view;
            },
        .subscribePlayer = changesOf(player.data()),
        .fetchVolumeMeta = [playerInterceptor] { return playerInterceptor->fetchVolumeMeta(); },
        .fetchPreoutBlocked = [inOut] { return readPreOutFixed(inOut ? inOut() : nullptr); },
        .sendPlayerVolume =
            [player](int value, std::optional<int> step) {
                if (!player)
                    return;
                std::optional<PlayerVolumeStep> direction;
                if (step)
                    direction = *step > 0 ? PlayerVolumeStep::Up : PlayerVolumeStep::Down;
                player->add(PlayerVolumeEvent{
                    .value = value, .applyLocally = true, .sendToDevice = true, .step = direction});
            },
        .showExternalVolume =
            [player](int value) {
                if (player)
                    player->add(PlayerExternalVolumeEvent{.value = value});
            },
    });
}

std::unique_ptr<OrviaMediaController> makeOrviaMediaController(
    const MediaControllerSources &sources)
{
    QPointer<PlayerBloc> player(&sources.player);
    QPointer<VolumeHardwareController> volumeKeys(&sources.volume);
    auto media = std::make_unique<OrviaMediaController>(OrviaMediaController::Operations{
        // The commands of the screens' buttons; a refusal is told by showPlayerRefusals.
        .play =
            [player](bool) {
                if (player && !player->state().playback.isPlaying)
                    player->blocToToggle();
            },
        .pause =
            [player](bool) {
                if (player && player->state().playback.isPlaying)
                    player->blocToToggle();
            },
        .next =
            [player](bool) {
                if (player)
                    player->blocToNext();
            },
        .previous =
            [player](bool) {
                if (player)
                    player->blocToPrev();
            },
        .seek =
            [player](int seconds) {
                if (player)
                    player->blocToSeek(seconds);
            },
        .setVolume =
            [volumeKeys](double fraction) {
                if (volumeKeys)
                    volumeKeys->dragTo(fraction);
            },
    });
    media->setUserEnabled(PlaybackSettingsStore(sources.preferences).lockScreenPlaybackControl());

    OrviaMediaController *controller = media.get();
    QObject::connect(&sources.player, &BlocBase::stateChanged, controller,
        [controller, player, local = sources.playsOnThisComputer] {
            if (!player || (local && local()))
                return;
            const PlayerBlocState &state = player->state();
            detach(controller->render(state.isLoaded ? state.playback : PlaybackState()),
                u"media.render"_s);
        });
    QPointer<ConnectionBloc> connection(sources.connection);
    ConnectivitySource *connectivity = &sources.connectivity;
    applyConnectivity(*controller, connectivity->current(), connection);
    QObject::connect(connectivity, &ConnectivitySource::changed, controller,
        [controller, connection](const ConnectivityResults &results) {
            applyConnectivity(*controller, results, connection);
        });
    if (sources.connection)
        QObject::connect(sources.connection, &BlocBase::stateChanged, controller,
            [controller, connection, connectivity] {
                applyConnectivity(*controller, connectivity->current(), connection);
            });
    return media;
}

VolumeHardwareScope::VolumeHardwareScope(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    connect(&m_inputs.router, &UrlRouter::changed, this, &VolumeHardwareScope::syncHardwareOverlay);
    syncHardwareOverlay();
}

VolumeHardwareScope::~VolumeHardwareScope()
{
    m_inputs.controller.setToastCallback({});
    m_inputs.controller.dispose();
}

void VolumeHardwareScope::start()
{
    QPointer<ToastBloc> toasts(m_inputs.toasts);
    m_inputs.controller.setToastCallback([toasts](const QString &key) {
        if (toasts)
            toasts->showKey(key);
    });
    if (m_inputs.window) {
        m_keys = std::make_unique<WindowVolumeKeys>();
        m_keys->attach(m_inputs.window);
    }

    VolumeHardwareController::Amp ampSide = volumeKeysAmpSide(m_inputs.amp);
    detach(m_inputs.controller.start(m_keys.get(), std::move(ampSide)), u"volumeKeys.start"_s);
}

void VolumeHardwareScope::handleLifecycle(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::Resumed:
        m_inputs.controller.setAppForeground(true);
        detach(m_inputs.controller.syncAmpPlaybackHost(), u"volumeKeys.ampHost"_s);
        break;
    case AppLifecycleState::Paused:
    case AppLifecycleState::Detached:
        m_inputs.controller.setAppForeground(false);
        break;
    case AppLifecycleState::Inactive:
    case AppLifecycleState::Hidden:
        break;
    }
}

void VolumeHardwareScope::syncHardwareOverlay()
{
    const QString path = m_inputs.router.path();
    m_inputs.controller.setHardwareOverlaySuppressed(path == u"/player"_s || path == u"/remote"_s);
}

std::unique_ptr<MprisMediaControls> publishMediaControls(OrviaMediaController &controller,
    const QDBusConnection &bus, std::function<void()> raiseWindow, Clock *clock)
{
    auto controls = std::make_unique<MprisMediaControls>(
        controller, clock ? *clock : Clock::instance(), std::move(raiseWindow));
    if (!controls->registerOn(bus))
        return nullptr;
    controller.setPublisher(controls.get());
    return controls;
}

void raiseMainWindow(QWindow *window)
{
    if (!window)
        return;
    // The window system keeps the state a window was minimised from beside the minimised flag;
    // showNormal() would drop it and bring a maximised window back at its normal size.
    const Qt::WindowStates states = window->windowStates();
    if (states.testFlag(Qt::WindowMinimized))
        window->setWindowStates(states & ~Qt::WindowMinimized);
    if (!window->isVisible())
        window->setVisible(true);
    window->raise();
    window->requestActivate();
}

} // namespace orvia

#include "moc_volume_media_wiring.cpp"
