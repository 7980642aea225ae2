#include "data/dtos/tidal_dto.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "data/dtos/classic_dto.h"
#include "data/dtos/queue_artwork.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const Json *mapMember(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    return value && value->is_object() ? value : nullptr;
}

const Json *listMember(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    return value && value->is_array() ? value : nullptr;
}

bool present(const Json &object, std::string_view key)
{
    return presentMember(object, key) != nullptr;
}

QString stringOf(const Json *value)
{
    return value && value->is_string() ? fromStd(value->get<std::string>()) : QString();
}

std::optional<QString> optionalText(const Json &object, std::string_view key)
{
    return presentMemberText(object, key);
}

std::optional<QString> asText(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const QString text = fromStd(value->get<std::string>());
        if (!text.trimmed().isEmpty())
            return text;
        return std::nullopt;
    }
    if (value->is_object())
        return asText(presentMember(*value, "text"));
    return std::nullopt;
}

QString artistDisplayName(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string())
        return fromStd(value->get<std::string>()).trimmed();
    if (value->is_object()) {
        const Json *named = firstPresentMember(*value, {"name", "title"});
        const QString name = named ? lenientTextForm(*named).trimmed() : QString();
        if (!name.isEmpty())
            return name;
        if (const Json *attributes = mapMember(*value, "attributes")) {
            const QString attributed = memberText(*attributes, "name").trimmed();
            if (!attributed.isEmpty())
                return attributed;
        }
        return {};
    }
    return lenientTextForm(*value).trimmed();
}

QString joinArtists(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string())
        return fromStd(value->get<std::string>()).trimmed();
    if (value->is_object())
        return artistDisplayName(value);
    if (value->is_array()) {
        QStringList names;
        for (const Json &element : *value) {
            const QString name = artistDisplayName(&element);
            if (!name.isEmpty())
                names.append(name);
        }
        return names.join(u", "_s);
    }
    return {};
}

QString artistsOf(const Json &object)
{
    return joinArtists(firstPresentMember(object, {"artists", "artist"}));
}

std::optional<ContentItemKind> kindFromHint(const QString &upper)
{
    if (isNonEntityViewAllType(upper))
        return std::nullopt;
    if (upper.contains(u"VIDEO"_s))
        return ContentItemKind::video;
    if (upper.contains(u"ARTIST"_s))
        return ContentItemKind::artist;
    if (upper.contains(u"ALBUM"_s) || upper == u"SINGLE"_s || upper == u"EP"_s)
        return ContentItemKind::album;
    if (isMixEntityToken(upper))
        return ContentItemKind::mix;
    if (upper.contains(u"PLAYLIST"_s))
        return ContentItemKind::playlist;
    if (upper.contains(u"TRACK"_s))
        return ContentItemKind::track;
    return std::nullopt;
}

std::optional<ContentItemKind> kindFromFields(const Json &entity)
{
    const bool artifact = present(entity, "artifactId");
    const Json *featured = presentMember(entity, "featured");
    if (artifact
        && (present(entity, "imageId") || (featured && featured->is_boolean() && *featured)))
        return ContentItemKind::video;
    if (present(entity, "mixType") || present(entity, "mixImages")
        || present(entity, "titleTextInfo"))
        return ContentItemKind::mix;
    if (present(entity, "imageId") && present(entity, "duration") && !present(entity, "album"))
        return ContentItemKind::video;
    if (mapMember(entity, "album") && present(entity, "artists"))
        return ContentItemKind::track;
    if (present(entity, "cover") || present(entity, "imageCover"))
        return ContentItemKind::album;
    if (present(entity, "name") && (present(entity, "picture") || present(entity, "image"))
        && !present(entity, "album"))
        return ContentItemKind::artist;
    const Json *attributes = mapMember(entity, "attributes");
    if (present(entity, "uuid") || (attributes && present(*attributes, "playlistType")))
        return ContentItemKind::playlist;
    return std::nullopt;
}

std::optional<ContentItemKind> kindOf(const std::optional<QString> &hint, const Json &entity)
{
    const QString upper = (hint ? *hint : memberText(entity, "type")).toUpper();
    if (const std::optional<ContentItemKind> hinted = kindFromHint(upper))
        return hinted;
    return kindFromFields(entity);
}

QString idOf(ContentItemKind kind, const Json &entity)
{
    if (kind == ContentItemKind::playlist && present(entity, "uuid"))
        return memberText(entity, "uuid");
    return firstPresentMemberText(entity, {"id", "uuid", "artifactId"});
}

QString titleOf(const Json &entity)
{
    const Json *attributes = mapMember(entity, "attributes");
    const QList<const Json *> candidates{
        presentMember(entity, "titleTextInfo"),
        presentMember(entity, "title"),
        attributes ? presentMember(*attributes, "name") : nullptr,
        presentMember(entity, "name"),
        presentMember(entity, "shortHeader"),
        presentMember(entity, "header"),
        presentMember(entity, "preTitle"),
        presentMember(entity, "subTitle"),
    };
    for (const Json *candidate : candidates) {
        if (const std::optional<QString> text = asText(candidate))
            return *text;
    }
    return {};
}

QString subtitleOf(ContentItemKind kind, const Json &entity)
{
    if (kind == ContentItemKind::artist)
        return {};
    const QString promoted = joinArtists(presentMember(entity, "promotedArtists"));
    if (!promoted.isEmpty())
        return promoted;
    if (kind == ContentItemKind::playlist)
        return {};
    const QString artists = artistsOf(entity);
    if (!artists.isEmpty())
        return artists;
    if (kind != ContentItemKind::mix) {
        if (const Json *album = mapMember(entity, "album")) {
            const QString albumArtists = artistsOf(*album);
            if (!albumArtists.isEmpty())
                return albumArtists;
        }
    }
    for (const auto key :
        {"subtitleTextInfo", "shortSubtitleTextInfo", "shortSubHeader", "subHeader"}) {
        if (const std::optional<QString> text = asText(presentMember(entity, key)))
            return *text;
    }
    return {};
}

std::optional<QString> mixImage(const Json &mix)
{
    if (const Json *list = listMember(mix, "mixImages")) {
        for (const Json &element : *list) {
            const QString url
                = element.is_object() ? stringOf(presentMember(element, "url")) : QString();
            if (!url.isEmpty())
                return url;
        }
    }
    for (const auto setKey : {"mixImages", "images", "detailMixImages"}) {
        const Json *sizes = mapMember(mix, setKey);
        if (!sizes)
            continue;
        for (const auto size : {"S", "SMALL", "M", "MEDIUM", "L", "LARGE"}) {
            const Json *value = presentMember(*sizes, size);
            if (!value)
                continue;
            const QString text = stringOf(value);
            if (text.startsWith(u"http"_s))
                return text;
            const QString url
                = value->is_object() ? stringOf(presentMember(*value, "url")) : QString();
            if (!url.isEmpty())
                return url;
        }
    }
    return std::nullopt;
}

std::optional<QString> squareImageOf(const Json &entity)
{
    return TidalDto::tidalImage(firstPresentMember(entity, {"squareImage", "image", "imageId"}));
}

std::optional<QString> imageOf(ContentItemKind kind, const Json &entity)
{
    const TidalImageProfile &profile = TidalDto::imageProfile;
    const auto albumCover = [&entity]() -> std::optional<QString> {
        const Json *album = mapMember(entity, "album");
        return album ? TidalDto::tidalImage(presentMember(*album, "cover")) : std::nullopt;
    };
    switch (kind) {
    case ContentItemKind::album:
        if (auto cover = TidalDto::tidalImage(presentMember(entity, "cover")))
            return cover;
        return TidalDto::v2CoverArt(entity);
    case ContentItemKind::playlist: {
        if (auto art = TidalDto::v2CoverArt(entity))
            return art;
        const Json *own = firstPresentMember(entity, {"squareImage", "image", "imageId"});
        if (own)
            return TidalDto::tidalImage(own);
        const Json *attributes = mapMember(entity, "attributes");
        return attributes ? TidalDto::tidalImage(presentMember(*attributes, "image"))
                          : std::nullopt;
    }
    case ContentItemKind::mix:
        if (auto image = mixImage(entity))
            return image;
        return squareImageOf(entity);
    case ContentItemKind::artist:
    case ContentItemKind::composer:
        return TidalDto::artistImageUrl(entity);
    case ContentItemKind::track: {
        const Json *album = mapMember(entity, "album");
        return TidalDto::tidalImage(presentMember(album ? *album : entity, "cover"));
    }
    case ContentItemKind::video: {
        const Json *still = firstPresentMember(entity, {"imageId", "image"});
        const std::optional<QString> image = present(entity, "artifactId")
            ? TidalDto::tidalImage(still, profile.videoWidth, profile.videoHeight)
            : TidalDto::tidalImage(still);
        return image ? image : albumCover();
    }
    case ContentItemKind::category:
        return TidalDto::tidalImage(presentMember(entity, "image"));
    case ContentItemKind::unknown:
        break;
    }
    return std::nullopt;
}

Json withSource(Json record)
{
    record["source"] = "TIDAL";
    return record;
}

Json marked(Json raw, const char *mark)
{
    raw[mark] = true;
    return raw;
}

// The entry's own picture fields laid over the record it wraps.
Json withArtistImageFields(Json entity, const Json &entry)
{
    for (const auto key : {"picture", "image", "selectedAlbumCoverFallback", "imageId", "cover"}) {
        if (const Json *value = presentMember(entry, key))
            entity[std::string(key)] = *value;
    }
    return entity;
}

const Json *wrapped(const Json &entry)
{
    const Json *inner = firstPresentMember(entry, {"item", "data", "mix"});
    return inner && inner->is_object() ? inner : nullptr;
}

QList<Json> unwrapRows(const Json &list)
{
    QList<Json> rows;
    for (const Json &entry : list) {
        if (!entry.is_object())
            continue;
        const Json *inner = firstPresentMember(entry, {"data", "item"});
        if (inner && inner->is_object()) {
            Json copy = *inner;
            if (const Json *type = presentMember(entry, "type"))
                copy["type"] = *type;
            rows.append(std::move(copy));
        } else if (inner && inner->is_array()) {
            for (const Json &element : *inner) {
                if (element.is_object())
                    rows.append(element);
            }
        } else {
            rows.append(entry);
        }
    }
    return rows;
}

QList<Json> flatRows(const Json &answer)
{
    if (answer.is_array())
        return unwrapRows(answer);
    if (!answer.is_object())
        return {};
    if (hasMember(answer, "items")) {
        const Json *items = listMember(answer, "items");
        return items ? unwrapRows(*items) : QList<Json>{};
    }
    for (const auto group : {"tracks", "albums", "playlists", "videos", "artists"}) {
        const Json *map = mapMember(answer, group);
        const Json *items = map ? listMember(*map, "items") : nullptr;
        if (items && !items->empty())
            return unwrapRows(*items);
    }
    return {};
}

QList<ContentItem> filterByType(
    const QList<ContentItem> &items, const std::optional<QString> &viewType)
{
    if (!viewType)
        return items;
    return forceContentItemsKind(items, contentKindFromViewAllType(*viewType));
}

QList<Json> objectsOf(const Json &list)
{
    QList<Json> objects;
    for (const Json &element : list) {
        if (element.is_object())
            objects.append(element);
    }
    return objects;
}

QList<Json> moduleItems(const Json &module)
{
    QList<const Json *> lists;
    const Json *paged = mapMember(module, "pagedList");
    lists.append(paged ? listMember(*paged, "items") : nullptr);
    lists.append(listMember(module, "items"));
    lists.append(listMember(module, "list"));
    for (const auto group : {"tracks", "albums", "playlists"}) {
        const Json *map = mapMember(module, group);
        lists.append(map ? listMember(*map, "items") : nullptr);
    }
    for (const Json *list : lists) {
        if (list && !list->empty())
            return objectsOf(*list);
    }
    for (const auto key : {"album", "playlist", "mix", "item", "data"}) {
        if (const Json *single = mapMember(module, key))
            return {*single};
    }
    return {};
}

const QStringList &cardRowTypes()
{
    static const QStringList types{u"HORIZONTAL_LIST"_s, u"SHORTCUT_LIST"_s,
        u"HORIZONTAL_LIST_WITH_CONTEXT"_s, u"ALBUM_LIST"_s, u"PLAYLIST_LIST"_s,
        u"COMPACT_GRID_CARD"_s};
    return types;
}

// The view type of a row whose items are all of one entity kind.
std::optional<QString> kindViewType(ContentItemKind kind)
{
    static const QList<ContentItemKind> entities{ContentItemKind::track, ContentItemKind::artist,
        ContentItemKind::video, ContentItemKind::album, ContentItemKind::playlist,
        ContentItemKind::mix};
    if (!entities.contains(kind))
        return std::nullopt;
    return contentItemKindName(kind).toUpper();
}

std::optional<QString> viewAllType(const Json &module, const QList<ContentItem> &items)
{
    const QString moduleId = memberText(module, "moduleId").toUpper();
    const QString type = memberText(module, "type").toUpper();
    for (const QString &word : {u"TRACK"_s, u"ARTIST"_s, u"VIDEO"_s, u"ALBUM"_s, u"PLAYLIST"_s}) {
        if (moduleId.contains(word) || type.contains(word))
            return word;
    }
    if (isMixEntityToken(moduleId) || isMixEntityToken(type))
        return u"MIX"_s;
    if (!items.isEmpty()) {
        const ContentItemKind first = items.first().kind;
        const bool shared = std::all_of(items.cbegin(), items.cend(),
            [first](const ContentItem &item) { return item.kind == first; });
        if (shared)
            return kindViewType(first);
    }
    return type.isEmpty() ? u"MIXED"_s : type;
}

std::optional<ContentViewAll> moduleViewAll(const Json &module, const QList<ContentItem> &items)
{
    const QString type = viewAllType(module, items).value_or(QString());
    const QString viewAll = stringOf(presentMember(module, "viewAll"));
    if (!viewAll.isEmpty()) {
        const qsizetype mark = viewAll.indexOf(u'?');
        const QString path = (mark < 0 ? viewAll : viewAll.left(mark)).trimmed();
        QString itemId;
        if (mark >= 0) {
            for (const QString &piece : viewAll.mid(mark + 1).split(u'&')) {
                const QStringList parts = piece.split(u'=');
                if (parts.size() == 2 && parts.first() == u"itemId"_s)
                    itemId = QUrl::fromPercentEncoding(parts.last().toUtf8());
            }
        }
        if (!path.isEmpty())
            return ContentViewAll{.path = u"tidalv2|"_s + path + u"|"_s + itemId, .type = type};
    }
    if (const Json *showMore = mapMember(module, "showMore")) {
        QString apiPath = stringOf(presentMember(*showMore, "apiPath"));
        if (!apiPath.isEmpty()) {
            if (apiPath.startsWith(u'/'))
                apiPath.remove(0, 1);
            return ContentViewAll{.path = apiPath, .type = type};
        }
    }
    return std::nullopt;
}

void appendModules(QList<ContentModule> &modules, const Json &list)
{
    for (const Json &module : list) {
        if (!module.is_object())
            continue;
        const QString type = memberText(module, "type").toUpper();
        const QString moduleId = memberText(module, "moduleId").toUpper();
        const bool preferTrack = type == u"TRACK_LIST"_s
            || (type == u"COMPACT_GRID_CARD"_s && moduleId.contains(u"TRACK"_s));
        QList<ContentItem> items;
        for (const Json &card : moduleItems(module)) {
            std::optional<ContentItem> item
                = TidalDto::itemFromHomeModuleCard(card, type, preferTrack);
            if (item && !item->id.isEmpty())
                items.append(std::move(*item));
        }
        if (items.isEmpty())
            continue;
        ContentModule row;
        row.title = asText(firstPresentMember(module, {"title", "name"})).value_or(QString());
        row.viewAll = moduleViewAll(module, items);
        row.items = std::move(items);
        row.chipRows = 1;
        row.rawTitle = true;
        modules.append(std::move(row));
    }
}

// The module maps of a home feed page: its "items", else the "modules" of each of its rows
// followed by its own "modules".
QList<Json> homeModuleMaps(const Json &page)
{
    QList<Json> maps;
    if (const Json *items = listMember(page, "items"))
        maps = objectsOf(*items);
    if (!maps.isEmpty())
        return maps;
    if (const Json *rows = listMember(page, "rows")) {
        for (const Json &row : *rows) {
            const Json *list = row.is_object() ? listMember(row, "modules") : nullptr;
            if (list)
                maps.append(objectsOf(*list));
        }
    }
    if (const Json *own = listMember(page, "modules"))
        maps.append(objectsOf(*own));
    return maps;
}

bool isHiddenHomeModule(const Json &module)
{
    const QString shape = firstPresentMemberText(module, {"subType", "type"}).toLower();
    if (shape == u"banner"_s)
        return true;
    if (memberText(module, "moduleId").toUpper().contains(u"CONTINUE_LISTEN"_s))
        return true;
    const QString title = firstPresentMemberText(module, {"title", "name"}).trimmed().toLower();
    return title.contains(u"recently played"_s);
}

QString firstArtistName(const Json &raw)
{
    if (const Json *artists = listMember(raw, "artists"); artists && !artists->empty()) {
        const Json &first = artists->front();
        if (first.is_object())
            return stringOf(presentMember(first, "name"));
    }
    if (const Json *artist = mapMember(raw, "artist"))
        return stringOf(presentMember(*artist, "name"));
    return {};
}

QString shortcutSubtitle(const ContentItem &item, const QString &userId)
{
    if (item.kind == ContentItemKind::artist)
        return {};
    const Json &raw = item.raw;
    const Json *attributes = mapMember(raw, "attributes");
    const QString playlistType = attributes && present(*attributes, "playlistType")
        ? memberText(*attributes, "playlistType")
        : memberText(raw, "type");
    if (playlistType == u"EDITORIAL"_s)
        return u"Created by TIDAL"_s;
    const Json *creator = presentMember(raw, "creator");
    if (creator) {
        const Json *id = creator->is_object() ? presentMember(*creator, "id") : creator;
        if (id && !userId.isEmpty() && lenientTextForm(*id) == userId)
            return u"Created by me"_s;
        if (creator->is_object()) {
            const QString name = stringOf(presentMember(*creator, "name"));
            if (!name.trimmed().isEmpty())
                return u"Created by "_s + name;
        }
    }
    const QString artist = firstArtistName(raw);
    if (!artist.trimmed().isEmpty())
        return u"Created by "_s + artist;
    return {};
}

struct HomeRow
{
    ContentModule module;
    bool trackRow = false;
};

std::optional<HomeRow> homeRow(const Json &module, const QString &userId)
{
    if (isHiddenHomeModule(module))
        return std::nullopt;
    const QString type = memberText(module, "type").toUpper();
    const QString moduleId = memberText(module, "moduleId").toUpper();
    const bool trackGrid = type == u"COMPACT_GRID_CARD"_s && moduleId.contains(u"TRACK"_s);
    const bool preferTrack = type == u"TRACK_LIST"_s || trackGrid;
    const Json *own = listMember(module, "items");
    const QList<Json> entries = own && !own->empty() ? objectsOf(*own) : moduleItems(module);
    QList<ContentItem> items;
    for (const Json &card : entries) {
        std::optional<ContentItem> item = TidalDto::itemFromHomeModuleCard(card, type, preferTrack);
        if (item && !item->id.isEmpty())
            items.append(std::move(*item));
    }
    if (items.isEmpty())
        return std::nullopt;
    HomeRow row;
    row.module.title = asText(firstPresentMember(module, {"title", "name"})).value_or(QString());
    if (moduleId == u"SHORTCUT_LIST"_s) {
        row.module.layout = ContentModuleLayout::shortcutGrid;
        for (ContentItem &item : items)
            item.subtitle = shortcutSubtitle(item, userId);
    } else if (preferTrack) {
        row.module.layout = ContentModuleLayout::trackList;
    } else if (type == u"COMPACT_GRID_CARD"_s) {
        row.module.layout = ContentModuleLayout::compactGrid;
    }
    const bool allTracks = std::all_of(items.cbegin(), items.cend(),
        [](const ContentItem &item) { return item.kind == ContentItemKind::track; });
    if (row.module.layout == ContentModuleLayout::trackList || (!row.module.layout && allTracks))
        row.module.trackLimit = 5;
    row.module.viewAll = moduleViewAll(module, items);
    row.module.items = std::move(items);
    row.module.chipRows = 1;
    row.module.rawTitle = true;
    row.trackRow = firstPresentMemberText(module, {"subType", "type"}).toUpper() == u"TRACK_LIST"_s;
    return row;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<QString> TidalDto::tidalImage(const Json *reference, int width, int height)
{
    if (reference && reference->is_object())
        reference = firstPresentMember(*reference, {"href", "url", "id", "uuid", "imageId"});
    if (!reference || !reference->is_string())
        return std::nullopt;
    const QString text = fromStd(reference->get<std::string>()).trimmed();
    if (text.isEmpty() || text == u"null"_s)
        return std::nullopt;
    if (text.startsWith(u"http"_s))
        return text;
    static const QRegularExpression slashes(u"/+"_s);
    QString path = QString(text).replace(u'-', u'/').replace(slashes, u"/"_s);
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    if (path.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(queue_artwork::TidalImageBase) + u"/images/"_s + path + u"/"_s
        + QString::number(width) + u"x"_s + QString::number(height) + u".jpg"_s;
}

std::optional<QString> TidalDto::v2CoverArt(const Json &resource)
{
    using namespace ORVIA_UNIT;
    const Json *attributes = mapMember(resource, "attributes");
    const Json *coverArt = attributes ? mapMember(*attributes, "coverArt") : nullptr;
    const Json *artAttributes = coverArt ? mapMember(*coverArt, "attributes") : nullptr;
    const Json *files = artAttributes ? listMember(*artAttributes, "files") : nullptr;
    if (!files || files->empty())
        return std::nullopt;
    const auto hrefOf = [](const Json &file) -> std::optional<QString> {
        const Json *href = file.is_object() ? presentMember(file, "href") : nullptr;
        if (href && href->is_string())
            return fromStd(href->get<std::string>());
        return std::nullopt;
    };
    if (auto first = hrefOf(files->front()))
        return first;
    if (files->size() > 1) {
        if (auto second = hrefOf((*files)[1]))
            return second;
    }
    return hrefOf(files->back());
}

std::optional<QString> TidalDto::artistImageRef(const Json &map)
{
    using namespace ORVIA_UNIT;
    QList<const Json *> places{&map};
    for (const auto key : {"attributes", "item", "artist", "data"})
        places.append(mapMember(map, key));
    for (const Json *place : places) {
        if (!place || !place->is_object())
            continue;
        for (const auto key :
            {"picture", "image", "selectedAlbumCoverFallback", "imageId", "cover"}) {
            const Json *value = presentMember(*place, key);
            if (!value)
                continue;
            if (value->is_string()) {
                const QString text = fromStd(value->get<std::string>()).trimmed();
                if (!text.isEmpty() && text != u"null"_s)
                    return text;
            } else if (value->is_object()) {
                const Json *ref = firstPresentMember(*value, {"href", "url", "id"});
                const QString text = stringOf(ref).trimmed();
                if (!text.isEmpty())
                    return text;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> TidalDto::artistImageUrl(const Json &artist)
{
    if (const std::optional<QString> ref = artistImageRef(artist)) {
        const Json reference = toStd(*ref);
        if (auto image = tidalImage(&reference))
            return image;
    }
    return v2CoverArt(artist);
}

std::optional<ContentItem> TidalDto::itemFromEntity(
    const Json &entity, const std::optional<QString> &typeHint)
{
    using namespace ORVIA_UNIT;
    if (!entity.is_object())
        return std::nullopt;
    std::optional<ContentItemKind> kind = kindOf(typeHint, entity);
    const Json *record = &entity;
    if (kind == ContentItemKind::album) {
        if (const Json *album = mapMember(entity, "album")) {
            record = album;
            const QString albumType = memberText(*album, "type");
            kind = kindOf(albumType.isEmpty() ? u"ALBUM"_s : albumType, *album);
        }
    }
    if (!kind)
        return std::nullopt;
    const QString id = idOf(*kind, *record);
    if (id.isEmpty())
        return std::nullopt;
    return ContentItem{
        .kind = *kind,
        .id = id,
        .title = cappedText(titleOf(*record)),
        .subtitle = cappedText(subtitleOf(*kind, *record)),
        .imageUrl = imageOf(*kind, *record),
        .raw = withSource(*record),
    };
}

std::optional<ContentItem> TidalDto::itemFromAny(const Json &entry)
{
    using namespace ORVIA_UNIT;
    if (!entry.is_object())
        return std::nullopt;
    std::optional<QString> type = optionalText(entry, "type");
    if (const Json *inner = wrapped(entry)) {
        if (!type)
            type = optionalText(*inner, "type");
        return itemFromEntity(withArtistImageFields(*inner, entry), type);
    }
    return itemFromEntity(entry, type);
}

QList<ContentItem> TidalDto::items(
    const QList<Json> &entries, const std::optional<QString> &typeHint)
{
    using namespace ORVIA_UNIT;
    QList<ContentItem> found;
    for (const Json &entry : entries) {
        std::optional<ContentItem> item;
        if (typeHint && isNonEntityViewAllType(*typeHint)) {
            item = itemFromHomeModuleCard(entry, *typeHint);
        } else if (!typeHint) {
            item = itemFromAny(entry);
        } else if (const Json *inner = entry.is_object() ? wrapped(entry) : nullptr) {
            item = itemFromEntity(withArtistImageFields(*inner, entry), typeHint);
        } else {
            item = itemFromEntity(entry, typeHint);
        }
        if (item && !item->id.isEmpty())
            found.append(std::move(*item));
    }
    return found;
}

QList<ContentItem> TidalDto::fromResponse(
    const Json &answer, const std::optional<QString> &viewType)
{
    using namespace ORVIA_UNIT;
    const std::optional<QString> hint
        = viewType && !isNonEntityViewAllType(*viewType) ? viewType : std::nullopt;
    const QList<Json> rows = flatRows(answer);
    if (!rows.isEmpty())
        return filterByType(items(rows, hint), viewType);
    if (answer.is_object() && (listMember(answer, "rows") || listMember(answer, "modules"))) {
        QList<ContentItem> all;
        for (const ContentModule &module : modulesFromFeed(answer)) {
            for (const ContentItem &item : module.items) {
                if (!item.id.isEmpty())
                    all.append(item);
            }
        }
        return filterByType(all, viewType);
    }
    return {};
}

QList<ContentItem> TidalDto::favorites(const QList<Json> &entries, const QString &kind)
{
    using namespace ORVIA_UNIT;
    QList<ContentItem> found = items(entries, kind);
    for (ContentItem &item : found)
        item.raw = marked(std::move(item.raw), "_tidalFavorite");
    return found;
}

QList<ContentItem> TidalDto::myCollectionPlaylists(const Json &answer)
{
    using namespace ORVIA_UNIT;
    const Json *entries
        = answer.is_object() ? firstPresentMember(answer, {"items", "data"}) : nullptr;
    if (!entries || !entries->is_array())
        return {};
    QList<ContentItem> found;
    for (const Json &entry : *entries) {
        if (!entry.is_object())
            continue;
        if (firstPresentMemberText(entry, {"itemType", "type"}).toUpper().contains(u"FOLDER"_s))
            continue;
        const Json *record = firstPresentMember(entry, {"data", "playlist"});
        if (!record)
            record = &entry;
        if (!record->is_object())
            continue;
        std::optional<ContentItem> item = itemFromEntity(*record, u"PLAYLIST"_s);
        if (!item || item->id.isEmpty())
            continue;
        item->raw = marked(std::move(item->raw), "_tidalFavorite");
        found.append(std::move(*item));
    }
    return found;
}

QList<ContentItem> TidalDto::categoryItems(const QList<Json> &entries, const QString &basePath)
{
    using namespace ORVIA_UNIT;
    QList<ContentItem> found;
    for (const Json &entry : entries) {
        if (!entry.is_object())
            continue;
        const QString name = memberText(entry, "name");
        if (name.isEmpty())
            continue;
        const QString path = optionalText(entry, "path").value_or(name);
        found.append(ContentItem{
            .kind = ContentItemKind::category,
            .id = basePath + u"/"_s + path,
            .title = cappedText(name),
            .subtitle = QString(),
            .imageUrl = tidalImage(presentMember(entry, "image")),
            .raw = withSource(entry),
        });
    }
    return found;
}

std::optional<ContentItem> TidalDto::itemFromHomeModuleCard(
    const Json &card, const QString &moduleType, bool preferTrack)
{
    using namespace ORVIA_UNIT;
    const QString rowType = moduleType.toUpper();
    if (preferTrack || !cardRowTypes().contains(rowType))
        return itemFromAny(card);
    if (!card.is_object())
        return std::nullopt;
    std::optional<QString> type = optionalText(card, "type");
    const Json *inner = firstPresentMember(card, {"item", "data"});
    const Json &entity = inner && inner->is_object() ? *inner : card;
    if (&entity != &card && !type)
        type = optionalText(entity, "type");
    const QString upper = type.value_or(QString()).toUpper();

    if (upper == u"ALBUM"_s || upper == u"SINGLE"_s || upper == u"EP"_s
        || rowType == u"ALBUM_LIST"_s || mapMember(entity, "album")) {
        if (const Json *album = mapMember(entity, "album"))
            return itemFromEntity(*album, u"ALBUM"_s);
        return itemFromEntity(entity, upper.isEmpty() ? u"ALBUM"_s : *type);
    }
    if (present(entity, "artistRoles"))
        return itemFromEntity(entity, u"ARTIST"_s);
    if (!present(entity, "artifactId"))
        return itemFromEntity(entity, type.value_or(u"PLAYLIST"_s));
    return itemFromEntity(entity, u"VIDEO"_s);
}

QList<ContentModule> TidalDto::modulesFromFeed(const Json &page)
{
    using namespace ORVIA_UNIT;
    QList<ContentModule> modules;
    if (!page.is_object())
        return modules;
    if (const Json *rows = listMember(page, "rows")) {
        for (const Json &row : *rows) {
            const Json *list = row.is_object() ? listMember(row, "modules") : nullptr;
            if (list)
                appendModules(modules, *list);
        }
    }
    if (const Json *own = listMember(page, "modules"))
        appendModules(modules, *own);
    if (modules.isEmpty()) {
        if (const Json *items = listMember(page, "items"))
            appendModules(modules, *items);
    }
    return modules;
}

QList<ContentModule> TidalDto::classicModules(const Json &categories)
{
    return ClassicDto::modules(
        categories, {u"tidal_id"_s, u"id"_s},
        [](const Json &entry, const QString &) -> std::optional<QString> {
            if (auto image = tidalImage(presentMember(entry, "tidal_thumbnail")))
                return image;
            return ClassicDto::moduleMzstaticThumb(entry,
                {presentMember(entry, "applemusic_thumbnail"),
                    presentMember(entry, "qobuz_thumbnail")});
        },
        u"TIDAL"_s);
}

QList<ContentItem> TidalDto::classicArtistItems(const Json &artists)
{
    return ClassicDto::artistItems(
        artists, {u"tidal_id"_s, u"id"_s},
        [](const Json &entry) -> std::optional<QString> {
            if (auto image = tidalImage(presentMember(entry, "tidal_thumb")))
                return image;
            return ClassicDto::firstThumb(
                {presentMember(entry, "apple_thumb"), presentMember(entry, "qobuz_thumb")});
        },
        u"TIDAL"_s);
}

QList<ContentModule> TidalDto::homeModules(
    const Json &page, const QString &userId, bool sortTrackLast)
{
    using namespace ORVIA_UNIT;
    QList<ContentModule> rows;
    QList<ContentModule> trackRows;
    if (!page.is_object())
        return rows;
    for (const Json &module : homeModuleMaps(page)) {
        std::optional<HomeRow> row = homeRow(module, userId);
        if (!row)
            continue;
        if (sortTrackLast && row->trackRow)
            trackRows.append(std::move(row->module));
        else
            rows.append(std::move(row->module));
    }
    rows.append(trackRows);
    return rows;
}

std::optional<QString> TidalDto::homeCursor(const Json &page)
{
    using namespace ORVIA_UNIT;
    if (!page.is_object())
        return std::nullopt;
    if (const Json *paging = mapMember(page, "page")) {
        const QString cursor = stringOf(presentMember(*paging, "cursor"));
        if (!cursor.isEmpty())
            return cursor;
    }
    const QString cursor = stringOf(presentMember(page, "cursor"));
    if (!cursor.isEmpty())
        return cursor;
    return std::nullopt;
}

} // namespace orvia
