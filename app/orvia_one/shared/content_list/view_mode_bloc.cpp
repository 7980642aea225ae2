/*
 * Two event handlers drive one flag: a toggle flips the shown mode and saves it, while a set only
 * shows the mode it is given.
 */
#include "orvia_one/shared/content_list/view_mode_bloc.h"

#include "core/detach.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ViewModeBloc::ViewModeBloc(bool listMode, std::optional<ListViewStore> store, QObject *parent)
    : Bloc(ViewModeState{.listMode = listMode}, parent), m_store(std::move(store))
{
    on(&ViewModeBloc::onToggle);
    on(&ViewModeBloc::onSet);
}

// The store is copied, not moved, because listMode() is read from it in the same argument list,
// whose evaluation order is unspecified.
ViewModeBloc::ViewModeBloc(ListViewStore store, QObject *parent)
    : ViewModeBloc(store.listMode(), store, parent)
{ }

void ViewModeBloc::blocToToggleViewMode()
{
    add(ViewModeToggleEvent{});
}

void ViewModeBloc::blocToSetViewMode(bool listMode)
{
    add(ViewModeSetEvent{.listMode = listMode});
}

void ViewModeBloc::onToggle(ViewModeToggleEvent, Emitter emitter)
{
    const bool next = !state().listMode;
    emitter(ViewModeState{.listMode = next});
    // Saving follows the emit, so the lists switch without waiting for the write.
    if (m_store)
        detach(m_store->setListMode(next), u"viewMode.save"_s);
}

void ViewModeBloc::onSet(ViewModeSetEvent event, Emitter emitter)
{
    if (event.listMode != state().listMode)
        emitter(ViewModeState{.listMode = event.listMode});
}

} // namespace orvia

#include "moc_view_mode_bloc.cpp"
