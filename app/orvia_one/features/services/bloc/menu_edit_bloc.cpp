/*
 * Edits a copy of the streamer's menu in the state and writes it back as a whole. Calls become
 * events: toggles and saves carry a completer through which the handler answers the caller, while
 * a reorder gets no answer. Loading and saving wait for the streamer, so they test afterwards
 * whether they may still emit. The key order last read is kept beside the state and decides the
 * order a save sends.
 */
#include "orvia_one/features/services/bloc/menu_edit_bloc.h"

#include "core/logging.h"
#include "core/shell_layout_store.h"
#include "orvia_one/features/services/bloc/menu_edit_rules.h"
#include "usecases/device_menu_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The layout is read from the parameter, because the base class is built before m_inputs exists.
MenuEditBloc::MenuEditBloc(Inputs inputs, QObject *parent)
    : Bloc(MenuEditState{.minimizeBottomTabs = minimized(inputs)}, parent), m_inputs(inputs)
{
    on(&MenuEditBloc::onLoad);
    on(&MenuEditBloc::onToggle);
    on(&MenuEditBloc::onReorder);
    on(&MenuEditBloc::onSave);
    // Added last, when the handlers for all four events are registered.
    add(MenuEditLoadEvent{});
}

MenuEditBloc::~MenuEditBloc() = default;

bool MenuEditBloc::minimized(const Inputs &inputs)
{
    return inputs.preferences && ShellLayoutStore(*inputs.preferences).minimizeApp();
}

QCoro::Task<bool> MenuEditBloc::blocToToggle(QString key, bool shown)
{
    // The event gets a copy of this completer, and completing that copy finishes the future
    // returned here.
    Completer<bool> reply;
    add(MenuEditToggleEvent{.key = std::move(key), .shown = shown, .reply = reply});
    return reply.future();
}

void MenuEditBloc::blocToReorder(int from, int to)
{
    add(MenuEditReorderEvent{.from = from, .to = to});
}

QCoro::Task<bool> MenuEditBloc::blocToSave()
{
    Completer<bool> reply;
    add(MenuEditSaveEvent{.reply = reply});
    return reply.future();
}

QCoro::Task<> MenuEditBloc::onLoad(MenuEditLoadEvent, Emitter emitter)
{
    MenuEditState loading = state();
    loading.isLoading = true;
    emitter(loading);
    std::optional<QList<DeviceMenuItem>> menu;
    try {
        QCoro::Task<std::optional<QList<DeviceMenuItem>>> reading = m_inputs.menu.fetchMenu();
        menu = co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::w(u"[menuEdit] the streamer's menu could not be read"_s, Logging::describe(error));
    }
    if (emitter.isDone())
        co_return;
    // A failed read and an answer without a menu both end as an empty list, so the page leaves its
    // loading state either way.
    const QList<DeviceMenuItem> items = menu.value_or(QList<DeviceMenuItem>());
    m_loadedOrder = menu_edit::keysOf(items);
    MenuEditState loaded = state();
    loaded.isLoading = false;
    loaded.items = items;
    loaded.tabOrder = menu_edit::enabledMiddleMenus(items);
    loaded.minimizeBottomTabs = minimized(m_inputs);
    loaded.reordered = false;
    emitter(std::move(loaded));
}

void MenuEditBloc::onToggle(MenuEditToggleEvent event, Emitter emitter)
{
    const std::optional<QList<DeviceMenuItem>> items
        = menu_edit::toggled(state().items, event.key, event.shown);
    // The rules refused the change: the state stays as it was and the caller hears false.
    if (!items) {
        event.reply.safeComplete(false);
        return;
    }
    MenuEditState next = state();
    next.items = *items;
    // Derived again from the items, so the tabs match what is now shown.
    next.tabOrder = menu_edit::enabledMiddleMenus(*items);
    emitter(std::move(next));
    event.reply.safeComplete(true);
}

void MenuEditBloc::onReorder(MenuEditReorderEvent event, Emitter emitter)
{
    const std::optional<menu_edit::Reordered> moved
        = menu_edit::reordered(state().items, state().tabOrder, event.from, event.to);
    // A move the rules reject emits nothing and leaves `reordered` alone, so it does not affect
    // the order of a later save.
    if (!moved)
        return;
    MenuEditState next = state();
    next.items = moved->items;
    next.tabOrder = moved->tabOrder;
    next.reordered = true;
    emitter(std::move(next));
}

QCoro::Task<> MenuEditBloc::onSave(MenuEditSaveEvent event, Emitter emitter)
{
    MenuEditState saving = state();
    saving.isSaving = true;
    emitter(saving);
    // The edited order is sent only after a reorder, or when no order was ever read to return to.
    // With toggles alone the items are put back in the loaded order first.
    const QList<DeviceMenuItem> toSend = saving.reordered || m_loadedOrder.isEmpty()
        ? saving.items
        : menu_edit::inOrderOf(saving.items, m_loadedOrder);
    QCoro::Task<bool> sending = m_inputs.menu.setMenu(toSend);
    const bool saved = co_await std::move(sending);
    // The page is gone but the write has happened, so its real result still goes to the caller.
    if (emitter.isDone()) {
        event.reply.safeComplete(saved);
        co_return;
    }
    // The edits and the `reordered` mark stay, so saving again sends the same list.
    if (!saved) {
        MenuEditState failed = state();
        failed.isSaving = false;
        emitter(std::move(failed));
        event.reply.safeComplete(false);
        co_return;
    }
    std::optional<QList<DeviceMenuItem>> reread;
    try {
        QCoro::Task<std::optional<QList<DeviceMenuItem>>> reading = m_inputs.menu.fetchMenu(true);
        reread = co_await std::move(reading);
    } catch (const std::exception &error) {
        // The write itself succeeded, so a failed read is only logged and the save still answers
        // true.
        Logging::w(u"[menuEdit] the saved menu could not be read back"_s, Logging::describe(error));
    }
    if (emitter.isDone()) {
        event.reply.safeComplete(true);
        co_return;
    }
    MenuEditState done = state();
    done.isSaving = false;
    // Only a menu with entries replaces the edited one and becomes the new loaded order. Otherwise
    // the edits stay on screen and `reordered` keeps its value, so the next save still sends the
    // edited order.
    if (reread && !reread->isEmpty()) {
        m_loadedOrder = menu_edit::keysOf(*reread);
        done.items = *reread;
        done.tabOrder = menu_edit::enabledMiddleMenus(*reread);
        done.reordered = false;
    }
    emitter(std::move(done));
    event.reply.safeComplete(true);
}

} // namespace orvia

#include "moc_menu_edit_bloc.cpp"
