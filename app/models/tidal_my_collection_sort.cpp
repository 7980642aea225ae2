#include "models/tidal_my_collection_sort.h"

#include "core/lenient_json.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr TidalMyCollectionSortSlot AllSlots[] = {TidalMyCollectionSortSlot::Defaults,
    TidalMyCollectionSortSlot::Album, TidalMyCollectionSortSlot::Track};

const QString RecentAddLabel = u"music_filter_recent_add"_s;

std::string slotJsonName(TidalMyCollectionSortSlot slot)
{
    switch (slot) {
    case TidalMyCollectionSortSlot::Album:
        return "album";
    case TidalMyCollectionSortSlot::Track:
        return "track";
    case TidalMyCollectionSortSlot::Defaults:
        break;
    }
    return "default";
}

QString textOr(const Json &map, std::string_view key, const QString &fallback)
{
    // A null member counts as missing.
    const Json *value = presentMember(map, key);
    return value ? lenientTextForm(*value) : fallback;
}

} // namespace ORVIA_UNIT
} // namespace

QString toString(TidalMyCollectionSortSlot slot)
{
    switch (slot) {
    case TidalMyCollectionSortSlot::Album:
        return u"TidalMyCollectionSortSlot.album"_s;
    case TidalMyCollectionSortSlot::Track:
        return u"TidalMyCollectionSortSlot.track"_s;
    case TidalMyCollectionSortSlot::Defaults:
        break;
    }
    return u"TidalMyCollectionSortSlot.defaults"_s;
}

TidalMyCollectionFilter TidalMyCollectionFilter::initial(TidalMyCollectionSortSlot slot)
{
    return {slot, ORVIA_UNIT::RecentAddLabel, u"DATE"_s, u"DESC"_s};
}

TidalMyCollectionFilter TidalMyCollectionFilter::fromJson(const Json &map)
{
    const QString type = ORVIA_UNIT::textOr(map, "type", u"default"_s);
    const TidalMyCollectionSortSlot slot = type == u"album"_s ? TidalMyCollectionSortSlot::Album
        : type == u"track"_s                                  ? TidalMyCollectionSortSlot::Track
                                                              : TidalMyCollectionSortSlot::Defaults;
    return {slot, ORVIA_UNIT::textOr(map, "name", ORVIA_UNIT::RecentAddLabel),
        ORVIA_UNIT::textOr(map, "value", u"DATE"_s),
        ORVIA_UNIT::textOr(map, "orderDirection", u"DESC"_s)};
}

Json TidalMyCollectionFilter::toJson() const
{
    return Json{{"type", ORVIA_UNIT::slotJsonName(slot)}, {"name", name}, {"value", value},
        {"orderDirection", orderDirection}};
}

QList<TidalMyCollectionSortOption> TidalMyCollectionSort::optionsFor(TidalMyCollectionSortSlot slot)
{
    const TidalMyCollectionSortOption recentAdd{u"DATE"_s, u"DESC"_s, ORVIA_UNIT::RecentAddLabel};
    switch (slot) {
    case TidalMyCollectionSortSlot::Album:
        return {recentAdd, {u"NAME"_s, u"ASC"_s, u"music_filter_name_add"_s},
            {u"ARTIST"_s, u"ASC"_s, u"music_filter_artist"_s},
            {u"RELEASE_DATE"_s, u"ASC"_s, u"music_filter_release_date"_s}};
    case TidalMyCollectionSortSlot::Track:
        return {recentAdd, {u"NAME"_s, u"ASC"_s, u"music_filter_name_add"_s},
            {u"ALBUM"_s, u"ASC"_s, u"music_filter_album"_s},
            {u"ARTIST"_s, u"ASC"_s, u"music_filter_artist"_s}};
    case TidalMyCollectionSortSlot::Defaults:
        break;
    }
    return {recentAdd, {u"NAME"_s, u"ASC"_s, u"filter_name_ase"_s},
        {u"NAME"_s, u"DESC"_s, u"filter_name_desc"_s}};
}

TidalMyCollectionSortSlot TidalMyCollectionSort::slotForPath(const QString &path)
{
    if (path.endsWith(u"/favorites/albums"))
        return TidalMyCollectionSortSlot::Album;
    if (path.endsWith(u"/favorites/tracks"))
        return TidalMyCollectionSortSlot::Track;
    return TidalMyCollectionSortSlot::Defaults;
}

bool TidalMyCollectionSort::isMyCollectionPath(const QString &path)
{
    static const QRegularExpression userPlaylists(u"^users/[^/]+/playlists$"_s);
    static const QRegularExpression userFavorites(
        u"^users/[^/]+/favorites/(albums|tracks|artists|videos|playlists)$"_s);
    return path == u"my-collection/playlists/folders"_s || userPlaylists.match(path).hasMatch()
        || userFavorites.match(path).hasMatch();
}

TidalMyCollectionFilter TidalMyCollectionSort::normalize(const TidalMyCollectionFilter &filter)
{
    const auto options = optionsFor(filter.slot);
    for (const auto &option : options) {
        if (option.value == filter.value && option.direction == filter.orderDirection)
            return fromOption(filter.slot, option);
    }
    return TidalMyCollectionFilter::initial(filter.slot);
}

TidalMyCollectionFilter TidalMyCollectionSort::fromOption(
    TidalMyCollectionSortSlot slot, const TidalMyCollectionSortOption &option)
{
    return {slot, option.labelKey, option.value, option.direction};
}

QList<TidalMyCollectionFilter> TidalMyCollectionSort::decodeList(
    const std::optional<QString> &saved)
{
    QList<TidalMyCollectionFilter> filters;
    for (const auto slot : ORVIA_UNIT::AllSlots)
        filters.append(TidalMyCollectionFilter::initial(slot));
    if (!saved || saved->isEmpty())
        return filters;
    const std::optional<Json> root = parseJson(*saved);
    if (!root || !root->is_array())
        return filters;
    for (const Json &element : *root) {
        if (!element.is_object())
            continue;
        const TidalMyCollectionFilter filter
            = normalize(TidalMyCollectionFilter::fromJson(element));
        // The list is indexed by slot, so a later entry of a slot replaces an earlier one.
        filters[int(filter.slot)] = filter;
    }
    return filters;
}

QString TidalMyCollectionSort::encodeList(const QList<TidalMyCollectionFilter> &filters)
{
    Json list = Json::array();
    for (const auto &filter : filters)
        list.push_back(filter.toJson());
    return toJsonText(list);
}

} // namespace orvia
