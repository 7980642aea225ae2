/*
 * Turns a tab selection into bloc state: blocToSelectTab() adds an event, and its handler emits
 * the state that `index` reads.
 */
#include "orvia_one/app_state/util/tab_index_bloc.h"

namespace orvia {

TabIndexBloc::TabIndexBloc(QObject *parent) : Bloc(TabIndexState{}, parent)
{
    on<TabIndexChanged>([](TabIndexChanged event, Emitter emitter) {
        emitter(TabIndexState{.index = event.index});
    });
}

TabIndexBloc::~TabIndexBloc() = default;

void TabIndexBloc::blocToSelectTab(int index)
{
    add(TabIndexChanged{.index = index});
}

} // namespace orvia

#include "moc_tab_index_bloc.cpp"
