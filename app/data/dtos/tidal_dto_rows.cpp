#include "data/dtos/tidal_dto.h"

#include "core/lenient_json.h"
#include "data/dtos/classic_dto.h"
#include "data/dtos/tidal_dto_fields.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

// The rows of Tidal's pages and home feed, and the maker's classical catalogue, as the app's
// modules; the items in them are read by tidal_dto.cpp.
namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace tidal_fields;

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
