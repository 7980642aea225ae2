/*
 * Gives QML a single text per found server, its name, and tells the rows apart by the key that
 * dlnaDeviceKey() makes.
 */
#include "orvia_one/features/folder/bloc/dlna_server_model.h"

#include "orvia_one/features/folder/bloc/dlna_bloc.h"

namespace orvia {

DlnaServerModel::DlnaServerModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant DlnaServerModel::data(const QModelIndex &index, int role) const
{
    // A bad index and a role other than the name both give an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != NameRole)
        return {};
    return rowAt(index.row()).name;
}

QHash<int, QByteArray> DlnaServerModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{NameRole, "name"}};
    return names;
}

QString DlnaServerModel::keyOf(const DlnaDevice &row) const
{
    return dlnaDeviceKey(row);
}

QList<int> DlnaServerModel::changedRoles(const DlnaDevice &before, const DlnaDevice &after) const
{
    // Differences in other device fields report no role, since data() hands out the name alone.
    return before.name != after.name ? QList<int>{NameRole} : QList<int>{};
}

} // namespace orvia

#include "moc_dlna_server_model.cpp"
