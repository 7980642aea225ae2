/*
 * Keeps the settings of the pane as one state value, which the constructor fills from the
 * preference stores. A handler copies that state with one field changed, emits the copy, then
 * awaits the write, so the pane shows the new value without waiting for storage. The cover size
 * and the three minimised layouts also publish an app event, and they do so after the write, so
 * that a listener which reads the preferences again finds the new value. The handlers take what
 * they need from the bloc before their first await, as the pane may close while a write is
 * running.
 */
#include "orvia_one/features/settings/bloc/app_setting_bloc.h"

#include "core/event_controller.h"
#include "core/playback_settings_store.h"
#include "core/shell_layout_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/media/orvia_media_controller.h"

namespace orvia {

AppSettingState AppSettingState::copyWith(const Patch &p) const
{
    // An empty optional means "keep", which is how an explicit false is told from a field not
    // given: {.minimizeApp = false} switches that one off and leaves the other six as they were,
    // and {} returns an equal copy.
    AppSettingState next = *this;
    if (p.musicCoverSize)
        next.musicCoverSize = *p.musicCoverSize;
    if (p.autoDeviceWake)
        next.autoDeviceWake = *p.autoDeviceWake;
    if (p.currentPlayTrackShow)
        next.currentPlayTrackShow = *p.currentPlayTrackShow;
    if (p.minimizeApp)
        next.minimizeApp = *p.minimizeApp;
    if (p.minimizeHome)
        next.minimizeHome = *p.minimizeHome;
    if (p.minimizeLibrary)
        next.minimizeLibrary = *p.minimizeLibrary;
    if (p.lockScreenPlaybackControl)
        next.lockScreenPlaybackControl = *p.lockScreenPlaybackControl;
    return next;
}

AppSettingState AppSettingBloc::readState(OrviaPreferences &preferences)
{
    const PlaybackSettingsStore playback(preferences);
    const ShellLayoutStore layout(preferences);
    // Designated initialisers must follow the order of declaration in AppSettingState. A field
    // left out here would silently open with its struct default instead of the saved value, so a
    // new setting needs a line here as well as in Patch and copyWith.
    return {.musicCoverSize = CoverGridStore(preferences).coverSize(),
        .autoDeviceWake = playback.autoDeviceWake(),
        .currentPlayTrackShow = playback.currentPlayTrackShow(),
        .minimizeApp = layout.minimizeApp(),
        .minimizeHome = layout.minimizeHome(),
        .minimizeLibrary = layout.minimizeLibrary(),
        .lockScreenPlaybackControl = playback.lockScreenPlaybackControl()};
}

// The base class is built before m_inputs, so the first state has to be read through the
// parameter.
AppSettingBloc::AppSettingBloc(Inputs inputs, QObject *parent)
    : Bloc(readState(inputs.preferences), parent), m_inputs(inputs)
{
    on(&AppSettingBloc::onCoverSize);
    on(&AppSettingBloc::onAutoWake);
    on(&AppSettingBloc::onPlayTrackShow);
    on(&AppSettingBloc::onMinimizeApp);
    on(&AppSettingBloc::onMinimizeHome);
    on(&AppSettingBloc::onMinimizeLibrary);
    on(&AppSettingBloc::onLockScreen);
}

AppSettingBloc::~AppSettingBloc() = default;

QCoro::Task<> AppSettingBloc::onCoverSize(AppSettingMusicCoverSizeChanged event, Emitter emitter)
{
    emitter(state().copyWith({.musicCoverSize = event.size}));
    const CoverGridStore store(m_inputs.preferences);
    // Taken into a local before the first await: m_inputs goes with the bloc, the coroutine's own
    // locals do not.
    EventController *events = &m_inputs.events;
    co_await store.setCoverSize(event.size);
    // Without a column count the saved one stays as it is, so going to large covers and back finds
    // it again. Both writes end before the event, so the grids never hear of a new size with the
    // old columns still stored.
    if (event.smallColumns)
        co_await store.setSmallColumns(*event.smallColumns);
    // The bus is the app's: the grids hear of it also when the pane has gone meanwhile.
    events->publish(MusicCoverSizeChangedEvent{});
}

QCoro::Task<> AppSettingBloc::onAutoWake(AppSettingAutoDeviceWakeToggled, Emitter emitter)
{
    // Worked out before the emit, because state() is the new state afterwards and negating it
    // again would store the old value.
    const bool next = !state().autoDeviceWake;
    emitter(state().copyWith({.autoDeviceWake = next}));
    const PlaybackSettingsStore store(m_inputs.preferences);
    co_await store.setAutoDeviceWake(next);
}

QCoro::Task<> AppSettingBloc::onPlayTrackShow(
    AppSettingCurrentPlayTrackShowToggled, Emitter emitter)
{
    const bool next = !state().currentPlayTrackShow;
    emitter(state().copyWith({.currentPlayTrackShow = next}));
    const PlaybackSettingsStore store(m_inputs.preferences);
    co_await store.setCurrentPlayTrackShow(next);
}

QCoro::Task<> AppSettingBloc::announceLayout(QCoro::Task<bool> written, EventController *events)
{
    // Static and fed by arguments alone, so it can finish after the bloc is gone. The bool from
    // the write is dropped: the event goes out whichever it is.
    co_await std::move(written);
    events->publish(AppMinimizedChangedEvent{});
}

QCoro::Task<> AppSettingBloc::onMinimizeApp(AppSettingMinimizeAppToggled, Emitter emitter)
{
    const bool next = !state().minimizeApp;
    emitter(state().copyWith({.minimizeApp = next}));
    QCoro::Task<bool> written = ShellLayoutStore(m_inputs.preferences).setMinimizeApp(next);
    co_await announceLayout(std::move(written), &m_inputs.events);
}

QCoro::Task<> AppSettingBloc::onMinimizeHome(AppSettingMinimizeHomeToggled, Emitter emitter)
{
    const bool next = !state().minimizeHome;
    emitter(state().copyWith({.minimizeHome = next}));
    QCoro::Task<bool> written = ShellLayoutStore(m_inputs.preferences).setMinimizeHome(next);
    co_await announceLayout(std::move(written), &m_inputs.events);
}

QCoro::Task<> AppSettingBloc::onMinimizeLibrary(AppSettingMinimizeLibraryToggled, Emitter emitter)
{
    const bool next = !state().minimizeLibrary;
    emitter(state().copyWith({.minimizeLibrary = next}));
    QCoro::Task<bool> written = ShellLayoutStore(m_inputs.preferences).setMinimizeLibrary(next);
    co_await announceLayout(std::move(written), &m_inputs.events);
}

QCoro::Task<> AppSettingBloc::onLockScreen(
    AppSettingLockScreenPlaybackControlToggled, Emitter emitter)
{
    const bool next = !state().lockScreenPlaybackControl;
    emitter(state().copyWith({.lockScreenPlaybackControl = next}));
    // Switched ahead of the write, so the media controls follow at once and m_inputs is not read
    // after the await.
    if (m_inputs.mediaController)
        m_inputs.mediaController->setUserEnabled(next);
    const PlaybackSettingsStore store(m_inputs.preferences);
    co_await store.setLockScreenPlaybackControl(next);
}

} // namespace orvia

#include "moc_app_setting_bloc.cpp"
