/*
 * Turns home sections and member folders into one tile type and hands the tiles to QML through
 * named roles. The two makers give each tile a key prefixed by its kind, by which the keyed base
 * model matches old rows to new ones. For matched rows, changedRoles() tells which roles differ. A
 * new field for QML therefore needs its role in data(), roleNames() and changedRoles() alike.
 */
#include "orvia_one/features/library/bloc/library_tile_list_model.h"

#include "orvia_one/features/library/bloc/library_rules.h"
#include "sources/library_folder/library_folder.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LibraryTile LibraryTile::ofSection(const LibraryHomeSection &section)
{
    return LibraryTile{.key = u"section:"_s + section.listPath,
        .imageAsset = section.imageAsset(),
        .titleKey = section.titleKey,
        .favoriteMark = section.isFavorite()};
}

// A folder with id 42 gets the key "folder:42"; its name goes into `title` as it is and `titleKey`
// stays empty, the reverse of a section.
LibraryTile LibraryTile::ofFolder(const LibraryFolder &folder)
{
    return LibraryTile{.key = u"folder:"_s + QString::number(folder.id),
        .imageAsset = libraryFolderImage(folder.type, folder.thumbnailIndex),
        .title = folder.name,
        .typeLabel = libraryFolderTypeLabel(folder.type),
        .folderMark = true};
}

QVariant LibraryTileListModel::data(const QModelIndex &index, int role) const
{
    // The list is flat: an invalid index, or one with a valid parent, gets an empty QVariant
    // before rowAt() is asked for a row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LibraryTile &tile = rowAt(index.row());
    switch (role) {
    case ImageAssetRole:
        return tile.imageAsset;
    case TitleKeyRole:
        return tile.titleKey;
    case TitleRole:
        return tile.title;
    case TypeLabelRole:
        return tile.typeLabel;
    case FavoriteMarkRole:
        return tile.favoriteMark;
    case FolderMarkRole:
        return tile.folderMark;
    default:
        return {};
    }
}

QHash<int, QByteArray> LibraryTileListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{ImageAssetRole, "imageAsset"},
        {TitleKeyRole, "titleKey"}, {TitleRole, "title"}, {TypeLabelRole, "typeLabel"},
        {FavoriteMarkRole, "favoriteMark"}, {FolderMarkRole, "folderMark"}};
    return names;
}

QList<int> LibraryTileListModel::changedRoles(
    const LibraryTile &before, const LibraryTile &after) const
{
    QList<int> roles;
    const auto add = [&roles](bool differs, Role role) {
        if (differs)
            roles.append(role);
    };
    add(before.imageAsset != after.imageAsset, ImageAssetRole);
    add(before.titleKey != after.titleKey, TitleKeyRole);
    add(before.title != after.title, TitleRole);
    add(before.typeLabel != after.typeLabel, TypeLabelRole);
    add(before.favoriteMark != after.favoriteMark, FavoriteMarkRole);
    add(before.folderMark != after.folderMark, FolderMarkRole);
    return roles;
}

} // namespace orvia

#include "moc_library_tile_list_model.cpp"
