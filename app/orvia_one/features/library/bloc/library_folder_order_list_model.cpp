/*
 * Turns the folders of the order screen into rows with string keys. setFolders builds the full
 * list and passes it to setRows of the keyed base model, and views read it back through data and
 * the role names.
 */
#include "orvia_one/features/library/bloc/library_folder_order_list_model.h"

#include "sources/library_folder/library_folder.h"

#include <QHash>

namespace orvia {

void LibraryFolderOrderListModel::setFolders(const QList<LibraryFolder> &folders)
{
    QList<LibraryFolderOrderRow> rows;
    QHash<qint64, int> seen;
    for (const LibraryFolder &folder : folders) {
        QString key = QString::number(folder.id);
        // The count is read before it is raised: the first folder with id 7 keeps "7", the second
        // gets "7#1", the third "7#2".
        if (const int repeats = seen[folder.id]++; repeats > 0)
            key += u'#' + QString::number(repeats);
        rows.append({.key = std::move(key), .name = folder.name});
    }
    setRows(rows);
}

QVariant LibraryFolderOrderListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LibraryFolderOrderRow &row = rowAt(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case NameRole:
        return row.name;
    default:
        return {};
    }
}

QHash<int, QByteArray> LibraryFolderOrderListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{KeyRole, "key"}, {NameRole, "name"}};
    return names;
}

LibraryFolderOrderRow LibraryFolderOrderListModel::rowData(int row) const
{
    // A row outside the list gives a row with empty key and name.
    return row >= 0 && row < count() ? rowAt(row) : LibraryFolderOrderRow{};
}

QList<int> LibraryFolderOrderListModel::changedRoles(
    const LibraryFolderOrderRow &before, const LibraryFolderOrderRow &after) const
{
    // The key is not compared, so a change of name is what gets reported.
    return before.name != after.name ? QList<int>{NameRole} : QList<int>{};
}

} // namespace orvia

#include "moc_library_folder_order_list_model.cpp"
