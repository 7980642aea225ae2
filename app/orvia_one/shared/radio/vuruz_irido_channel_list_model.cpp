/*
 * Serves a list of radio channels to QML as keyed rows. setChannels gives each channel a unique
 * key and hands the rows to the base model, data works out a role's value from the stored row when
 * asked, and changedRoles names the roles that differ between two versions of a row. A field that
 * data starts to use must also be compared in changedRoles, or a view can keep showing the old
 * value.
 */
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The artwork rule is looked up once, as the kind does not change later; the CONSTANT properties
// read from it rely on that.
VuruzIridoChannelListModel::VuruzIridoChannelListModel(VuruzIridoTileKind kind, QObject *parent)
    : KeyedListModel(parent), m_kind(kind), m_rule(vuruzIridoThumbRule(kind))
{ }

QVariant VuruzIridoChannelListModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid, out-of-range and child indexes, so the row access below stays within the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VuruzIridoChannelRow &row = rowAt(index.row());
    const RadioChannel &channel = row.channel;
    switch (role) {
    case ChannelIdRole:
        return channel.channelId;
    case TitleRole:
        return channel.title;
    case ImageUrlRole:
        return channel.imageUrl;
    case FavoriteRole:
        return channel.isFavorite;
    case FavoriteIconRole:
        return vuruzIridoFavoriteIcon(channel);
    case OnAirIconRole:
        return vuruzIridoOnAirIcon(channel);
    case TagLineRole:
        return vuruzIridoTagLine(channel);
    case QualityLineRole:
        return vuruzIridoQualityLine(channel);
    case SubtitleRole:
        return channel.subtitle();
    case DefaultArtworkRole:
        return vuruzIridoDefaultArtwork(row.position);
    case TitleOverArtworkRole:
        return vuruzIridoTitleOverArtwork(m_kind, channel);
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> VuruzIridoChannelListModel::roleNames() const
{
    return {{ChannelIdRole, "channelId"}, {TitleRole, "title"}, {ImageUrlRole, "imageUrl"},
        {FavoriteRole, "favorite"}, {FavoriteIconRole, "favoriteIcon"},
        {OnAirIconRole, "onAirIcon"}, {TagLineRole, "tagLine"}, {QualityLineRole, "qualityLine"},
        {SubtitleRole, "subtitle"}, {DefaultArtworkRole, "defaultArtwork"},
        {TitleOverArtworkRole, "titleOverArtwork"}, {SelectedRole, "selected"}};
}

void VuruzIridoChannelListModel::setChannels(
    const QList<RadioChannel> &channels, const QSet<qint64> &selectedIds)
{
    QList<VuruzIridoChannelRow> rows;
    rows.reserve(channels.size());
    QHash<qint64, int> seen;
    for (const RadioChannel &channel : channels) {
        const QString base = QString::number(channel.channelId);
        // Counts earlier rows with the same id, starting from 0: the ids 7, 9, 7 give the keys
        // "7", "9" and "7#1". Rows that share an id also share their selected state, which goes by
        // the id alone.
        const int repeat = seen[channel.channelId]++;
        rows.append({.key = repeat == 0 ? base : base + u'#' + QString::number(repeat),
            .channel = channel,
            .position = int(rows.size()),
            .selected = selectedIds.contains(channel.channelId)});
    }
    setRows(rows);
}

// Gives the channels back in row order, repeats included, without keys or selection.
QList<RadioChannel> VuruzIridoChannelListModel::channels() const
{
    QList<RadioChannel> list;
    list.reserve(count());
    for (const VuruzIridoChannelRow &row : rows())
        list.append(row.channel);
    return list;
}

// The channel id needs no comparison: it is part of the key, so two versions of one row have the
// same id.
QList<int> VuruzIridoChannelListModel::changedRoles(
    const VuruzIridoChannelRow &before, const VuruzIridoChannelRow &after) const
{
    const RadioChannel &a = before.channel;
    const RadioChannel &b = after.channel;
    QList<int> roles;
    // The title-over-artwork flag is refreshed by a new title as well as by a new picture.
    if (a.title != b.title)
        roles << TitleRole << TitleOverArtworkRole;
    if (a.imageUrl != b.imageUrl)
        roles << ImageUrlRole << TitleOverArtworkRole;
    if (a.isFavorite != b.isFavorite)
        roles << FavoriteRole << FavoriteIconRole;
    if (a.isOnline != b.isOnline)
        roles << OnAirIconRole;
    if (a.genres != b.genres || a.regions != b.regions)
        roles << TagLineRole << SubtitleRole;
    if (a.bitrate != b.bitrate || a.codec != b.codec)
        roles << QualityLineRole;
    // The default artwork follows the row's place, not its channel: when the row above is removed,
    // a row moving from 3 to 2 needs its artwork read again.
    if (before.position != after.position)
        roles << DefaultArtworkRole;
    if (before.selected != after.selected)
        roles << SelectedRole;
    return roles;
}

} // namespace orvia

#include "moc_vuruz_irido_channel_list_model.cpp"
