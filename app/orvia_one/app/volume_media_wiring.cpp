/*
 * Ties the streamer's state to two consumers, the volume keys and the desktop's media controls.
 * Each factory makes an adapter, builds its controller over it and then hands the adapter to the
 * controller as a QObject child. State flows in through stateChanged connections, and commands
 * flow back through the adapters as player events and calls. State holders are kept in QPointers
 * and checked before use, because a signal or key press may come after a holder is gone. The scope
 * object adds the app's side: route, foreground state, toasts and window keys, with start() called
 * separately from construction.
 */
#include "orvia_one/app/volume_media_wiring.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/playback_settings_store.h"
#include "orvia_one/app/app_lifecycle.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/media/mpris_media_controls.h"
#include "orvia_one/app_state/media/orvia_media_controller.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/app_state/volume/window_volume_keys.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/amp/volume_keys_amp_view.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/in_out_setting_use_cases.h"
#include "usecases/player_use_cases.h"

#include <QDBusConnection>
#include <QQuickWindow>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Whether the streamer's current output sits at a fixed pre-out level; none when its mode or
// output setting could not be read (or `inOut` is null).
QCoro::Task<std::optional<bool>> readPreOutFixed(InOutSettingUseCases *inOut)
{
    if (!inOut)
        co_return std::nullopt;
    QCoro::Task<std::optional<InOutModeData>> moding = inOut->fetchInOutMode();
    const std::optional<InOutModeData> mode = co_await std::move(moding);
    if (!mode)
        co_return std::nullopt;
    // The output setting is looked up by the mode just read, so the two reads must run one after
    // the other, and a failed first read ends the lookup.
    QCoro::Task<std::optional<LocalOutputSetting>> outputting
        = inOut->fetchOutputSetting(mode->outputMode);
    const std::optional<LocalOutputSetting> output = co_await std::move(outputting);
    if (!output)
        co_return std::nullopt;
    const std::optional<bool> fixed = output->isPreoutLevelOnOff;
    co_return fixed;
}

// Follows a state holder's changes; a holder that went gives nothing to follow.
QMetaObject::Connection changesOf(
    const QPointer<BlocBase> &source, QObject *context, std::function<void()> onChange)
{
    // The default Connection tests false, so a caller can tell that nothing was subscribed.
    if (!source)
        return QMetaObject::Connection();
    // With the context as receiver, Qt drops the connection when the context is destroyed, and the
    // callback cannot run after it.
    return QObject::connect(source, &BlocBase::stateChanged, context, std::move(onChange));
}

void applyConnectivity(OrviaMediaController &media, const ConnectivityResults &results,
    const QPointer<ConnectionBloc> &connection)
{
    // A null pointer, whether no holder was given or it has since been destroyed, counts as not
    // connected.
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
    // One matching entry is enough: Other together with Wifi gives true, Other alone gives false.
    return results.contains(ConnectivityResult::Wifi)
        || results.contains(ConnectivityResult::Ethernet);
}

// The in/out getter is copied and not called here, since it may still answer null at this point.
AppVolumeKeySources::AppVolumeKeySources(const VolumeMediaSources &sources)
    : m_connection(&sources.connection)
    , m_health(&sources.health)
    , m_player(&sources.player)
    , m_playerUseCases(&sources.playerUseCases)
    , m_inOut(sources.inOut)
{ }

AppVolumeKeySources::~AppVolumeKeySources() = default;

DeviceConnectionState AppVolumeKeySources::connectionState() const
{
    return m_connection ? m_connection->state() : DeviceConnectionState();
}

DeviceHealthStatus AppVolumeKeySources::healthStatus() const
{
    return m_health ? m_health->state().status : DeviceHealthStatus::Unknown;
}

// Without a player the view keeps its default values; otherwise the fields are copied out of the
// current state, so the result does not change with later states.
VolumeKeysPlayerView AppVolumeKeySources::player() const
{
    VolumeHardwareController::PlayerView view;
    if (!m_player)
        return view;
    const PlayerBlocState &state = m_player->state();
    view.loaded = state.isLoaded;
    view.volume = state.playback.volume;
    view.localVolume = state.localVolume;
    view.playType = state.playback.playType;
    return view;
}

QMetaObject::Connection AppVolumeKeySources::subscribeConnection(
    QObject *context, std::function<void()> onChange)
{
    return changesOf(m_connection.data(), context, std::move(onChange));
}

QMetaObject::Connection AppVolumeKeySources::subscribeHealth(
    QObject *context, std::function<void()> onChange)
{
    return changesOf(m_health.data(), context, std::move(onChange));
}

QMetaObject::Connection AppVolumeKeySources::subscribePlayer(
    QObject *context, std::function<void()> onChange)
{
    return changesOf(m_player.data(), context, std::move(onChange));
}

QCoro::Task<std::optional<PlayerVolumeMeta>> AppVolumeKeySources::fetchVolumeMeta()
{
    return m_playerUseCases->fetchVolumeMeta();
}

QCoro::Task<std::optional<bool>> AppVolumeKeySources::fetchPreoutBlocked()
{
    // The getter is asked again on each call, so settings built later are picked up. An empty
    // getter and a null answer both end as no value, which is distinct from a level known not to
    // be fixed.
    return readPreOutFixed(m_inOut ? m_inOut() : nullptr);
}

void AppVolumeKeySources::sendPlayerVolume(int value, std::optional<int> step)
{
    if (!m_player)
        return;
    std::optional<PlayerVolumeStep> direction;
    // Only the sign of the step is passed on: 5 becomes Up, -5 becomes Down, and 0 falls to Down
    // as well. Without a step the direction stays empty and the event carries just the target
    // value.
    if (step)
        direction = *step > 0 ? PlayerVolumeStep::Up : PlayerVolumeStep::Down;
    m_player->add(PlayerVolumeEvent{
        .value = value, .applyLocally = true, .sendToDevice = true, .step = direction});
}

void AppVolumeKeySources::showExternalVolume(int value)
{
    if (m_player)
        m_player->add(PlayerExternalVolumeEvent{.value = value});
}

std::unique_ptr<VolumeHardwareController> makeVolumeHardwareController(
    const VolumeMediaSources &sources)
{
    auto own = std::make_unique<AppVolumeKeySources>(sources);
    // One adapter serves as both watch and streamer. The controller is given references to it, so
    // it has to exist first and stay at the same heap address when its ownership moves below.
    auto controller = std::make_unique<VolumeHardwareController>(
        VolumeHardwareController::Inputs{.clock = sources.clock, .watch = *own, .streamer = *own});
    // A child of the controller: it lives as long as the controller reads it.
    own.release()->setParent(controller.get());
    return controller;
}

AppMediaCommands::AppMediaCommands(PlayerBloc &player, VolumeHardwareController &volume)
    : m_player(&player), m_volumeKeys(&volume)
{ }

AppMediaCommands::~AppMediaCommands() = default;

// The player is steered here by a toggle, so the state is checked first: a play request while
// already playing would otherwise pause. pause() has the opposite check for the same reason.
void AppMediaCommands::play(bool)
{
    if (m_player && !m_player->state().playback.isPlaying)
        m_player->blocToToggle();
}

void AppMediaCommands::pause(bool)
{
    if (m_player && m_player->state().playback.isPlaying)
        m_player->blocToToggle();
}

void AppMediaCommands::next(bool)
{
    if (m_player)
        m_player->blocToNext();
}

void AppMediaCommands::previous(bool)
{
    if (m_player)
        m_player->blocToPrev();
}

void AppMediaCommands::seek(int seconds)
{
    if (m_player)
        m_player->blocToSeek(seconds);
}

void AppMediaCommands::setVolume(double fraction)
{
    if (m_volumeKeys)
        m_volumeKeys->dragTo(fraction);
}

std::unique_ptr<OrviaMediaController> makeOrviaMediaController(
    const MediaControllerSources &sources)
{
    QPointer<PlayerBloc> player(&sources.player);
    auto commands = std::make_unique<AppMediaCommands>(sources.player, sources.volume);
    auto media = std::make_unique<OrviaMediaController>(commands.get());
    // A child of the controller: it lives as long as the controller steers through it.
    commands.release()->setParent(media.get());
    // The user's setting is read once, while the controller is being built, from a temporary store
    // over the preferences.
    media->setUserEnabled(PlaybackSettingsStore(sources.preferences).lockScreenPlaybackControl());

    OrviaMediaController *controller = media.get();
    QObject::connect(&sources.player, &BlocBase::stateChanged, controller,
        [controller, player, local = sources.playsOnThisComputer] {
            // The function is optional; when it is empty, playback counts as being on the streamer
            // and states are rendered.
            if (!player || (local && local()))
                return;
            const PlayerBlocState &state = player->state();
            // A player that is not loaded is rendered as a default PlaybackState, whatever its
            // playback field holds.
            detach(controller->render(state.isLoaded ? state.playback : PlaybackState()),
                u"media.render"_s);
        });
    QPointer<ConnectionBloc> connection(sources.connection);
    ConnectivitySource *connectivity = &sources.connectivity;
    // The signals connected below tell only of later changes, so the present connectivity has to
    // be applied once here.
    applyConnectivity(*controller, connectivity->current(), connection);
    QObject::connect(connectivity, &ConnectivitySource::changed, controller,
        [controller, connection](const ConnectivityResults &results) {
            applyConnectivity(*controller, results, connection);
        });
    // A streamer can connect or drop without any change in the network, so this change applies the
    // rule again with the connectivity read afresh. The source is held by plain pointer and must
    // outlive the controller.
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
    // The route already shown when the scope is made raises no change signal, so it is taken over
    // here.
    syncHardwareOverlay();
}

VolumeHardwareScope::~VolumeHardwareScope()
{
    // The callback goes first, so disposing the controller can no longer raise a toast through it.
    // m_keys is a member and is destroyed only after this body, so the key source handed to
    // start() still exists during dispose().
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
    // Without a window m_keys stays null, and the controller is started with a null key source.
    if (m_inputs.window) {
        m_keys = std::make_unique<WindowVolumeKeys>();
        m_keys->attach(m_inputs.window);
    }

    // The window keys stay owned by this scope and are lent as a plain pointer, while the
    // amplifier view is handed over for good.
    detach(m_inputs.controller.start(
               m_keys.get(), std::make_unique<RemoteAmpVolumeKeys>(m_inputs.amp)),
        u"volumeKeys.start"_s);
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
    // These states leave the foreground flag as it was: going from Resumed to Inactive keeps it
    // true, and going from Paused to Hidden keeps it false.
    case AppLifecycleState::Inactive:
    case AppLifecycleState::Hidden:
        break;
    }
}

void VolumeHardwareScope::syncHardwareOverlay()
{
    const QString path = m_inputs.router.path();
    // The paths are compared whole, so a longer path such as /player/x does not suppress the
    // overlay.
    m_inputs.controller.setHardwareOverlaySuppressed(path == u"/player"_s || path == u"/remote"_s);
}

std::unique_ptr<MprisMediaControls> publishMediaControls(OrviaMediaController &controller,
    const QDBusConnection &bus, std::function<void()> raiseWindow, Clock *clock)
{
    auto controls = std::make_unique<MprisMediaControls>(
        controller, clock ? *clock : Clock::instance(), std::move(raiseWindow));
    if (!controls->registerOn(bus))
        return nullptr;
    // The controls become the publisher only once registered; on failure they are destroyed and
    // the controller is left untouched. The controller gets a plain pointer, and ownership goes to
    // the caller.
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
    // Only the minimised bit is cleared: Maximized with Minimized becomes Maximized alone.
    if (states.testFlag(Qt::WindowMinimized))
        window->setWindowStates(states & ~Qt::WindowMinimized);
    // setVisible() keeps the window state set above, whereas show() would choose the platform's
    // default state.
    if (!window->isVisible())
        window->setVisible(true);
    window->raise();
    window->requestActivate();
}

} // namespace orvia

#include "moc_volume_media_wiring.cpp"
