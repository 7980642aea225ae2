/*
 * Turns the state's channel and country lists into rows for QML. Each setter builds a full set of
 * rows with unique keys and hands it to setRows of the keyed base, with changedRoles naming the
 * roles in which two versions of a row differ. The channel model also keeps the list and selection
 * it was last given, both to skip repeated calls and to word the note about rows left out. A new
 * role needs its place in the enum, data, roleNames and changedRoles alike.
 */
#include "orvia_one/features/radio/bloc/radio_list_models.h"

#include "resource/app_images.h"
#include "ui_kit/list_cut_note.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QVariant RadioChannelListModel::data(const QModelIndex &index, int role) const
{
    // A flat list: indexes with a parent are refused along with those out of range, so rowAt gets
    // only a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RadioChannelRow &row = rowAt(index.row());
    switch (role) {
    case NameRole:
        return row.channel.name();
    case StreamUrlRole:
        return row.channel.radioUrl();
    case ThumbnailUrlRole:
        return row.channel.radioThumbnailUrl();
    case FavoriteRole:
        return row.channel.favorite();
    case DefaultArtworkRole:
        return AppImages::radioDefault(row.position);
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> RadioChannelListModel::roleNames() const
{
    // QML delegates reach the values by these names, so renaming one breaks them without a compile
    // error.
    return {{NameRole, "name"}, {StreamUrlRole, "streamUrl"}, {ThumbnailUrlRole, "thumbnailUrl"},
        {FavoriteRole, "favorite"}, {DefaultArtworkRole, "defaultArtwork"},
        {SelectedRole, "selected"}};
}

void RadioChannelListModel::setChannels(
    const QList<RadioChItem> &channels, const QSet<QString> &selectedUrls)
{
    // isSharedWith compares the storage, not the elements, so the cost does not grow with the
    // list. Keeping a copy in m_given holds that storage alive, so a different list cannot turn up
    // at the same address. An equal list built separately takes the full path below.
    if (channels.isSharedWith(m_given) && selectedUrls == m_givenSelection)
        return;
    // Must be read before m_given changes, since cutNote works from both the row count and the
    // given list.
    const QString noteBefore = cutNote();
    m_given = channels;
    m_givenSelection = selectedUrls;
    const qsizetype shown = std::min(channels.size(), MaxShownChannels);
    QList<RadioChannelRow> rows;
    rows.reserve(shown);
    QHash<QString, int> seen;
    seen.reserve(shown);
    for (const RadioChItem &channel : channels.first(shown)) {
        const QString base = channel.radioKey().isEmpty() ? channel.radioUrl() : channel.radioKey();
        // Counts earlier rows of the same base, so three channels with key "k" get "k", "k#1" and
        // "k#2". The numbers follow list order: removing the first one passes its key on to the
        // next.
        const int repeat = seen[base]++;
        // The position is the row count before this append, hence the row's own index. Selection
        // goes by stream URL, so rows sharing a stream are selected together.
        rows.append({.key = repeat == 0 ? base : base + u'#' + QString::number(repeat),
            .channel = channel,
            .position = int(rows.size()),
            .selected = selectedUrls.contains(channel.radioUrl())});
    }
    setRows(rows);
    // Compared only after setRows, when the count is the new one. The row count alone would not
    // tell: going from 100,000 to 50,000 channels keeps 10,000 rows but changes the note.
    if (cutNote() != noteBefore)
        Q_EMIT cutNoteChanged();
}

QString RadioChannelListModel::cutNote() const
{
    return listCutNote(count(), m_given.size());
}

// Built from the rows, so channels beyond MaxShownChannels are not in it.
QList<RadioChItem> RadioChannelListModel::channels() const
{
    QList<RadioChItem> list;
    list.reserve(count());
    for (const RadioChannelRow &row : rows())
        list.append(row.channel);
    return list;
}

// The channel's country has no role, so a change of country alone yields an empty list.
QList<int> RadioChannelListModel::changedRoles(
    const RadioChannelRow &before, const RadioChannelRow &after) const
{
    QList<int> roles;
    if (before.channel.name() != after.channel.name())
        roles.append(NameRole);
    if (before.channel.radioUrl() != after.channel.radioUrl())
        roles.append(StreamUrlRole);
    if (before.channel.radioThumbnailUrl() != after.channel.radioThumbnailUrl())
        roles.append(ThumbnailUrlRole);
    if (before.channel.favorite() != after.channel.favorite())
        roles.append(FavoriteRole);
    // Position is compared because the default picture is derived from it: a row that moves needs
    // its artwork read again even if its channel is the same.
    if (before.position != after.position)
        roles.append(DefaultArtworkRole);
    if (before.selected != after.selected)
        roles.append(SelectedRole);
    return roles;
}

QVariant RadioCountryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RadioCountryRow &row = rowAt(index.row());
    switch (role) {
    case CountryIdRole:
        return row.country.countryID;
    case NameRole:
        return row.country.countryName;
    case ChosenRole:
        return row.chosen;
    default:
        return {};
    }
}

QHash<int, QByteArray> RadioCountryListModel::roleNames() const
{
    return {{CountryIdRole, "countryId"}, {NameRole, "name"}, {ChosenRole, "chosen"}};
}

// The first country of a repeated id supplies the row. When `chosenId` matches none, no row is
// marked chosen.
void RadioCountryListModel::setCountries(
    const QList<RadioCountry> &countries, const QString &chosenId)
{
    QList<RadioCountryRow> rows;
    rows.reserve(countries.size());
    QSet<QString> seen;
    for (const RadioCountry &country : countries) {
        // One row per id: the keys of a keyed model are unique.
        if (seen.contains(country.countryID))
            continue;
        seen.insert(country.countryID);
        rows.append({.country = country, .chosen = country.countryID == chosenId});
    }
    setRows(rows);
}

// The id is left out since it is the row's key: another id means another row, not a changed one.
QList<int> RadioCountryListModel::changedRoles(
    const RadioCountryRow &before, const RadioCountryRow &after) const
{
    QList<int> roles;
    if (before.country.countryName != after.country.countryName)
        roles.append(NameRole);
    if (before.chosen != after.chosen)
        roles.append(ChosenRole);
    return roles;
}

} // namespace orvia

#include "moc_radio_list_models.cpp"
