/*
 * Answers the role queries of two keyed list models, one for home sections and one for category
 * tiles, and reports which roles differ between an old and a new row. A role whose value can
 * change under the same key has to appear both in data() and in changedRoles(), or a view could
 * keep the old value.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_models.h"

#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "resource/app_images.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QVariant VuruzIridoSectionListModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index that is out of range, has a parent or comes from another model, so rowAt()
    // below gets an existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VuruzIridoSectionRow &row = rowAt(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case TitleKeyRole:
        return row.titleKey;
    case WideRole:
        return row.wide;
    case ChannelsRole:
        // Handed out as a plain QObject pointer for QML. The row holds only a QPointer, so this
        // turns null once the list model is destroyed.
        return QVariant::fromValue<QObject *>(row.channels.data());
    default:
        return {};
    }
}

QHash<int, QByteArray> VuruzIridoSectionListModel::roleNames() const
{
    return {{KeyRole, "sectionKey"}, {TitleKeyRole, "titleKey"}, {WideRole, "wide"},
        {ChannelsRole, "channels"}};
}

// The key is not compared, because keyOf() uses it as the row's identity.
QList<int> VuruzIridoSectionListModel::changedRoles(
    const VuruzIridoSectionRow &before, const VuruzIridoSectionRow &after) const
{
    QList<int> roles;
    if (before.titleKey != after.titleKey)
        roles << TitleKeyRole;
    if (before.wide != after.wide)
        roles << WideRole;
    if (before.channels != after.channels)
        roles << ChannelsRole;
    return roles;
}

QVariant VuruzIridoExploreListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VuruzIridoExploreRow &row = rowAt(index.row());
    switch (role) {
    case CategoryIdRole:
        return row.tile.id;
    case NameRole:
        return row.tile.name;
    case ImageUrlRole:
        return row.tile.imageUrl;
    case IconPathRole:
        // Type and id must both match: a tile with the id "country" but another type gets an empty
        // path.
        if (row.tile.type == u"country"_s && row.tile.id == u"country"_s)
            return u"assets/images/png/orvia_radio_genre_country_ico.png"_s;
        if (row.tile.type == u"language"_s && row.tile.id == u"language"_s)
            return u"assets/images/png/orvia_radio_genre_language_ico.png"_s;
        return QString();
    case BackgroundRole:
        return AppImages::radioBackground(row.position);
    default:
        return {};
    }
}

QHash<int, QByteArray> VuruzIridoExploreListModel::roleNames() const
{
    return {{CategoryIdRole, "categoryId"}, {NameRole, "name"}, {ImageUrlRole, "imageUrl"},
        {IconPathRole, "iconPath"}, {BackgroundRole, "background"}};
}

// Keeps the first tile of each type and id pair, the same pair keyOf() builds. Positions count the
// kept rows only: tiles A, A, B become A at 0 and B at 1, so a repeat leaves no gap in the
// backgrounds.
void VuruzIridoExploreListModel::setTiles(const QList<RadioCategory> &tiles)
{
    QList<VuruzIridoExploreRow> rows;
    QSet<QString> seen;
    for (const RadioCategory &tile : tiles) {
        const QString key = tile.type + u'/' + tile.id;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        rows.append({.tile = tile, .position = int(rows.size())});
    }
    setRows(rows);
}

std::optional<RadioCategory> VuruzIridoExploreListModel::tileAt(int row) const
{
    if (row < 0 || row >= count())
        return std::nullopt;
    return rowAt(row).tile;
}

QList<int> VuruzIridoExploreListModel::changedRoles(
    const VuruzIridoExploreRow &before, const VuruzIridoExploreRow &after) const
{
    QList<int> roles;
    if (before.tile.name != after.tile.name)
        roles << NameRole;
    if (before.tile.imageUrl != after.tile.imageUrl)
        roles << ImageUrlRole;
    // The background is chosen by position, so a tile that moves needs it redrawn even when its
    // name and image stay. The icon path needs no check, as it depends only on the type and id in
    // the key.
    if (before.position != after.position)
        roles << BackgroundRole;
    return roles;
}

} // namespace orvia

#include "moc_vuruz_irido_list_models.cpp"
