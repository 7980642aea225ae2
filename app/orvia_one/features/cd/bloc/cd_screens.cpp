#include "orvia_one/features/cd/bloc/cd_screens.h"

#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"

namespace orvia {

CdScreens::CdScreens(QObject *parent) : QObject(parent)
{ }

CdScreens::~CdScreens() = default;

CdViewController *CdScreens::createCdRoot(QObject *page)
{
    if (!m_inputs.makeCdBloc)
        return nullptr;
    CdBloc *bloc = m_inputs.makeCdBloc().release();
    bloc->setParent(page);
    bloc->add(CdFetchEvent{});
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
    return follow(new CdViewController(
        {.bloc = *bloc, .reloadOnTrackChange = true, .clock = m_inputs.clock}, page));
}

CdViewController *CdScreens::follow(CdViewController *controller) const
{
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    if (PlayerBloc *player = m_inputs.player) {
        controller->setPlayback(player->state().playback);
        connect(player, &PlayerBloc::playbackChanged, controller,
            [controller, player] { controller->setPlayback(player->state().playback); });
    }
    return controller;
}

} // namespace orvia
