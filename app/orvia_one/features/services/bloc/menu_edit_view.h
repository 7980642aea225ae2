#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <memory>

namespace orvia {

class DialogService;
class MenuEditBloc;
class ServicesBloc;
class ToastBloc;
class UrlRouter;

// One menu of the editor's lists, told apart by its key.
struct MenuRow
{
    QString key;
    QString labelKey;
    QString icon;
    bool shown = false;

    friend bool operator==(const MenuRow &, const MenuRow &) = default;
};

class MenuRowModel : public ORVIA_KEYED_LIST_MODEL(MenuRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the menu editor")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelKeyRole, IconRole, ShownRole };

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void show(const QList<MenuRow> &rows) { setRows(rows); }
    // Row `row`'s icon and labelKey, for the dragged row drawn apart from the list.
    Q_INVOKABLE QVariantMap rowData(int row) const;

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const MenuRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const MenuRow &before, const MenuRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The page "/setting/display/menu_edit" (screen "MenuEditScreen"): the order list of the shown
// middle tabs (not in the minimised layout, whose side navigation has no order) and the grid of
// every menu with its shown mark. "apply" asks first, writes the menu, hands the written list
// to the services hub, has the streamer's menu read again and closes the page; a failed write
// keeps the page and its edits. Made per page; its state holder goes with it.
class MenuEditViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the services screens")

    Q_PROPERTY(orvia::MenuRowModel *orderRows READ orderRows CONSTANT)
    Q_PROPERTY(orvia::MenuRowModel *chips READ chips CONSTANT)
    Q_PROPERTY(bool showOrder READ showOrder NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)

public:
    struct Inputs
    {
        std::unique_ptr<MenuEditBloc> bloc;
        // Must outlive the page.
        ServicesBloc &services;
        // Each may be null.
        ToastBloc *toasts = nullptr;
        DialogService *dialogs = nullptr;
        UrlRouter *router = nullptr;
        // The notification coordinator's forced menu read; empty: none.
        std::function<QCoro::Task<>()> refreshDeviceMenu = {};
    };

    explicit MenuEditViewController(Inputs inputs, QObject *parent = nullptr);
    ~MenuEditViewController() override;

    [[nodiscard]] MenuRowModel *orderRows() const { return m_orderRows.get(); }
    [[nodiscard]] MenuRowModel *chips() const { return m_chips.get(); }
    [[nodiscard]] bool showOrder() const;
    [[nodiscard]] bool canApply() const;
    [[nodiscard]] MenuEditBloc &bloc() const { return *m_inputs.bloc; }

    // A locked menu says "menu_edit_fail"; hiding the last shown service "menu_edit_min_one".
    Q_INVOKABLE QCoro::QmlTask toggle(const QString &key, bool shown);
    Q_INVOKABLE void reorder(int from, int to);
    Q_INVOKABLE QCoro::QmlTask apply();
    [[nodiscard]] QCoro::Task<> applyNow();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(MenuEditViewController)

    void refresh();
    QCoro::Task<> toggleNow(QString key, bool shown);
    void toast(const QString &key);

    Inputs m_inputs;
    std::unique_ptr<MenuRowModel> m_orderRows;
    std::unique_ptr<MenuRowModel> m_chips;
};

} // namespace orvia
