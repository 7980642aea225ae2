/*
 * Builds the controllers behind the CD root page and the player's CD queue, and wires them to the
 * session, the tab bar and the player. setInputs must come first: it announces a generation
 * change, which lets a page binding on `generation` call createCdRoot again. The root page gets
 * its own disc holder, while the queue tab works on one passed in; both controllers go through
 * follow() to track playback.
 */
#include "orvia_one/features/cd/bloc/cd_screens.h"

#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

CdScreens::CdScreens(QObject *parent) : QObject(parent)
{ }

CdScreens::~CdScreens() = default;

QHash<QString, UrlRouter::ScreenPage> CdScreens::screenPages()
{
    return {{u"CdRootScreen"_s,
        {u"qrc:/Orvia/Features/Cd/CdRootPage.qml"_s,
            {{u"cdScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

void CdScreens::setInputs(Inputs inputs)
{
    // Without this the replaced session would go on triggering generationChanged here.
    if (m_inputs.session)
        disconnect(m_inputs.session, nullptr, this, nullptr);
    m_inputs = std::move(inputs);
    if (m_inputs.session)
        connect(m_inputs.session, &DeviceSessionController::generationChanged, this,
            &CdScreens::generationChanged);
    // Emitted even when there is no session, so a page that got null before the inputs were set
    // can ask again.
    Q_EMIT generationChanged();
}

int CdScreens::generation() const
{
    return m_inputs.session ? m_inputs.session->generation() : 0;
}

CdViewController *CdScreens::createCdRoot(QObject *page, int generation)
{
    static_cast<void>(generation); // the caller's binding follows it
    if (!m_inputs.makeCdBloc || !page)
        return nullptr;
    // Ownership runs page, holder, bloc, controller. Replacing the page's holder therefore removes
    // the old bloc, its controller and its tab refresh together.
    QObject *holder = m_rootHolders.holderFor(page);
    CdBloc *bloc = m_inputs.makeCdBloc().release();
    bloc->setParent(holder);
    bloc->add(CdFetchEvent{});
    if (m_inputs.events && m_inputs.currentBranch) {
        // The holder follows a change of streamer itself, so only the tab's selection reads
        // the disc again here.
        new TabRefresh({.refreshTabIndex = ShellBranchIndex::Cd},
            {.events = *m_inputs.events,
                .currentBranch = m_inputs.currentBranch,
                .onTabRefreshNeeded =
                    [bloc](TabRefresh::Flags flags) {
                        if (!flags.fromDeviceChanged)
                            bloc->add(CdFetchEvent{});
                    }},
            holder);
    }
    return follow(new CdViewController({.bloc = *bloc,
                                           .showCurrentMark = m_inputs.currentPlayTrackShow,
                                           .clock = m_inputs.clock,
                                           .dialogs = m_inputs.dialogs},
        bloc));
}

CdViewController *CdScreens::createCdQueueTab(QObject *page, CdBloc *bloc)
{
    if (!bloc)
        return nullptr;
    // The bloc belongs to the caller, so this controller hangs from the page instead.
    return follow(new CdViewController(
        {.bloc = *bloc, .reloadOnTrackChange = true, .clock = m_inputs.clock}, page));
}

CdViewController *CdScreens::follow(CdViewController *controller) const
{
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    if (AbstractPlayerBloc *player = m_inputs.player) {
        // Set once by hand, because the signal reports later changes but not what is playing now.
        controller->setPlayback(player->state().playback);
        // With the controller as context, the connection ends when the controller is destroyed.
        connect(player, &AbstractPlayerBloc::playbackChanged, controller,
            [controller, player] { controller->setPlayback(player->state().playback); });
    }
    return controller;
}

} // namespace orvia

#include "moc_cd_screens.cpp"
