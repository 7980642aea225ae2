/*
 * Serves the device search's cards to QML by role and names the roles in which two versions of a
 * card differ. The keyed base class holds the rows; the code here only reads them.
 */
#include "orvia_one/features/device_search/bloc/device_card_list_model.h"

namespace orvia {

QVariant DeviceCardListModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index that is out of range, has a parent or belongs to another model before
    // rowAt runs; the view then gets an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DeviceCard &card = rowAt(index.row());
    switch (role) {
    case TitleRole:
        return card.title;
    case LinesRole:
        return card.lines;
    case SelectedRole:
        return card.selected;
    case DeviceTypeRole:
        return card.deviceType;
    default:
        return {};
    }
}

QHash<int, QByteArray> DeviceCardListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{TitleRole, "title"}, {LinesRole, "lines"},
        {SelectedRole, "selected"}, {DeviceTypeRole, "deviceType"}};
    return names;
}

QList<int> DeviceCardListModel::changedRoles(
    const DeviceCard &before, const DeviceCard &after) const
{
    // A card that differs only in `selected` yields just SelectedRole.
    QList<int> roles;
    if (before.title != after.title)
        roles.append(TitleRole);
    if (before.lines != after.lines)
        roles.append(LinesRole);
    if (before.selected != after.selected)
        roles.append(SelectedRole);
    if (before.deviceType != after.deviceType)
        roles.append(DeviceTypeRole);
    return roles;
}

} // namespace orvia

#include "moc_device_card_list_model.cpp"
