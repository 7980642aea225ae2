// The item mappers of Apple Music's records, apart from the duration reader, which the queue
// file's parser takes alone.
#include "data/dtos/apple_music_dto.h"

#include "core/capped_text.h"
#include "data/dtos/classic_dto.h"
#include "data/dtos/queue_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using queue_json::objectOrEmpty;

namespace {
namespace ORVIA_UNIT {

// `owner` has to be an object already: callers test is_object first or pass the result of
// objectOrEmpty. A value of another type is treated like a missing one.
const Json *objectField(const Json &owner, std::string_view key)
{
    const Json *value = member(owner, key);
    return value && value->is_object() ? value : nullptr;
}

// Takes a null `owner` and passes the null on, so a lookup chain can end here without a test of
// its own for the step before.
const Json *listField(const Json *owner, std::string_view key)
{
    const Json *value = owner ? member(*owner, key) : nullptr;
    return value && value->is_array() ? value : nullptr;
}

// The match is exact, letter case included. A type outside this table, such as "stations", has no
// kind, and item then drops the whole resource.
std::optional<ContentItemKind> kindOfType(const QString &type)
{
    if (type == u"songs" || type == u"library-songs")
        return ContentItemKind::track;
    if (type == u"albums" || type == u"library-albums")
        return ContentItemKind::album;
    if (type == u"playlists" || type == u"library-playlists")
        return ContentItemKind::playlist;
    if (type == u"artists" || type == u"library-artists")
        return ContentItemKind::artist;
    if (type == u"music-videos")
        return ContentItemKind::video;
    return std::nullopt;
}

// Fills both placeholders of the artwork's URL template with the same number: at size 320,
// "{w}x{h}bb.jpg" becomes "320x320bb.jpg". A URL without placeholders comes back unchanged.
std::optional<QString> artworkOf(const Json &attributes, int size)
{
    const Json *artwork = objectField(attributes, "artwork");
    const QString url = artwork ? memberText(*artwork, "url") : QString();
    if (url.isEmpty())
        return std::nullopt;
    const QString pixels = QString::number(size);
    QString sized = url;
    sized.replace(u"{w}"_s, pixels).replace(u"{h}"_s, pixels);
    return sized;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<ContentItem> AppleMusicDto::item(const Json &resource)
{
    using namespace ORVIA_UNIT;
    // Everything below looks up members, so list entries that are not objects have to stop here.
    if (!resource.is_object())
        return std::nullopt;
    const QString type = memberText(resource, "type");
    const std::optional<ContentItemKind> kind = kindOfType(type);
    QString id = memberText(resource, "id");
    if (!kind || id.isEmpty())
        return std::nullopt;
    const Json &attributes = objectOrEmpty(member(resource, "attributes"));
    // The marks go on a copy, because the resource belongs to the caller and is const.
    Json raw = resource;
    raw["source"] = toStd(Source);
    if (*kind == ContentItemKind::track) {
        const Json *playParams = objectField(attributes, "playParams");
        const QString catalogId
            = playParams ? memberText(*playParams, "catalogId").trimmed() : QString();
        // A library song "i.abc" with catalogue id "123" becomes item "123", with "123" as raw
        // "id" and "i.abc" as "_libraryId". A song that is neither of library type nor has an "i."
        // id keeps its own id, even when it has a catalogue id.
        if (!catalogId.isEmpty() && (type == u"library-songs" || id.startsWith(u"i."_s))) {
            raw["id"] = toStd(catalogId);
            // `id` still holds the library id here, so this has to run before `id` is replaced.
            // When the two are equal there is nothing further to keep.
            if (catalogId != id)
                raw["_libraryId"] = toStd(id);
            id = catalogId;
        }
    }
    // Artists get no subtitle and the larger picture; playlists name their curator where the other
    // kinds name their artist.
    const bool artist = *kind == ContentItemKind::artist;
    const bool playlist = *kind == ContentItemKind::playlist;
    return ContentItem{
        .kind = *kind,
        .id = id,
        .title = cappedText(memberText(attributes, "name")),
        .subtitle = artist
            ? QString()
            : cappedText(memberText(attributes, playlist ? "curatorName" : "artistName")),
        .imageUrl = artworkOf(attributes, artist ? ArtistImageSize : ImageSize),
        .raw = std::move(raw),
    };
}

// Anything but an array gives an empty list. Entries that item refuses are left out, so positions
// in the result need not match those in `resources`; duplicates stay.
QList<ContentItem> AppleMusicDto::items(const Json &resources)
{
    QList<ContentItem> found;
    if (!resources.is_array())
        return found;
    for (const Json &resource : resources) {
        if (std::optional<ContentItem> one = item(resource))
            found.append(std::move(*one));
    }
    return found;
}

// Each step yields null when its part is missing or mistyped, and the next step tests for that, so
// a gap at any depth ends in an empty list.
QList<ContentItem> AppleMusicDto::viewItems(const Json &resource, const QString &view)
{
    using namespace ORVIA_UNIT;
    const Json *views = resource.is_object() ? objectField(resource, "views") : nullptr;
    const Json *one = views ? objectField(*views, toStd(view)) : nullptr;
    const Json *data = listField(one, "data");
    return data ? items(*data) : QList<ContentItem>();
}

std::optional<QString> AppleMusicDto::viewTitle(const Json &resource, const QString &view)
{
    using namespace ORVIA_UNIT;
    const Json *views = resource.is_object() ? objectField(resource, "views") : nullptr;
    const Json *one = views ? objectField(*views, toStd(view)) : nullptr;
    const Json *attributes = one ? objectField(*one, "attributes") : nullptr;
    const QString title = attributes ? memberText(*attributes, "title") : QString();
    if (title.isEmpty())
        return std::nullopt;
    return title;
}

QList<ContentItem> AppleMusicDto::chartTypeItems(const Json &charts, const QString &type)
{
    using namespace ORVIA_UNIT;
    const Json *results = charts.is_object() ? objectField(charts, "results") : nullptr;
    const Json *list = listField(results, toStd(type));
    // The empty test has to precede front(), which is undefined on an empty array.
    if (!list || list->empty() || !list->front().is_object())
        return {};
    // Further charts of the same type are not read, even when the first one has no items.
    const Json *data = listField(&list->front(), "data");
    return data ? items(*data) : QList<ContentItem>();
}

QList<Json> AppleMusicDto::genres(const Json &response)
{
    using namespace ORVIA_UNIT;
    QList<Json> found;
    const Json *data = response.is_object() ? listField(&response, "data") : nullptr;
    if (!data)
        return found;
    for (const Json &entry : *data) {
        if (!entry.is_object())
            continue;
        const QString id = memberText(entry, "id");
        // An entry without "attributes" is read through an empty object, so its name is empty and
        // the test below leaves it out.
        const QString name = memberText(objectOrEmpty(member(entry, "attributes")), "name");
        if (!id.isEmpty() && !name.isEmpty())
            found.append(Json{{"id", toStd(id)}, {"name", toStd(name)}});
    }
    return found;
}

// The list is taken by value, so the resizing does not reach the caller's items.
QList<ContentItem> AppleMusicDto::withSizedImages(QList<ContentItem> items, int size)
{
    for (ContentItem &entry : items) {
        // Blank images are skipped because sizedUrl would turn them into none; here they stay as
        // they were.
        if (entry.imageUrl && !entry.imageUrl->trimmed().isEmpty())
            entry.imageUrl = sizedUrl(entry.imageUrl, size);
    }
    return items;
}

// A missing URL and one of only spaces take the same way out. Unlike artworkOf, which fills
// placeholders, this leaves the resizing of a finished URL to ClassicDto.
std::optional<QString> AppleMusicDto::sizedUrl(const std::optional<QString> &url, int size)
{
    const QString trimmed = url ? url->trimmed() : QString();
    if (trimmed.isEmpty())
        return std::nullopt;
    return ClassicDto::resizeMzstatic(trimmed, size);
}

std::optional<QString> AppleMusicDto::detailHeaderUrl(const std::optional<QString> &url)
{
    return sizedUrl(url, ArtistImageSize);
}

// Walks "relationships", "artists" and "data" with a type check at each level, so an item whose
// raw copy lacks any of them gives an empty list.
QList<QPair<QString, QString>> AppleMusicDto::relatedArtists(
    const Json &raw, const QString &fallback)
{
    QList<QPair<QString, QString>> artists;
    const Json *relationships = presentMember(raw, "relationships");
    const Json *related = relationships && relationships->is_object()
        ? presentMember(*relationships, "artists")
        : nullptr;
    const Json *data = related && related->is_object() ? presentMember(*related, "data") : nullptr;
    if (!data || !data->is_array())
        return artists;
    for (const Json &entry : *data) {
        if (!entry.is_object())
            continue;
        const QString id = memberText(entry, "id");
        if (id.isEmpty())
            continue;
        const Json *attributes = presentMember(entry, "attributes");
        QString name = attributes && attributes->is_object()
            ? memberText(*attributes, "name").trimmed()
            : QString();
        // The fallback serves each nameless entry alike: for id "5" and fallback "Ann" the pair is
        // ("5", "Ann"), and with an empty fallback ("5", "5").
        if (name.isEmpty())
            name = fallback.isEmpty() ? id : fallback;
        artists.append({id, name});
    }
    return artists;
}

QList<ContentModule> AppleMusicDto::recommendationModules(const Json &response)
{
    using namespace ORVIA_UNIT;
    QList<ContentModule> modules;
    const Json *data = response.is_object() ? listField(&response, "data") : nullptr;
    if (!data)
        return modules;
    for (const Json &entry : *data) {
        if (!entry.is_object())
            continue;
        const Json &attributes = objectOrEmpty(member(entry, "attributes"));
        bool stations = false;
        // A single "stations" among the types drops the whole recommendation, whatever other types
        // it lists. Without a "resourceTypes" list it is kept.
        if (const Json *types = listField(&attributes, "resourceTypes")) {
            for (const Json &type : *types)
                stations = stations || valueText(&type) == u"stations";
        }
        if (stations)
            continue;
        const Json *title = objectField(attributes, "title");
        const QString text = title ? memberText(*title, "stringForDisplay") : QString();
        const Json *relationships = objectField(entry, "relationships");
        const Json *contents = relationships ? objectField(*relationships, "contents") : nullptr;
        const Json *list = listField(contents, "data");
        QList<ContentItem> found = list ? items(*list) : QList<ContentItem>();
        // Tested after the mapping, so a recommendation whose entries were all refused by item
        // also makes no empty section.
        if (found.isEmpty())
            continue;
        ContentModule module;
        module.title = text.isEmpty() ? u"apple_music_recommendations"_s : text;
        // Has to follow the same test as the title: true marks text from the response, false marks
        // the app's own key.
        module.rawTitle = !text.isEmpty();
        module.items = std::move(found);
        modules.append(std::move(module));
    }
    return modules;
}

QList<ContentModule> AppleMusicDto::classicModules(const Json &response)
{
    // ClassicDto does the reading; this supplies the id keys, the thumbnail choice and the source
    // name. The service's own keys are listed first.
    return ClassicDto::modules(
        response, {u"applemusic_id"_s, u"apple_id"_s},
        [](const Json &entry, const QString &) {
            return ClassicDto::moduleMzstaticThumb(entry,
                {presentMember(entry, "applemusic_thumbnail"),
                    presentMember(entry, "qobuz_thumbnail")});
        },
        Source);
}

QList<ContentItem> AppleMusicDto::classicArtistItems(const Json &artists)
{
    return ClassicDto::artistItems(
        artists, {u"apple_id"_s},
        [](const Json &entry) {
            // Either pointer can be null when the entry lacks that key. The order puts
            // "apple_thumb" ahead of "qobuz_thumb".
            return ClassicDto::firstThumb(
                {presentMember(entry, "apple_thumb"), presentMember(entry, "qobuz_thumb")});
        },
        Source);
}

} // namespace orvia
