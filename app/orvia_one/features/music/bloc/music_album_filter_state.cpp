/*
 * Holds the table of filter options and turns a filter state into labels, sort names, filter pairs
 * and list paths. The state stores ids and a folder; the rest is derived from them on each call,
 * with a fallback where an id is unknown. Changes go through copyWith(), which returns a new
 * state, and fingerprint() and fromFingerprint() carry the five ids to text and back. The three
 * path methods share qualityFilters() and differ in which other fields they fill in.
 */
#include "orvia_one/features/music/bloc/music_album_filter_state.h"

#include "sources/music/music_view_all_path.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

MusicAlbumFilterOption sort(QString id, QString label, QString sortName)
{
    return {.id = std::move(id), .labelKey = std::move(label), .sortName = std::move(sortName)};
}

MusicAlbumFilterOption order(QString id, QString label, QString orderName)
{
    return {.id = std::move(id), .labelKey = std::move(label), .orderName = std::move(orderName)};
}

MusicAlbumFilterOption all(QString id)
{
    // Leaves filterType and filterValue absent, which is how activeFilters() and activeLabelKeys()
    // know that the option restricts nothing.
    return {.id = std::move(id), .labelKey = u"music_file_all_type"_s};
}

MusicAlbumFilterOption quality(QString id, QString label, QString type, QString value)
{
    // Type and value are set together: activeFilters() needs both, while activeLabelKeys() looks
    // only at the type.
    return {.id = std::move(id),
        .labelKey = std::move(label),
        .filterType = std::move(type),
        .filterValue = std::move(value)};
}

// The list fields of the chosen quality filters, packed from the first slot.
MusicQualityFilters qualityFilters(const MusicAlbumFilterState &filter)
{
    MusicQualityFilters filters;
    const QList<QPair<QString, QString>> active = filter.activeFilters();
    // Slots follow the active filters, not the sections: with only "bd_24" chosen, its pair lands
    // in slot 0. Pairs beyond the array's size would be dropped, and unused slots keep their
    // default.
    for (qsizetype i = 0; i < active.size() && i < qsizetype(filters.size()); ++i)
        filters[std::size_t(i)] = MusicQualityFilter{active.at(i).first, active.at(i).second};
    return filters;
}

// Track lists use other names than the table's album sorts: "title" stays "title" here but is
// "album" there, and "artist" is "album_artist" there. Unknown ids fall back to "title".
QString trackSortOf(const QString &sortId)
{
    if (sortId == u"artist")
        return u"artist"_s;
    if (sortId == u"releaseDate")
        return u"release_date"_s;
    if (sortId == u"plays")
        return u"plays"_s;
    return u"title"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

const QList<MusicAlbumFilterSection> &musicAlbumFilterSections()
{
    // Built on the first call and kept, so the returned reference stays valid. The order must
    // match MusicAlbumFilterSectionIndex, whose values are used as positions in this list.
    static const QList<MusicAlbumFilterSection> sections{
        {u"music_sort_type"_s,
            {sort(u"title"_s, u"meta_info_title"_s, u"album"_s),
                sort(u"artist"_s, u"music_artist"_s, u"album_artist"_s),
                sort(u"releaseDate"_s, u"music_file_sort_release_date"_s, u"release_date"_s),
                sort(u"plays"_s, u"filter_play_frequency"_s, u"plays"_s)}},
        {u"music_sort_order"_s,
            {order(u"asc"_s, u"A to Z"_s, u"asc"_s), order(u"desc"_s, u"Z to A"_s, u"desc"_s)}},
        {u"music_file_type"_s,
            {all(u"ft_all"_s),
                quality(u"ft_lossless"_s, u"music_file_lossless"_s, u"lossless"_s, u"1"_s)}},
        {u"music_bit_depth"_s,
            {all(u"bd_all"_s),
                quality(u"bd_24"_s, u"music_bit_depth_high"_s, u"bitdepth"_s, u"24|"_s)}},
        {u"music_sampling_rate"_s,
            {all(u"sr_all"_s),
                quality(u"sr_88"_s, u"music_sampling_rate_normal"_s, u"samplerate"_s, u"88200|"_s),
                quality(
                    u"sr_176"_s, u"music_sampling_rate_high"_s, u"samplerate"_s, u"176400|"_s)}},
    };
    return sections;
}

// Searches by id alone, without the section, so an id must stay unique across the whole table; the
// "ft_", "bd_" and "sr_" prefixes keep the quality ids apart.
std::optional<MusicAlbumFilterOption> musicAlbumFilterOption(const QString &id)
{
    for (const MusicAlbumFilterSection &section : musicAlbumFilterSections()) {
        for (const MusicAlbumFilterOption &option : section.options) {
            if (option.id == id)
                return option;
        }
    }
    return std::nullopt;
}

MusicAlbumFilterState MusicAlbumFilterState::copyWith(const Patch &p) const
{
    // An absent field keeps the current value, while a present but empty one overwrites it: that
    // is how a patch clears folderPath.
    MusicAlbumFilterState next = *this;
    if (p.sortId)
        next.sortId = *p.sortId;
    if (p.orderId)
        next.orderId = *p.orderId;
    if (p.fileTypeId)
        next.fileTypeId = *p.fileTypeId;
    if (p.bitDepthId)
        next.bitDepthId = *p.bitDepthId;
    if (p.sampleRateId)
        next.sampleRateId = *p.sampleRateId;
    if (p.folderPath)
        next.folderPath = *p.folderPath;
    return next;
}

QString MusicAlbumFilterState::fingerprint() const
{
    // The order is a stored format that fromFingerprint() reads by position. The default filter
    // gives "title|asc|ft_all|bd_all|sr_all".
    return QStringList{sortId, orderId, fileTypeId, bitDepthId, sampleRateId}.join(u'|');
}

MusicAlbumFilterState MusicAlbumFilterState::fromFingerprint(const QString &stored)
{
    const QStringList parts = stored.split(u'|');
    // split() keeps empty parts, so only the number of separators counts here. The ids themselves
    // are not checked; unknown ones meet their fallbacks when they are used.
    if (parts.size() != 5)
        return {};
    return MusicAlbumFilterState{.sortId = parts.at(0),
        .orderId = parts.at(1),
        .fileTypeId = parts.at(2),
        .bitDepthId = parts.at(3),
        .sampleRateId = parts.at(4)};
}

MusicAlbumFilterState MusicAlbumFilterState::withAscending(bool ascending) const
{
    return copyWith({.orderId = ascending ? u"asc"_s : u"desc"_s});
}

QString MusicAlbumFilterState::sortValue() const
{
    const QList<MusicAlbumFilterOption> &sorts
        = musicAlbumFilterSections().at(int(MusicAlbumFilterSectionIndex::Sort)).options;
    for (const MusicAlbumFilterOption &option : sorts) {
        if (option.id == sortId)
            return option.sortName.value_or(QString());
    }
    // The first sort is "title", so an unknown id sorts by "album". Reordering the table's sorts
    // would change this fallback.
    return sorts.first().sortName.value_or(QString());
}

QString MusicAlbumFilterState::orderValue() const
{
    return ascending() ? u"asc"_s : u"desc"_s;
}

QList<QPair<QString, QString>> MusicAlbumFilterState::activeFilters() const
{
    QList<QPair<QString, QString>> filters;
    for (const QString &id : {fileTypeId, bitDepthId, sampleRateId}) {
        const auto option = musicAlbumFilterOption(id);
        // Unknown ids and the "all" options both drop out here, so a stale saved id acts as no
        // filter.
        if (option && option->filterType && option->filterValue)
            filters.append({*option->filterType, *option->filterValue});
    }
    return filters;
}

bool MusicAlbumFilterState::showAlphabeticalIndex() const
{
    // Compares the id itself, so an unknown sort shows no letter index even though sortValue()
    // falls back to the title sort.
    return (sortId == u"title" || sortId == u"artist") && activeFilters().isEmpty();
}

QString MusicAlbumFilterState::sortLabelKey() const
{
    const QList<MusicAlbumFilterOption> &sorts
        = musicAlbumFilterSections().at(int(MusicAlbumFilterSectionIndex::Sort)).options;
    for (const MusicAlbumFilterOption &option : sorts) {
        if (option.id == sortId)
            return option.labelKey;
    }
    // The same label as the table's first sort, so the text agrees with the fallback of
    // sortValue().
    return u"meta_info_title"_s;
}

QStringList MusicAlbumFilterState::activeLabelKeys(bool includeSort) const
{
    QStringList keys;
    if (includeSort)
        keys.append(sortLabelKey());
    QStringList quality;
    for (const QString &id : {fileTypeId, bitDepthId, sampleRateId}) {
        const auto option = musicAlbumFilterOption(id);
        if (option && option->filterType)
            quality.append(option->labelKey);
    }
    // Keeps at least one quality label in the result: the default filter gives "meta_info_title"
    // and "music_file_all_type".
    if (quality.isEmpty())
        quality.append(u"music_file_all_type"_s);
    return keys + quality;
}

QString MusicAlbumFilterState::albumsPath() const
{
    // The only one of the three paths that carries folderPath.
    return writeMusicViewAllPath(MusicViewAllPath{.kind = MusicViewAllKind::albums,
        .sort = sortValue(),
        .order = orderValue(),
        .filters = qualityFilters(*this),
        .folder = folderPath});
}

QString MusicAlbumFilterState::tracksPath() const
{
    // The sort goes through trackSortOf() instead of sortValue(), and folderPath is not passed:
    // states that differ only in folder give the same path.
    return writeMusicViewAllPath(MusicViewAllPath{.kind = MusicViewAllKind::tracks,
        .sort = trackSortOf(sortId),
        .order = orderValue(),
        .filters = qualityFilters(*this)});
}

QString MusicAlbumFilterState::recommendPath() const
{
    // Only the quality filters reach this path, so changing the sort, order or folder leaves it
    // the same.
    return writeMusicViewAllPath(
        MusicViewAllPath{.kind = MusicViewAllKind::recommend, .filters = qualityFilters(*this)});
}

} // namespace orvia

#include "moc_music_album_filter_state.cpp"
