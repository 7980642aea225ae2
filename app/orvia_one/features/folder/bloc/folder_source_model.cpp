/*
 * Turns the folder tab's source rows into QML roles: data answers one role of one row, roleNames
 * gives the names delegates use, and changedRoles tells the keyed base which roles differ between
 * two versions of a row. A new role has to be added in all three, or delegates miss its value or
 * its updates.
 */
#include "orvia_one/features/folder/bloc/folder_source_model.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

FolderSourceModel::FolderSourceModel(QObject *parent) : KeyedListModel(parent)
{ }

QString FolderSourceModel::kindName(FolderSourceRow::Kind kind)
{
    // There is no default case, so a compiler can warn when a new kind is left out; a value
    // outside the enum gives an empty name.
    switch (kind) {
    case FolderSourceRow::Kind::Usb:
        return u"usb"_s;
    case FolderSourceRow::Kind::Network:
        return u"network"_s;
    case FolderSourceRow::Kind::Dlna:
        return u"dlna"_s;
    case FolderSourceRow::Kind::Share:
        return u"share"_s;
    }
    return {};
}

QVariant FolderSourceModel::data(const QModelIndex &index, int role) const
{
    // An invalid or out-of-range index gives an empty value, since rowAt needs a row that exists.
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const FolderSourceRow &row = rowAt(index.row());
    switch (role) {
    case KindRole:
        return kindName(row.kind);
    case LabelRole:
        return row.label;
    case DetailRole:
        return row.detail;
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderSourceModel::roleNames() const
{
    return {{KindRole, "kind"}, {LabelRole, "label"}, {DetailRole, "detail"}};
}

// The row's key has no role and is not compared here. Equal rows give an empty list.
QList<int> FolderSourceModel::changedRoles(
    const FolderSourceRow &before, const FolderSourceRow &after) const
{
    QList<int> roles;
    if (before.kind != after.kind)
        roles.append(KindRole);
    if (before.label != after.label)
        roles.append(LabelRole);
    if (before.detail != after.detail)
        roles.append(DetailRole);
    return roles;
}

} // namespace orvia

#include "moc_folder_source_model.cpp"
