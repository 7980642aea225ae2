#include "orvia_one/features/now_playing/bloc/player_tab_bloc.h"

namespace orvia {

PlayerTabBloc::PlayerTabBloc(int tab, QObject *parent) : QObject(parent), m_state{.tab = tab}
{ }

void PlayerTabBloc::pageChanged(int index)
{
    const PlayerTabState next{
        .tab = index, .scrollToCurrentToken = m_state.scrollToCurrentToken + (index == 1 ? 1 : 0)};
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged();
}

} // namespace orvia

#include "moc_player_tab_bloc.cpp"
