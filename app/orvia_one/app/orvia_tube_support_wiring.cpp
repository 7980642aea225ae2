/*
 * Answers the video pages' questions about the member, the device, the language and the playlist
 * view from the root's objects, and carries out their requests to switch the view, check a channel
 * or close the screen. Answers are read afresh on each call, so a new sign-in or setting shows at
 * the next question. The account, view mode and router are tested before use, as they may be gone
 * by then.
 */
#include "orvia_one/app/orvia_tube_support_wiring.h"

#include "core/detach.h"
#include "core/orvia_preferences.h"
#include "models/list_view_store.h"
#include "models/orvia_user.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/music_play_type_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppZiruzIruzSupport::AppZiruzIruzSupport(const Inputs &inputs)
    : m_root(inputs.root)
    , m_auth(&inputs.root.authBloc())
    , m_playType(&inputs.root.musicPlayTypeUseCases())
    , m_preferences(&inputs.root.preferences())
    , m_viewMode(&inputs.root.viewModeBloc())
    , m_tube(&inputs.root.tubeSource())
    , m_busy(&inputs.root.busyController())
    , m_toasts(inputs.toasts)
    , m_router(inputs.router)
{ }

AppZiruzIruzSupport::~AppZiruzIruzSupport() = default;

std::optional<std::pair<QString, QString>> AppZiruzIruzSupport::member() const
{
    const std::optional<OrviaUser> user = m_auth ? m_auth->currentUser() : std::nullopt;
    if (!user)
        return std::nullopt;
    // A user can only come from a living account holder, so m_auth needs no second test here. The
    // access token goes first and the member id second; both are strings, so a swap would still
    // compile.
    return std::pair{user->accessToken, m_auth->memberId()};
}

DeviceConnection AppZiruzIruzSupport::device() const
{
    return m_root.connection();
}

int AppZiruzIruzSupport::playType() const
{
    return m_playType ? m_playType->currentType() : ZiruzIruzYoutubeBloc::DefaultPlayType;
}

QLocale AppZiruzIruzSupport::locale() const
{
    return QLocale(m_preferences->getAppLanguage());
}

bool AppZiruzIruzSupport::isListMode() const
{
    return ListViewStore(*m_preferences).listMode();
}

void AppZiruzIruzSupport::setListMode(bool listMode)
{
    const ListViewStore store(*m_preferences);
    // The preference is written only on a change, and the write runs detached, so the caller does
    // not wait for it. With list mode already on, a request for true writes nothing but still
    // reaches the view mode below.
    if (store.listMode() != listMode)
        detach(store.setListMode(listMode), u"ziruzIruz.viewType"_s);
    if (m_viewMode)
        m_viewMode->blocToSetViewMode(listMode);
}

QCoro::Task<bool> AppZiruzIruzSupport::channelAvailable(QString channelId)
{
    return ensureZiruzIruzChannelAvailable(m_tube, m_busy, m_toasts, std::move(channelId));
}

void AppZiruzIruzSupport::closeScreen()
{
    if (m_router && m_router->canPop())
        m_router->pop();
}

} // namespace orvia
