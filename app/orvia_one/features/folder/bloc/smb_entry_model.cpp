#include "orvia_one/features/folder/bloc/smb_entry_model.h"

#include "orvia_one/features/folder/bloc/folder_entry_model.h"
#include "orvia_one/shared/content/cards/content_item_face.h"

namespace orvia {

SmbEntryModel::SmbEntryModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant SmbEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const SmbEntryRow &row = rowAt(index.row());
    switch (role) {
    case NameRole:
        return row.entry.name;
    case IsDirRole:
        return row.entry.isDir;
    case ThumbnailRole:
        return row.thumbnail;
    case CurrentRole:
        return row.current;
    case PlayingRole:
        return row.playing;
    case FaceRole:
        return QVariant::fromValue(
            ContentItemFace::of(FolderEntryModel::folderContentItem(row.entry, row.thumbnail)));
    default:
        return {};
    }
}

QHash<int, QByteArray> SmbEntryModel::roleNames() const
{
    return {{NameRole, "name"}, {IsDirRole, "isDir"}, {ThumbnailRole, "thumbnail"},
        {CurrentRole, "current"}, {PlayingRole, "playing"}, {FaceRole, "face"}};
}

QList<int> SmbEntryModel::changedRoles(const SmbEntryRow &before, const SmbEntryRow &after) const
{
    QList<int> roles;
    if (before.entry.name != after.entry.name)
        roles.append(NameRole);
    if (before.entry.isDir != after.entry.isDir)
        roles.append(IsDirRole);
    if (before.thumbnail != after.thumbnail)
        roles.append(ThumbnailRole);
    if (before.entry.path != after.entry.path || before.entry.name != after.entry.name
        || before.thumbnail != after.thumbnail)
        roles.append(FaceRole);
    if (before.current != after.current)
        roles.append(CurrentRole);
    if (before.playing != after.playing)
        roles.append(PlayingRole);
    return roles;
}

} // namespace orvia

#include "moc_smb_entry_model.cpp"
