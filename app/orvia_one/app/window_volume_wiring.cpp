#include "orvia_one/app/window_volume_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/volume_media_wiring.h"
#include "orvia_one/app_state/media/mpris_media_controls.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The volume keys are taken once the window has shown its first frame.
QCoro::Task<> startAfterFrame(
    QPointer<VolumeHardwareScope> scope, std::function<QCoro::Task<>()> frameWait)
{
    co_await frameWait();
    if (scope)
        scope->start();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

WindowVolumeWiring::WindowVolumeWiring(Inputs inputs)
{
    AppDependencies *root = &inputs.root;
    showPlayerRefusals(root->playerBloc(), inputs.toasts);
    m_volumeScope = std::make_unique<VolumeHardwareScope>(
        VolumeHardwareScope::Inputs{.controller = root->volumeHardware(),
            .router = inputs.router,
            .amp = root->remoteAmpBloc(),
            .toasts = &inputs.toasts,
            .window = inputs.window});
    if (inputs.frameWait)
        detach(startAfterFrame(m_volumeScope.get(), inputs.frameWait), u"volumeKeys.start"_s);
    if (inputs.mediaControlsBus) {
        std::function<void()> raise;
        if (inputs.window)
            raise = [window = QPointer<QQuickWindow>(inputs.window)] { raiseMainWindow(window); };
        m_mediaControls = publishMediaControls(
            root->mediaController(), *inputs.mediaControlsBus, std::move(raise), inputs.clock);
    }
}

WindowVolumeWiring::~WindowVolumeWiring() = default;

void WindowVolumeWiring::handleLifecycle(AppLifecycleState state)
{
    m_volumeScope->handleLifecycle(state);
}

} // namespace orvia
