/*
 * Reads Apple Music records and answers to tell library ids from catalogue ids and to find the
 * catalogue id a record names. The small readers at the top walk the JSON and return pointers into
 * it, null as soon as a link is missing or of the wrong type, so the JSON passed in must outlive
 * them. The functions that look for an id try its possible places in a fixed order, take the first
 * that passes a prefix or number test, and fall back to an empty text.
 */
#include "sources/apple_music/apple_music_catalog_ids.h"

#include "core/lenient_json.h"
#include "sources/tidal/tidal_identity.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::apple_music_ids {

namespace {
namespace ORVIA_UNIT {

const Json *objectAt(const Json &owner, std::string_view key)
{
    const Json *value = member(owner, key);
    return value && value->is_object() ? value : nullptr;
}

// The first element of a non-empty list whose first element is an object.
const Json *firstObject(const Json *list)
{
    if (!list || !list->is_array() || list->empty() || !list->front().is_object())
        return nullptr;
    return &list->front();
}

const Json *firstOfData(const Json &owner)
{
    return owner.is_object() ? firstObject(member(owner, "data")) : nullptr;
}

// "attributes" "playParams" when "attributes" is an object, else the record's own.
const Json *playParamsOf(const Json &raw)
{
    if (!raw.is_object())
        return nullptr;
    const Json *attributes = objectAt(raw, "attributes");
    const Json *params = attributes ? member(*attributes, "playParams") : nullptr;
    // Only a missing or null "playParams" falls back to the record's own; one of another type,
    // such as a text, ends the search with null.
    if (!params || params->is_null())
        params = member(raw, "playParams");
    return params && params->is_object() ? params : nullptr;
}

// relationships → catalog → data → first → id, trimmed.
QString catalogRelationId(const Json &raw)
{
    const Json *relationships = raw.is_object() ? objectAt(raw, "relationships") : nullptr;
    const Json *catalog = relationships ? objectAt(*relationships, "catalog") : nullptr;
    const Json *first = catalog ? firstOfData(*catalog) : nullptr;
    return first ? memberText(*first, "id").trimmed() : QString();
}

QString numericOrEmpty(const QString &id)
{
    // isNumericId ignores outer blanks, so they are cut here too; otherwise " 42 " would pass and
    // keep its blanks.
    return isNumericId(id) ? id.trimmed() : QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isNumericId(const QString &id)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        return false;
    // The whole text has to fit a signed 64-bit number: "9223372036854775807" passes, one more
    // does not, and "12a" fails.
    bool ok = false;
    (void)trimmed.toLongLong(&ok, 10);
    return ok;
}

bool isLibraryResourceId(const QString &id)
{
    const QString lower = id.trimmed().toLower();
    return lower.startsWith(u"l."_s) || lower.startsWith(u"p."_s) || lower.startsWith(u"i."_s);
}

bool isLibraryPlaylistId(const QString &id)
{
    const QString lower = id.trimmed().toLower();
    return lower.startsWith(u"p."_s) && !lower.startsWith(u"pl."_s);
}

bool looksLikeApplePlaylistId(const QString &id)
{
    const QString lower = id.trimmed().toLower();
    return lower.startsWith(u"pl."_s) || lower.startsWith(u"p."_s);
}

bool isLibraryArtistItem(const ContentItem &item)
{
    if (item.kind != ContentItemKind::artist)
        return false;
    // The type decides before the id does: a "library-artists" record counts even when its id is
    // numeric.
    if (memberText(item.raw, "type") == u"library-artists")
        return true;
    return !item.id.isEmpty() && !isNumericId(item.id);
}

bool isLibraryAlbumItem(const ContentItem &item)
{
    return item.id.startsWith(u"l."_s) || memberText(item.raw, "type") == u"library-albums";
}

bool isOrviaPlaylist(const ContentItem &item)
{
    if (tidal_identity::useOrviaMemberPlaylistTracks(item))
        return true;
    const Json *playlist = objectAt(item.raw, "playlist");
    const Json *flag = playlist ? member(*playlist, "isOrvia") : nullptr;
    // The flag must be a JSON true; 1 or "true" does not count.
    return flag && flag->is_boolean() && flag->get<bool>();
}

QString applePlaylistId(const ContentItem &item)
{
    const Json &raw = item.raw;
    const Json *playlist = objectAt(raw, "playlist");
    const Json *params = playParamsOf(raw);
    // The order decides when several ids fit. With "clientKey" "123", "catalogId" "pl.a" and the
    // play id "p.b", the first fails the prefix test and "pl.a" is taken, so the catalogue
    // playlist wins over the library one.
    const QStringList candidates{
        memberText(raw, "clientKey"),
        playlist ? memberText(*playlist, "clientKey") : QString(),
        memberText(raw, "applemusic_id"),
        params ? memberText(*params, "catalogId") : QString(),
        params ? memberText(*params, "id") : QString(),
        playlist ? memberText(*playlist, "id") : QString(),
        item.id,
        memberText(raw, "id"),
    };
    for (const QString &candidate : candidates) {
        const QString trimmed = candidate.trimmed();
        if (looksLikeApplePlaylistId(trimmed))
            return trimmed;
    }
    return QString();
}

QString collectionOf(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::track:
        return u"songs"_s;
    case ContentItemKind::album:
        return u"albums"_s;
    case ContentItemKind::artist:
        return u"artists"_s;
    case ContentItemKind::playlist:
        return u"playlists"_s;
    default:
        return {};
    }
}

// Looks at "playParams" first, then the catalogue relation, then the item's own id. With
// "catalogId" "900" and the item id "l.7" the result is "900".
QString catalogIdForLibraryAdd(const ContentItem &item)
{
    // This is no number test, because playlist ids such as "pl.9" have to pass as well.
    const auto usable = [](const QString &id) { return !id.isEmpty() && !isLibraryResourceId(id); };
    if (const Json *params = playParamsOf(item.raw)) {
        const QString catalogId = memberText(*params, "catalogId").trimmed();
        if (usable(catalogId))
            return catalogId;
        const Json *library = member(*params, "isLibrary");
        // With "isLibrary" true the "id" is passed over whatever its prefix. A missing or
        // non-boolean flag counts as false.
        if (!(library && library->is_boolean() && library->get<bool>())) {
            const QString id = memberText(*params, "id").trimmed();
            if (usable(id))
                return id;
        }
    }
    const QString related = catalogRelationId(item.raw);
    if (usable(related))
        return related;
    const QString own = item.id.trimmed();
    // The type is tested too, since a library artist's id need not begin with "l.", "p." or "i."
    // and would otherwise be returned as a catalogue id.
    if (isLibraryResourceId(own) || memberText(item.raw, "type").startsWith(u"library-"_s))
        return QString();
    return own;
}

QString catalogArtistIdFromRaw(const Json &raw)
{
    if (const Json *params = playParamsOf(raw)) {
        // Unlike catalogIdForLibraryAdd, this leaves the "id" of "playParams" aside and demands a
        // number. A "catalogId" that is not numeric does not end the search: the relation is read
        // next.
        const QString id = numericOrEmpty(memberText(*params, "catalogId"));
        if (!id.isEmpty())
            return id;
    }
    return numericOrEmpty(catalogRelationId(raw));
}

QString catalogIdFromCatalogRelationshipResponse(const Json &response)
{
    const Json *first = firstOfData(response);
    return first ? numericOrEmpty(memberText(*first, "id")) : QString();
}

QString catalogArtistIdFromLibraryResponse(const Json &response)
{
    if (const Json *first = firstOfData(response)) {
        const QString id = catalogArtistIdFromRaw(*first);
        if (!id.isEmpty())
            return id;
    }
    // Reached when the first resource is missing or names no numeric id. The loop tests the type
    // because an album or song id can be numeric as well.
    const Json *included = response.is_object() ? member(response, "included") : nullptr;
    if (!included || !included->is_array())
        return QString();
    for (const Json &entry : *included) {
        if (!entry.is_object() || memberText(entry, "type") != u"artists")
            continue;
        const QString id = numericOrEmpty(memberText(entry, "id"));
        if (!id.isEmpty())
            return id;
    }
    return QString();
}

QString catalogAlbumIdFromLibraryAlbums(const Json &response)
{
    if (!response.is_object())
        return QString();
    // A resource in "included" carries the catalogue id directly, so it is tried first; when none
    // fits, the search goes on in "data".
    const Json *included = member(response, "included");
    if (included && included->is_array()) {
        for (const Json &entry : *included) {
            if (!entry.is_object() || memberText(entry, "type") != u"albums")
                continue;
            const QString id = memberText(entry, "id").trimmed();
            if (!id.isEmpty() && !id.startsWith(u"l."_s))
                return id;
        }
    }
    const Json *data = member(response, "data");
    if (!data || !data->is_array())
        return QString();
    for (const Json &entry : *data) {
        if (!entry.is_object())
            continue;
        // Wrapped as an album item so that catalogIdForLibraryAdd can apply its order. An entry
        // with the id "l.7" and no catalogue reference yields "", and the next one is tried.
        const ContentItem album{
            .kind = ContentItemKind::album, .id = memberText(entry, "id"), .raw = entry};
        const QString id = catalogIdForLibraryAdd(album);
        if (!id.isEmpty())
            return id;
    }
    return QString();
}

QString exactArtistIdInSearch(const Json &response, const QString &name)
{
    const QString wanted = name.trimmed().toLower();
    const Json *results = response.is_object() ? objectAt(response, "results") : nullptr;
    const Json *artists = results ? objectAt(*results, "artists") : nullptr;
    const Json *data = artists ? member(*artists, "data") : nullptr;
    // An empty name has to be refused: entries without "attributes" give an empty `found`, which
    // would equal it.
    if (wanted.isEmpty() || !data || !data->is_array())
        return QString();
    for (const Json &entry : *data) {
        if (!entry.is_object())
            continue;
        const Json *attributes = objectAt(entry, "attributes");
        const QString found
            = attributes ? memberText(*attributes, "name").trimmed().toLower() : QString();
        const QString id = numericOrEmpty(memberText(entry, "id"));
        // Both tests must hold, so a namesake without a numeric id does not end the loop; of
        // several that fit, the first wins.
        if (found == wanted && !id.isEmpty())
            return id;
    }
    return QString();
}

} // namespace orvia::apple_music_ids
