/*
 * Translates between service rows and the numbered roles QML delegates bind to: one way for
 * reading a cell, the other for naming which cells an update touched.
 */
#include "orvia_one/features/services/bloc/service_row_model.h"

namespace orvia {

QVariant ServiceRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const ServiceRow &row = rowAt(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case LabelKeyRole:
        return row.labelKey;
    case BadgeRole:
        return row.badge;
    case ShownRole:
        return row.shown;
    default:
        return {};
    }
}

// Delegates bind to these exact strings, so renaming one breaks the QML that uses it.
QHash<int, QByteArray> ServiceRowModel::roleNames() const
{
    return {
        {NameRole, "name"}, {LabelKeyRole, "labelKey"}, {BadgeRole, "badge"}, {ShownRole, "shown"}};
}

// The name is left out because it identifies the row.
QList<int> ServiceRowModel::changedRoles(const ServiceRow &before, const ServiceRow &after) const
{
    QList<int> roles;
    if (before.labelKey != after.labelKey)
        roles.append(LabelKeyRole);
    if (before.badge != after.badge)
        roles.append(BadgeRole);
    if (before.shown != after.shown)
        roles.append(ShownRole);
    return roles;
}

} // namespace orvia

#include "moc_service_row_model.cpp"
