/*
 * Flattens track entries into plain rows and serves them to QML by role.
 * PlaylistEditTrackRow::of() does the lookups once per row, so data() only hands out stored
 * values. When a new list is set, rows are matched by key and changedRoles() names what differs
 * between the old and new row. A field shown through the model therefore needs its place in of(),
 * data(), roleNames() and changedRoles() alike.
 */
#include "orvia_one/features/content_actions/bloc/playlist_edit_track_list_model.h"

#include "core/lenient_json.h"
#include "orvia_one/features/content_actions/bloc/playlist_edit_state.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/queue/queue_list_model.h"
#include "resource/app_images.h"
#include "usecases/playlist/playlist_track_records.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlaylistEditTrackRow PlaylistEditTrackRow::of(const PlaylistTrackEntry &entry, bool selected)
{
    const ContentItem &item = entry.item;
    const QString source = memberText(item.raw, "source");
    const ContentItemFace face = ContentItemFace::of(item);
    // The picture falls back in steps: the entry's, then the item's, then an empty string. Only an
    // unset optional falls through, so an entry picture that is set but empty still wins over the
    // item's. A source of exactly "KUGOU" gets its own badge picture in place of the one the face
    // offers.
    return PlaylistEditTrackRow{.key = entry.key(),
        .title = item.title,
        .subtitle = item.subtitle,
        .imageUrl = entry.imageUrl.value_or(item.imageUrl.value_or(QString())),
        .placeholder = AppImages::serviceDefault(source.toUpper()),
        .duration = QueueListModel::durationText(
            playlist_records::trackDuration(playlist_records::trackPayload(item))),
        .badge = source == "KUGOU"_L1 ? u"assets/images/png/play_ico_kugou.png"_s : face.trackBadge,
        .quality = face.quality,
        .bugsQuality = face.bugsQuality,
        .hiresAsset = face.rowHiresAsset,
        .titleBadge = face.kugouQualityBadge,
        .sampleAsset = face.sampleAsset,
        .explicitContent = face.isExplicit,
        .selected = selected};
}

QVariant PlaylistEditTrackListModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes, rows or columns out of range and indexes with a parent, so
    // rowAt() below gets a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlaylistEditTrackRow &row = rowAt(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case ImageUrlRole:
        return row.imageUrl;
    case PlaceholderRole:
        return row.placeholder;
    case DurationRole:
        return row.duration;
    case BadgeRole:
        return row.badge;
    case SelectedRole:
        return row.selected;
    case QualityRole:
        return row.quality;
    case BugsQualityRole:
        return row.bugsQuality;
    case HiresAssetRole:
        return row.hiresAsset;
    case TitleBadgeRole:
        return row.titleBadge;
    case SampleAssetRole:
        return row.sampleAsset;
    case ExplicitContentRole:
        return row.explicitContent;
    // Roles outside the enum, such as Qt::DisplayRole, give an empty QVariant.
    default:
        return {};
    }
}

PlaylistEditTrackRow PlaylistEditTrackListModel::rowData(int row) const
{
    // Callable from QML with any number, so the range is tested first: with 3 rows, 0 to 2 give a
    // row, while -1 and 3 give a default one.
    return row >= 0 && row < count() ? rowAt(row) : PlaylistEditTrackRow{};
}

QHash<int, QByteArray> PlaylistEditTrackListModel::roleNames() const
{
    // Built on the first call and shared afterwards. QML delegates bind to these names, so
    // renaming one breaks the delegates that use it.
    static const QHash<int, QByteArray> names{{KeyRole, "key"}, {TitleRole, "title"},
        {SubtitleRole, "subtitle"}, {ImageUrlRole, "imageUrl"}, {PlaceholderRole, "placeholder"},
        {DurationRole, "duration"}, {BadgeRole, "badge"}, {SelectedRole, "selected"},
        {QualityRole, "quality"}, {BugsQualityRole, "bugsQuality"}, {HiresAssetRole, "hiresAsset"},
        {TitleBadgeRole, "titleBadge"}, {SampleAssetRole, "sampleAsset"},
        {ExplicitContentRole, "explicitContent"}};
    return names;
}

QList<int> PlaylistEditTrackListModel::changedRoles(
    const PlaylistEditTrackRow &before, const PlaylistEditTrackRow &after) const
{
    // The key is not compared, because rows are paired by it and so agree on it. Ticking a row
    // changes only its selected flag and gives just SelectedRole; two equal rows give an empty
    // list. A role left out here would leave QML drawing the old value.
    QList<int> roles;
    const auto add = [&roles](bool differs, Role role) {
        if (differs)
            roles.append(role);
    };
    add(before.title != after.title, TitleRole);
    add(before.subtitle != after.subtitle, SubtitleRole);
    add(before.imageUrl != after.imageUrl, ImageUrlRole);
    add(before.placeholder != after.placeholder, PlaceholderRole);
    add(before.duration != after.duration, DurationRole);
    add(before.badge != after.badge, BadgeRole);
    add(before.selected != after.selected, SelectedRole);
    add(before.quality != after.quality, QualityRole);
    add(before.bugsQuality != after.bugsQuality, BugsQualityRole);
    add(before.hiresAsset != after.hiresAsset, HiresAssetRole);
    add(before.titleBadge != after.titleBadge, TitleBadgeRole);
    add(before.sampleAsset != after.sampleAsset, SampleAssetRole);
    add(before.explicitContent != after.explicitContent, ExplicitContentRole);
    return roles;
}

} // namespace orvia

#include "moc_playlist_edit_track_list_model.cpp"
