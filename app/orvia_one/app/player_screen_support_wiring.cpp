#include "orvia_one/app/player_screen_support_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/more_sheet_wiring.h"
#include "orvia_one/app/player_screen_queue_panes.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_artist_names.h"
#include "orvia_one/features/now_playing/bloc/playing_tab_controller.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_nav.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppPlayerScreenSupport::AppPlayerScreenSupport(Inputs inputs)
    : m_app(inputs.app)
    , m_moreSheet(inputs.moreSheet)
    , m_skipBackgroundRefresh(backgroundRefreshSkip(&m_app.root.deviceHealthBloc(),
          inputs.connectivity ? inputs.connectivity : &m_app.root.connectivity()))
    , m_suppression(m_app.suppression)
    , m_health(&m_app.root.deviceHealthBloc())
    , m_amp(&m_app.root.remoteAmpBloc())
    , m_kugou(&m_app.root.kugouAuthBloc())
    , m_router(&m_app.router)
{ }

AppPlayerScreenSupport::~AppPlayerScreenSupport() = default;

std::unique_ptr<PlayerQueuePanes> AppPlayerScreenSupport::makeQueuePanes()
{
    AppDependencies &root = m_app.root;
    return std::make_unique<PlayerScreenQueuePanes>(
        PlayerScreenQueuePanes::Inputs{.queue = root.createQueueBloc(),
            .videoQueue = root.createVideoQueueBloc(),
            .cd = root.createCdBloc(),
            .player = &root.playerBloc(),
            .clock = m_app.clock,
            .dialogs = m_app.dialogs,
            .toasts = m_app.toasts});
}

QCoro::Task<bool> AppPlayerScreenSupport::shouldSkipBackgroundRefresh()
{
    return m_skipBackgroundRefresh();
}

bool AppPlayerScreenSupport::deviceErrorCovers() const
{
    return isDeviceErrorCoveringUi(m_suppression, m_health);
}

DeviceConnection AppPlayerScreenSupport::connection() const
{
    return m_app.root.connection();
}

QCoro::Task<QHash<QString, QString>> AppPlayerScreenSupport::libraryArtistNames(QStringList ids)
{
    return orvia::libraryArtistNames(&m_app.root.musicRepository(), connection(), std::move(ids));
}

void AppPlayerScreenSupport::reloadAmp()
{
    if (m_amp)
        m_amp->blocToLoadAmp();
}

void AppPlayerScreenSupport::reportKugouPlayInfo()
{
    if (m_kugou)
        m_kugou->reportPlayInfoOpened();
}

ContentRepository *AppPlayerScreenSupport::contentRepositoryFor(const QString &source)
{
    return m_app.root.contentRepositoryFor(source);
}

void AppPlayerScreenSupport::openDetail(const ContentDetailRouteArgs &args)
{
    if (m_router) {
        detach(m_app.root.contentNavigator().navigateToDetail(
                   m_router->contextOf(-1), args.item, args.source),
            u"player.openDetail"_s);
    }
}

ContentMoreSheet *AppPlayerScreenSupport::moreSheet() const
{
    return m_moreSheet ? m_moreSheet->sheet.get() : nullptr;
}

} // namespace orvia
