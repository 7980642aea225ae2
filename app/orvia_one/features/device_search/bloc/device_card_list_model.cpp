#include "orvia_one/features/device_search/bloc/device_card_list_model.h"

#include <QSet>

namespace orvia {

int DeviceCardListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DeviceCardListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DeviceCard &card = m_items.at(index.row());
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
    static const QHash<int, QByteArray> names{{TitleRole, "title"},
                                              {LinesRole, "lines"},
                                              {SelectedRole, "selected"},
                                              {DeviceTypeRole, "deviceType"}};
    return names;
}

void DeviceCardListModel::setItems(const QList<DeviceCard> &items)
{
    const int before = count();
    removeMissing(items);
    for (int row = 0; row < items.size(); ++row)
        placeAt(row, items.at(row));
    if (count() != before)
        Q_EMIT countChanged();
}

void DeviceCardListModel::removeMissing(const QList<DeviceCard> &items)
{
    QSet<QString> kept;
    for (const DeviceCard &item : items)
        kept.insert(item.id);
    for (int row = count() - 1; row >= 0; --row) {
        if (kept.contains(m_items.at(row).id))
            continue;
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
    }
}

// Rows above `row` already match the new list: the card is moved up from below, or inserted,
// and then updated in place.
void DeviceCardListModel::placeAt(int row, const DeviceCard &item)
{
    int from = row;
    while (from < count() && m_items.at(from).id != item.id)
        ++from;
    if (from == count()) {
        beginInsertRows({}, row, row);
        m_items.insert(row, item);
        endInsertRows();
        return;
    }
    if (from != row) {
        beginMoveRows({}, from, from, {}, row);
        m_items.move(from, row);
        endMoveRows();
    }
    DeviceCard &card = m_items[row];
    QList<int> roles;
    if (card.title != item.title)
        roles.append(TitleRole);
    if (card.lines != item.lines)
        roles.append(LinesRole);
    if (card.selected != item.selected)
        roles.append(SelectedRole);
    if (card.deviceType != item.deviceType)
        roles.append(DeviceTypeRole);
    card = item;
    if (!roles.isEmpty())
        Q_EMIT dataChanged(index(row), index(row), roles);
}

} // namespace orvia

#include "moc_device_card_list_model.cpp"
