/*
 * Serves favourite folders to QML as list rows. Whole lists come in through show, the shared keyed
 * list base holds them, and this code turns a row and a role into a value and names the roles that
 * differ between two states of one row.
 */
#include "orvia_one/shared/folder/favorite_folder_model.h"

namespace orvia {

FavoriteFolderModel::FavoriteFolderModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant FavoriteFolderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const FavoriteFolderRow &row = rowAt(index.row());
    switch (role) {
    case PathRole:
        return row.path;
    case LabelRole:
        return row.label;
    case DetailRole:
        return row.detail;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> FavoriteFolderModel::roleNames() const
{
    return {{PathRole, "path"}, {LabelRole, "label"}, {DetailRole, "detail"},
        {SelectedRole, "selected"}};
}

QList<int> FavoriteFolderModel::changedRoles(
    const FavoriteFolderRow &before, const FavoriteFolderRow &after) const
{
    QList<int> roles;
    // The path is not compared: it is the row's key, so a row with another path is another row,
    // not a changed one.
    if (before.label != after.label)
        roles.append(LabelRole);
    if (before.detail != after.detail)
        roles.append(DetailRole);
    if (before.selected != after.selected)
        roles.append(SelectedRole);
    return roles;
}

} // namespace orvia

#include "moc_favorite_folder_model.cpp"
