/*
 * A keyed list model of music services for QML. A caller passes a whole new list to show, and the
 * base class uses the row's key and the list of changed roles supplied here to update the rows it
 * has.
 */
#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One service of the hub's lists, told apart by its name.
struct ServiceRow
{
    // Must be unique within a list, as it serves as the row's key.
    QString name;
    QString labelKey;
    QString badge;
    // The member's show-or-hide choice (the manage screen's switch).
    bool shown = true;

    friend bool operator==(const ServiceRow &, const ServiceRow &) = default;
};

class ServiceRowModel : public ORVIA_KEYED_LIST_MODEL(ServiceRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the services screens")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Starts above Qt::UserRole to stay clear of Qt's built-in roles.
    enum Role { NameRole = Qt::UserRole + 1, LabelKeyRole, BadgeRole, ShownRole };

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void show(const QList<ServiceRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const ServiceRow &row) const override { return row.name; }
    [[nodiscard]] QList<int> changedRoles(
        const ServiceRow &before, const ServiceRow &after) const override;
    // Turns the base class's hook into the signal that bindings on count listen to.
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
