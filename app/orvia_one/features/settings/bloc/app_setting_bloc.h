#pragma once

#include "core/bloc.h"
#include "core/cover_grid_store.h"

#include <QObject>

#include <optional>

namespace orvia {

class EventController;
class OrviaMediaController;
class OrviaPreferences;

struct AppSettingState
{
    MusicCoverSize musicCoverSize = MusicCoverSize::Large;
    bool autoDeviceWake = false;
    bool currentPlayTrackShow = true;
    bool minimizeApp = false;
    bool minimizeHome = false;
    bool minimizeLibrary = false;
    bool lockScreenPlaybackControl = true;

    struct Patch
    {
        std::optional<MusicCoverSize> musicCoverSize = {};
        std::optional<bool> autoDeviceWake = {};
        std::optional<bool> currentPlayTrackShow = {};
        std::optional<bool> minimizeApp = {};
        std::optional<bool> minimizeHome = {};
        std::optional<bool> minimizeLibrary = {};
        std::optional<bool> lockScreenPlaybackControl = {};
    };

    [[nodiscard]] AppSettingState copyWith(const Patch &p) const;

    friend bool operator==(const AppSettingState &, const AppSettingState &) = default;
};

// `smallColumns` is present only for the small size.
struct AppSettingMusicCoverSizeChanged
{
    MusicCoverSize size = MusicCoverSize::Large;
    std::optional<int> smallColumns = {};
};
struct AppSettingAutoDeviceWakeToggled
{
};
struct AppSettingCurrentPlayTrackShowToggled
{
};
struct AppSettingMinimizeAppToggled
{
};
struct AppSettingMinimizeHomeToggled
{
};
struct AppSettingMinimizeLibraryToggled
{
};
struct AppSettingLockScreenPlaybackControlToggled
{
};

// The app's own settings, read from the preferences when made and written at each change:
// a toggle emits its new value, then stores it; the minimised layouts then tell the shell and
// the screens (AppMinimizedChangedEvent), the system media controls switch with their
// preference, and a new cover size tells the grids (MusicCoverSizeChangedEvent). Lives with
// its pane.
class AppSettingBloc : public ORVIA_BLOC(AppSettingState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Both must outlive the holder.
        OrviaPreferences &preferences;
        EventController &events;
        // Null: only the preference changes.
        OrviaMediaController *mediaController = nullptr;
    };

    explicit AppSettingBloc(Inputs inputs, QObject *parent = nullptr);
    ~AppSettingBloc() override;

    // The state the pane opens with, from the preferences.
    [[nodiscard]] static AppSettingState readState(OrviaPreferences &preferences);

private:
    Q_DISABLE_COPY_MOVE(AppSettingBloc)

    // Awaits the write, then tells the app the layouts changed.
    static QCoro::Task<> announceLayout(QCoro::Task<bool> written, EventController *events);
    QCoro::Task<> onCoverSize(AppSettingMusicCoverSizeChanged event, Emitter emitter);
    QCoro::Task<> onAutoWake(AppSettingAutoDeviceWakeToggled event, Emitter emitter);
    QCoro::Task<> onPlayTrackShow(AppSettingCurrentPlayTrackShowToggled event, Emitter emitter);
    QCoro::Task<> onMinimizeApp(AppSettingMinimizeAppToggled event, Emitter emitter);
    QCoro::Task<> onMinimizeHome(AppSettingMinimizeHomeToggled event, Emitter emitter);
    QCoro::Task<> onMinimizeLibrary(AppSettingMinimizeLibraryToggled event, Emitter emitter);
    QCoro::Task<> onLockScreen(AppSettingLockScreenPlaybackControlToggled event, Emitter emitter);

    Inputs m_inputs;
};

} // namespace orvia
