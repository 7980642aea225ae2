/*
 * Turns the rows prepared for a DLNA level into the values QML reads by role, and names the roles
 * whose values differ between two versions of a row. The filtering, the play positions and the
 * playing marks arrive finished in each row, so nothing here asks a server or the player.
 */
#include "orvia_one/features/folder/bloc/dlna_entry_model.h"

#include "orvia_one/shared/content/cards/content_item_face.h"
#include "sources/folder/dlna_urls.h"

namespace orvia {

DlnaEntryModel::DlnaEntryModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant DlnaEntryModel::data(const QModelIndex &index, int role) const
{
    // A child index, an index of another model or a row beyond the end gives an empty value and
    // does not reach rowAt().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DlnaEntryRow &row = rowAt(index.row());
    switch (role) {
    case TitleRole:
        return row.entry.title;
    case IsContainerRole:
        return row.entry.isContainer;
    case PlayableRole:
        // The first playable item has position 0, so zero counts as playable and only -1 does not.
        return row.playIndex >= 0;
    case ThumbnailRole:
        return row.thumbnail;
    case CurrentRole:
        return row.current;
    case PlayingRole:
        return row.playing;
    case FaceRole: {
        ContentItem item = dlnaFileContentItem(row.entry, row.video);
        // Only a picture the view accepted is drawn; none shows the placeholder.
        item.imageUrl = row.thumbnail.isEmpty() ? std::nullopt : std::optional(row.thumbnail);
        return QVariant::fromValue(ContentItemFace::of(item));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> DlnaEntryModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{TitleRole, "title"},
        {IsContainerRole, "isContainer"}, {PlayableRole, "playable"}, {ThumbnailRole, "thumbnail"},
        {CurrentRole, "current"}, {PlayingRole, "playing"}, {FaceRole, "face"}};
    return names;
}

QList<int> DlnaEntryModel::changedRoles(const DlnaEntryRow &before, const DlnaEntryRow &after) const
{
    // Playable compares what the role returns, not the position itself: a move from 3 to 5 changes
    // nothing for QML, while -1 to 0 does. The face is checked against the whole entry because the
    // card's item is built from it.
    const std::pair<int, bool> checks[] = {
        {TitleRole, before.entry.title != after.entry.title},
        {IsContainerRole, before.entry.isContainer != after.entry.isContainer},
        {PlayableRole, (before.playIndex >= 0) != (after.playIndex >= 0)},
        {ThumbnailRole, before.thumbnail != after.thumbnail},
        {FaceRole, before.entry != after.entry || before.thumbnail != after.thumbnail},
        {CurrentRole, before.current != after.current},
        {PlayingRole, before.playing != after.playing},
    };
    QList<int> roles;
    for (const auto &[role, changed] : checks) {
        if (changed)
            roles.append(role);
    }
    return roles;
}

} // namespace orvia

#include "moc_dlna_entry_model.cpp"
