/*
 * Answers a view's questions about the SMB host rows and names the roles that differ between two
 * versions of a row. The rows themselves are kept by KeyedListModel, which show() feeds.
 */
#include "orvia_one/features/folder/bloc/smb_host_model.h"

namespace orvia {

SmbHostModel::SmbHostModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant SmbHostModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const SmbHostRow &row = rowAt(index.row());
    switch (role) {
    case NameRole:
        return row.displayName;
    case AddressRole:
        return row.host.ip;
    case SavedRole:
        return row.saved;
    default:
        return {};
    }
}

QHash<int, QByteArray> SmbHostModel::roleNames() const
{
    return {{NameRole, "name"}, {AddressRole, "address"}, {SavedRole, "saved"}};
}

// The address is not compared: keyOf() returns it, so both versions of a row carry the same one.
QList<int> SmbHostModel::changedRoles(const SmbHostRow &before, const SmbHostRow &after) const
{
    QList<int> roles;
    if (before.displayName != after.displayName)
        roles.append(NameRole);
    if (before.saved != after.saved)
        roles.append(SavedRole);
    return roles;
}

} // namespace orvia

#include "moc_smb_host_model.cpp"
