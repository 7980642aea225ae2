/*
 * Feeds the menu editor page from its bloc and carries the page's actions back to it. A state
 * change of the bloc leads to refresh, which rebuilds both row lists and then signals the page, so
 * edits reach the screen through the state and not directly from toggle or reorder. The longer
 * actions are coroutines on an object that can be deleted while they wait, so they look at a
 * guarded pointer after a wait before touching members again.
 */
#include "orvia_one/features/services/bloc/menu_edit_view.h"

#include "core/detach.h"
#include "orvia_one/features/services/bloc/menu_edit_bloc.h"
#include "orvia_one/features/services/bloc/menu_edit_rules.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QVariant MenuRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const MenuRow &row = rowAt(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case LabelKeyRole:
        return row.labelKey;
    case IconRole:
        return row.icon;
    case ShownRole:
        return row.shown;
    default:
        return {};
    }
}

QVariantMap MenuRowModel::rowData(int row) const
{
    // The row number comes straight from QML, so both ends are checked; a row outside the list
    // gives an empty map.
    if (row < 0 || row >= count())
        return {};
    const MenuRow &menu = rowAt(row);
    return {{u"icon"_s, menu.icon}, {u"labelKey"_s, menu.labelKey}};
}

QHash<int, QByteArray> MenuRowModel::roleNames() const
{
    return {{KeyRole, "key"}, {LabelKeyRole, "labelKey"}, {IconRole, "icon"}, {ShownRole, "shown"}};
}

// The key isn't compared, since it is what identifies a row. A new field of MenuRow that the page
// shows needs its own test here.
QList<int> MenuRowModel::changedRoles(const MenuRow &before, const MenuRow &after) const
{
    QList<int> roles;
    if (before.labelKey != after.labelKey)
        roles.append(LabelKeyRole);
    if (before.icon != after.icon)
        roles.append(IconRole);
    if (before.shown != after.shown)
        roles.append(ShownRole);
    return roles;
}

MenuEditViewController::MenuEditViewController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_orderRows(std::make_unique<MenuRowModel>())
    , m_chips(std::make_unique<MenuRowModel>())
{
    // The models belong to the unique_ptrs. Without this mark the QML engine could come to own and
    // delete a parentless object, and it would then be freed twice.
    QQmlEngine::setObjectOwnership(m_orderRows.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_chips.get(), QQmlEngine::CppOwnership);
    connect(m_inputs.bloc.get(), &BlocBase::stateChanged, this, &MenuEditViewController::refresh);
    // Fills the lists from the state the bloc already has, without waiting for its first change.
    refresh();
}

MenuEditViewController::~MenuEditViewController() = default;

bool MenuEditViewController::showOrder() const
{
    return !bloc().state().minimizeBottomTabs;
}

bool MenuEditViewController::canApply() const
{
    const MenuEditState &state = bloc().state();
    return !state.isSaving && !state.isLoading && !state.items.isEmpty();
}

QCoro::QmlTask MenuEditViewController::toggle(const QString &key, bool shown)
{
    return toggleNow(key, shown);
}

// Takes the key by value: the coroutine can outlive the caller's string, and a reference would
// dangle after the first wait.
QCoro::Task<> MenuEditViewController::toggleNow(QString key, bool shown)
{
    // Answered before the bloc is asked, so that a false result further down can be reported with
    // the other message.
    if (menu_edit::isLocked(key)) {
        toast(u"menu_edit_fail"_s);
        co_return;
    }
    QPointer self(this);
    QCoro::Task<bool> toggling = bloc().blocToToggle(key, shown);
    const bool done = co_await std::move(toggling);
    if (self && !done)
        toast(u"menu_edit_min_one"_s);
}

void MenuEditViewController::reorder(int from, int to)
{
    bloc().blocToReorder(from, to);
}

QCoro::QmlTask MenuEditViewController::apply()
{
    return applyNow();
}

QCoro::Task<> MenuEditViewController::applyNow()
{
    QPointer self(this);
    // Without a dialog service the save goes ahead unasked.
    if (m_inputs.dialogs) {
        QCoro::Task<std::optional<bool>> asking
            = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("menu_edit_title"),
                .message = qtTrId("menu_edit_restart"),
                .confirmText = qtTrId("confirm"),
                .cancelText = qtTrId("cancel")});
        const std::optional<bool> answer = co_await std::move(asking);
        // A dialog closed without an answer gives an empty optional, which also differs from true
        // and so counts as cancel.
        if (!self || answer != true)
            co_return;
    }
    // The write comes first and decides the rest: when it fails, neither the hub nor the page is
    // touched.
    QCoro::Task<bool> saving = bloc().blocToSave();
    const bool saved = co_await std::move(saving);
    if (!self || !saved)
        co_return;
    ServicesBloc *services = &m_inputs.services;
    // The outcome of the sync is ignored, so a failure reported there doesn't keep the page open.
    QCoro::Task<ResultValue<>> syncing = services->blocToSyncFromDevice(bloc().state().items);
    (void)co_await std::move(syncing);
    if (!self)
        co_return;
    if (m_inputs.refreshDeviceMenu) {
        try {
            QCoro::Task<> refreshing = m_inputs.refreshDeviceMenu();
            co_await std::move(refreshing);
        } catch (...) {
            // The streamer's menu was written; a failed read again leaves the hub as synced.
        }
    }
    // Reached after a failed read as well, so the page closes once the write has succeeded; the
    // page may also have gone during that read.
    if (self && m_inputs.router)
        m_inputs.router->pop();
}

void MenuEditViewController::refresh()
{
    const MenuEditState &state = bloc().state();
    // Rows are told apart by key: a menu the streamer lists twice shows once.
    QSet<QString> ordered;
    QList<MenuRow> order;
    // Order rows are marked shown without looking at the items. A tab order of A, B, A gives the
    // rows A, B, each at its first place.
    for (const QString &key : state.tabOrder) {
        if (ordered.contains(key))
            continue;
        ordered.insert(key);
        order.append({.key = key,
            .labelKey = menu_edit::menuLabel(key),
            .icon = menu_edit::menuIcon(key),
            .shown = true});
    }
    m_orderRows->show(order);
    QSet<QString> listed;
    QList<MenuRow> chips;
    for (const DeviceMenuItem &item : state.items) {
        const QString key = item.menu();
        // Items without a key are left out, as a row couldn't be told apart without one.
        if (key.isEmpty() || listed.contains(key))
            continue;
        listed.insert(key);
        chips.append({.key = key,
            .labelKey = menu_edit::menuLabel(key),
            .icon = menu_edit::menuIcon(key),
            .shown = item.status() == 1});
    }
    m_chips->show(chips);
    // Sent after both models are filled, so a page that reads showOrder or canApply again finds
    // matching rows.
    Q_EMIT changed();
}

void MenuEditViewController::toast(const QString &key)
{
    if (m_inputs.toasts)
        m_inputs.toasts->showKey(key);
}

} // namespace orvia

#include "moc_menu_edit_view.cpp"
