/*
 * Prepares content items for the folder screens. LibraryItemRow::of flattens an item's face into
 * the plain values that QML draws, keysOf names the rows, and the model serves them by role and
 * reports which roles differ between two versions of a row.
 */
#include "orvia_one/features/library/bloc/library_item_list_model.h"

#include "orvia_one/shared/content/cards/content_item_face.h"

#include <QHash>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LibraryItemRow LibraryItemRow::of(
    const ContentItem &item, QString key, bool selected, bool selectable)
{
    const ContentItemFace face = ContentItemFace::of(item);
    const bool track = item.kind == ContentItemKind::track;
    // The separator belongs to the duration, so a track without one shows the bare subtitle:
    // "Artist" and "3:05" give "Artist · 3:05", an empty duration gives "Artist".
    const QString duration = face.duration.isEmpty() ? QString() : u" · "_s + face.duration;
    return LibraryItemRow{.key = std::move(key),
        .title = face.title,
        .imageUrl = face.imageUrl,
        .placeholder = face.placeholder,
        .circle = face.isArtist,
        .badge = face.trackBadge,
        .detail = track ? face.subtitle + duration : QString(),
        .selected = selected,
        .selectable = selectable};
}

QStringList LibraryItemListModel::keysOf(const QList<ContentItem> &items,
    const std::function<std::optional<qint64>(const ContentItem &)> &idOf)
{
    QStringList keys;
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ContentItem &item = items.at(i);
        const std::optional<qint64> id = idOf(item);
        // The prefixes keep the three sources of keys apart: cloud id 12 gives "12", an item
        // without a cloud id whose own id is "12" gives "item:12", and one with neither at place 2
        // gives "row2".
        QString key = id        ? QString::number(*id)
            : item.id.isEmpty() ? u"row"_s + QString::number(i)
                                : u"item:"_s + item.id;
        // Counted on the key before its suffix is added, so three items with cloud id 12 become
        // "12", "12#1" and "12#2".
        const int repeats = seen[key]++;
        if (repeats > 0)
            key += u'#' + QString::number(repeats);
        keys.append(key);
    }
    return keys;
}

QVariant LibraryItemListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LibraryItemRow &row = rowAt(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case TitleRole:
        return row.title;
    case ImageUrlRole:
        return row.imageUrl;
    case PlaceholderRole:
        return row.placeholder;
    case CircleRole:
        return row.circle;
    case BadgeRole:
        return row.badge;
    case DetailRole:
        return row.detail;
    case SelectedRole:
        return row.selected;
    case SelectableRole:
        return row.selectable;
    default:
        return {};
    }
}

LibraryItemRow LibraryItemListModel::rowData(int row) const
{
    // Views may ask for a row that has just gone; they get a default row, neither selected nor
    // selectable.
    return row >= 0 && row < count() ? rowAt(row) : LibraryItemRow{};
}

QHash<int, QByteArray> LibraryItemListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{KeyRole, "key"}, {TitleRole, "title"},
        {ImageUrlRole, "imageUrl"}, {PlaceholderRole, "placeholder"}, {CircleRole, "circle"},
        {BadgeRole, "badge"}, {DetailRole, "detail"}, {SelectedRole, "selected"},
        {SelectableRole, "selectable"}};
    return names;
}

QList<int> LibraryItemListModel::changedRoles(
    const LibraryItemRow &before, const LibraryItemRow &after) const
{
    // Each field except the key is compared with its own role, so ticking a box reports
    // SelectedRole alone. A field added to LibraryItemRow needs a line here, or its change goes
    // unreported.
    QList<int> roles;
    const auto add = [&roles](bool differs, Role role) {
        if (differs)
            roles.append(role);
    };
    add(before.title != after.title, TitleRole);
    add(before.imageUrl != after.imageUrl, ImageUrlRole);
    add(before.placeholder != after.placeholder, PlaceholderRole);
    add(before.circle != after.circle, CircleRole);
    add(before.badge != after.badge, BadgeRole);
    add(before.detail != after.detail, DetailRole);
    add(before.selected != after.selected, SelectedRole);
    add(before.selectable != after.selectable, SelectableRole);
    return roles;
}

} // namespace orvia

#include "moc_library_item_list_model.cpp"
