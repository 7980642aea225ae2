#pragma once

#include "core/bloc.h"
#include "core/event_controller.h"
#include "core/shell_layout_store.h"

namespace orvia {

struct HomeState
{
    bool minimizeHome = false;

    friend bool operator==(const HomeState &, const HomeState &) = default;
};

struct HomeMinimizeReloadRequested
{
};

// The home page's layout: whether it is minimised to its two feed tabs ("settings.minimizeHome").
// The settings announce a change with AppMinimizedChangedEvent; the setting is read again then.
class HomeBloc : public ORVIA_BLOC(HomeState)
{
    Q_OBJECT

public:
    // `events` must outlive the holder.
    HomeBloc(ShellLayoutStore layout, EventController &events, QObject *parent = nullptr);
    ~HomeBloc() override;

    void close() override;

private:
    Q_DISABLE_COPY_MOVE(HomeBloc)

    void onReload(HomeMinimizeReloadRequested event, Emitter emitter);

    ShellLayoutStore m_layout;
    EventSubscription m_minimized;
};

} // namespace orvia
