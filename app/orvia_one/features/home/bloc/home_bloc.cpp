/*
 * Keeps the stored minimise setting as bloc state: an AppMinimizedChangedEvent queues a reload
 * request, and its handler emits the setting read afresh from the layout store.
 */
#include "orvia_one/features/home/bloc/home_bloc.h"

#include "orvia_one/app_state/events/app_events.h"

#include <QPointer>

namespace orvia {

HomeBloc::HomeBloc(ShellLayoutStore layout, EventController &events, QObject *parent)
    : Bloc(HomeState{.minimizeHome = layout.minimizeHome()}, parent), m_layout(layout)
{
    on(&HomeBloc::onReload);
    m_minimized = events.subscribe<AppMinimizedChangedEvent>(
        this, [self = QPointer(this)](const AppMinimizedChangedEvent &) {
            if (self && !self->isClosed())
                self->add(HomeMinimizeReloadRequested{});
        });
}

HomeBloc::~HomeBloc() = default;

void HomeBloc::close()
{
    // Cancelled before the base closes, so that no further change event reaches a bloc that is
    // shutting down.
    m_minimized.cancel();
    Bloc::close();
}

void HomeBloc::onReload(HomeMinimizeReloadRequested, Emitter emitter)
{
    emitter(HomeState{.minimizeHome = m_layout.minimizeHome()});
}

} // namespace orvia

#include "moc_home_bloc.cpp"
