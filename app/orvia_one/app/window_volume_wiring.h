#pragma once

// What steers the player from outside the screens: the volume keys and the desktop's media
// controls, and the toasts of the player's refused commands.

#include "orvia_one/app/app_lifecycle.h"

#include <QCoroTask>
#include <QDBusConnection>

#include <functional>
#include <memory>
#include <optional>

class QQuickWindow;

namespace orvia {

class AppDependencies;
class Clock;
class MprisMediaControls;
class PlayerAwareGoRouter;
class ToastBloc;
class VolumeHardwareScope;

// Shows the refusals of the player's commands (from the mini player, the player tab, the
// keyboard and the media keys alike) on the toasts, takes the volume keys once the window has
// shown its first frame (over the amplifier's one state holder), and publishes the media
// controls on the bus it is given. The app object makes one as it starts; everything it is
// handed outlives it.
class WindowVolumeWiring
{
public:
    struct Inputs
    {
        AppDependencies &root;
        PlayerAwareGoRouter &router;
        ToastBloc &toasts;
        Clock *clock = nullptr;
        // The main window, raised by the media controls; null: none.
        QQuickWindow *window = nullptr;
        // Completes after the window's next frame; empty without a window.
        std::function<QCoro::Task<>()> frameWait;
        // Absent: no media controls.
        std::optional<QDBusConnection> mediaControlsBus;
    };

    explicit WindowVolumeWiring(Inputs inputs);
    ~WindowVolumeWiring();
    WindowVolumeWiring(const WindowVolumeWiring &) = delete;
    WindowVolumeWiring &operator=(const WindowVolumeWiring &) = delete;

    // The volume keys follow the window's lifecycle.
    void handleLifecycle(AppLifecycleState state);

private:
    std::unique_ptr<VolumeHardwareScope> m_volumeScope;
    std::unique_ptr<MprisMediaControls> m_mediaControls;
};

} // namespace orvia
