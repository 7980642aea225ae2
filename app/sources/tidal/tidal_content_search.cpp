// Search on Tidal: one kind at a time, the previews of the global search, and the albums
// other services' pages look for on Tidal.

#include "sources/tidal/tidal_content_search.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/tidal_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/tidal/tidal_content_support.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::countryOf;

namespace {
namespace ORVIA_UNIT {

struct SearchKind
{
    ContentItemKind kind;
    const char *types;
    const char *member;
    const char *fallback;
};

const QList<SearchKind> &searchKinds()
{
    static const QList<SearchKind> kinds{
        {ContentItemKind::track, "TRACKS", "tracks", "TRACK"},
        {ContentItemKind::album, "ALBUMS", "albums", "ALBUM"},
        {ContentItemKind::artist, "ARTISTS", "artists", "ARTIST"},
        {ContentItemKind::video, "VIDEOS", "videos", "VIDEO"},
    };
    return kinds;
}

// The kind's member of a search answer as a page: its items and its total when Tidal gives
// one as a number.
ContentPage memberPage(const Json &answer, const SearchKind &kind)
{
    const Json *member = answer.is_object() ? presentMember(answer, kind.member) : nullptr;
    if (!member)
        return {};
    ContentPage page{TidalDto::fromResponse(*member, QString::fromLatin1(kind.fallback)), {}};
    const Json *total
        = member->is_object() ? presentMember(*member, "totalNumberOfItems") : nullptr;
    if (total && total->is_number())
        page.total = narrowToInt(clampedInteger(*total));
    return page;
}

std::optional<QString> linksNext(const Json &answer)
{
    const Json *links = answer.is_object() ? presentMember(answer, "links") : nullptr;
    const QString next = links && links->is_object() ? memberText(*links, "next") : QString();
    return next.isEmpty() ? std::nullopt : std::optional<QString>(next);
}

QList<Json> objectsIn(const Json &answer, std::string_view key)
{
    QList<Json> objects;
    const Json *list = answer.is_object() ? presentMember(answer, key) : nullptr;
    if (list && list->is_array()) {
        for (const Json &element : *list) {
            if (element.is_object())
                objects.append(element);
        }
    }
    return objects;
}

QString dumped(const Json &answer)
{
    return fromStd(answer.dump());
}

QList<ContentItem> filteredByTitle(const QList<ContentItem> &items, const QString &title)
{
    const QString filter = title.trimmed().toLower();
    if (filter.isEmpty())
        return items;
    QList<ContentItem> kept;
    for (const ContentItem &item : items) {
        if (item.title.toLower().contains(filter))
            kept.append(item);
    }
    return kept;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

TidalContentSearch::TidalContentSearch(TidalContentSession &session)
    : m_session(session), m_in(session.in())
{ }

TidalContentSearch::~TidalContentSearch() = default;

QCoro::Task<ContentPage> TidalContentSearch::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = co_await m_session.catalogUserOrNull();
    alive.check();
    if (!user)
        co_return ContentPage{};
    if (kind == ContentItemKind::playlist)
        co_return co_await searchPlaylistsPaged(std::move(query), *user, offset);
    const auto found = std::find_if(searchKinds().cbegin(), searchKinds().cend(),
        [kind](const SearchKind &entry) { return entry.kind == kind; });
    if (found == searchKinds().cend())
        co_return ContentPage{};
    try {
        const Json answer = co_await m_in.services.content.search(countryOf(*user), query,
            user->authToken, QString::fromLatin1(found->types), limit.value_or(20), offset);
        alive.check();
        co_return memberPage(answer, *found);
    } catch (const std::exception &) {
        alive.check();
        if (failureFailsTheList(offset))
            throw;
        co_return ContentPage{};
    }
}

// A page of the playlist search. The link to a page is kept under the query and the offset it
// starts at, so that two lists of one query never take each other's pages.
QCoro::Task<ContentPage> TidalContentSearch::searchPlaylistsPaged(
    QString query, TidalUser user, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString key = query.trimmed();
    std::optional<QString> link;
    m_playlistCursors.keepFor(QString::number(user.userId));
    if (offset > 0) {
        const std::optional<QString> *stored = m_playlistCursors.find({key, offset});
        if (!stored || !*stored || (*stored)->isEmpty())
            co_return ContentPage{};
        link = *stored;
    }
    try {
        PlaylistSearchPage page = co_await playlistSearchStep(query, user, link);
        alive.check();
        const int count = int(page.items.size());
        const bool more = page.next && !page.next->isEmpty();
        m_playlistCursors.keepFor(QString::number(user.userId));
        m_playlistCursors.insert({key, offset + count}, page.next);
        co_return ContentPage{std::move(page.items), offset + count + (more ? 1 : 0)};
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"Tidal v2 playlist search failed"_s, Logging::describe(error));
        if (failureFailsTheList(offset))
            throw;
        co_return ContentPage{};
    }
}

QCoro::Task<TidalContentSearch::PlaylistSearchPage> TidalContentSearch::searchPlaylistsV2(
    QString query, TidalUser user, std::optional<QString> next)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        co_return co_await playlistSearchStep(std::move(query), std::move(user), std::move(next));
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"Tidal v2 playlist search failed"_s, Logging::describe(error));
        co_return PlaylistSearchPage{};
    }
}

// The playlists of one page of results: their ids, their records, then their cover art.
QCoro::Task<TidalContentSearch::PlaylistSearchPage> TidalContentSearch::playlistSearchStep(
    QString query, TidalUser user, std::optional<QString> next)
{
    TidalContentDioService &content = m_in.services.content;
    const QString cc = countryOf(user);
    const QString &token = user.authToken;
    const Json results = co_await content.searchPlaylistIds(cc, next, query, token);
    PlaylistSearchPage page{.items = {}, .next = linksNext(results)};
    const QList<Json> hits = objectsIn(results, "data");
    const Json *data = results.is_object() ? presentMember(results, "data") : nullptr;
    if (!data || !data->is_array() || data->empty()) {
        Logging::w(u"Tidal v2 playlist search: no ids in response ("_s + dumped(results) + u")"_s);
        co_return page;
    }
    QStringList ids;
    for (const Json &hit : hits) {
        const QString id = memberText(hit, "id");
        if (!id.isEmpty())
            ids.append(id);
    }
    if (ids.isEmpty()) {
        Logging::w(u"Tidal v2 playlist search: ids present but unparseable"_s);
        co_return page;
    }
    const Json records = co_await content.playlistsByIds(cc, ids.join(u','), token);
    const QList<Json> playlists = objectsIn(records, "data");
    if (playlists.isEmpty()) {
        Logging::w(
            u"Tidal v2 playlist search: no playlists in response ("_s + dumped(records) + u")"_s);
        co_return page;
    }
    std::vector<QCoro::Task<Json>> covers;
    for (const Json &playlist : playlists)
        covers.push_back(
            content.playlistCoverArtRelationship(cc, memberText(playlist, "id"), token));
    QList<QString> artworkOf;
    QStringList artworkIds;
    for (QCoro::Task<Json> &cover : covers) {
        const Json relation = co_await std::move(cover);
        const QList<Json> links = objectsIn(relation, "data");
        const QString id = links.isEmpty() ? QString() : memberText(links.first(), "id");
        artworkOf.append(id);
        if (!id.isEmpty() && !artworkIds.contains(id))
            artworkIds.append(id);
    }
    QHash<QString, Json> artworks;
    if (!artworkIds.isEmpty()) {
        const Json answer = co_await content.artworksByIds(cc, artworkIds.join(u','), token);
        for (const Json &artwork : objectsIn(answer, "data")) {
            const QString id = memberText(artwork, "id");
            if (!id.isEmpty())
                artworks.insert(id, artwork);
        }
    }
    QList<Json> completed;
    for (qsizetype i = 0; i < playlists.size(); ++i) {
        Json playlist = playlists.at(i);
        const Json *own = presentMember(playlist, "attributes");
        Json attributes = own && own->is_object() ? *own : Json::object();
        const auto artwork = artworks.constFind(artworkOf.value(i));
        if (artwork != artworks.cend())
            attributes["coverArt"] = *artwork;
        playlist["attributes"] = std::move(attributes);
        completed.append(std::move(playlist));
    }
    page.items = TidalDto::items(completed, u"PLAYLIST"_s);
    co_return page;
}

QCoro::Task<ContentPage> TidalContentSearch::searchPreviewPlaylists(QString query)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = co_await m_session.catalogUserOrNull();
    alive.check();
    if (!user)
        co_return ContentPage{};
    PlaylistSearchPage page = co_await searchPlaylistsV2(query, *user, std::nullopt);
    alive.check();
    const int count = int(page.items.size());
    const bool more = page.next && !page.next->isEmpty();
    m_playlistCursors.keepFor(QString::number(user->userId));
    m_playlistCursors.insert({query.trimmed(), count}, page.next);
    co_return ContentPage{std::move(page.items), count + (more ? 1 : 0)};
}

QCoro::Task<TidalSearchPreview> TidalContentSearch::searchPreviewMain(QString query)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = co_await m_session.catalogUserOrNull();
    alive.check();
    if (!user)
        co_return TidalSearchPreview{};
    try {
        const Json answer = co_await m_in.services.content.search(countryOf(*user), query,
            user->authToken, u"TRACKS,ALBUMS,ARTISTS,PLAYLISTS,VIDEOS"_s, 10, 0);
        alive.check();
        TidalSearchPreview preview;
        for (const SearchKind &kind : searchKinds())
            preview.kinds[kind.kind] = memberPage(answer, kind);
        const Json *top = answer.is_object() ? presentMember(answer, "topHit") : nullptr;
        const Json *value = top && top->is_object() ? presentMember(*top, "value") : nullptr;
        if (value && value->is_object())
            preview.topHit = TidalDto::itemFromEntity(*value, presentMemberText(*top, "type"));
        co_return preview;
    } catch (const std::exception &) {
        alive.check();
        co_return TidalSearchPreview{};
    }
}

QCoro::Task<QList<ContentItem>> TidalContentSearch::searchAlbumsByTitle(
    QString query, QString titleFilter)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user)
        co_return QList<ContentItem>{};
    try {
        const Json answer = co_await m_in.services.content.search(
            user->countryCode, query, user->authToken, u"ALBUMS"_s, 10, 0);
        alive.check();
        const ContentPage albums
            = memberPage(answer, {ContentItemKind::album, "ALBUMS", "albums", "ALBUM"});
        co_return filteredByTitle(albums.items, titleFilter);
    } catch (const std::exception &) {
        alive.check();
        co_return QList<ContentItem>{};
    }
}

// The albums of the tracks Tidal has for an ISRC, each once, titled and subtitled as the
// first of its tracks.
QCoro::Task<QList<ContentItem>> TidalContentSearch::albumsByIsrc(QString isrc)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user)
        co_return QList<ContentItem>{};
    Json answer;
    try {
        answer
            = co_await m_in.services.content.tracksByIsrc(user->countryCode, isrc, user->authToken);
        alive.check();
    } catch (const std::exception &) {
        alive.check();
        co_return QList<ContentItem>{};
    }
    QList<ContentItem> albums;
    QSet<QString> taken;
    for (const Json &track : objectsIn(answer, "items")) {
        const Json *album = presentMember(track, "album");
        if (!album || !album->is_object())
            continue;
        std::optional<ContentItem> item = TidalDto::itemFromEntity(*album, u"ALBUM"_s);
        if (!item || item->id.isEmpty() || taken.contains(item->id))
            continue;
        taken.insert(item->id);
        const QString title = memberText(track, "title").trimmed();
        QStringList artists;
        for (const Json &artist : objectsIn(track, "artists")) {
            const QString name = memberText(artist, "name").trimmed();
            if (!name.isEmpty())
                artists.append(name);
        }
        Json raw = item->raw;
        for (const auto key : {"mediaMetadata", "audioQuality"}) {
            const auto value = track.find(key);
            raw[key] = value != track.end() ? *value : Json();
        }
        raw["_isrcTrack"] = track;
        albums.append(item->copyWith({.title = title.isEmpty() ? item->title : title,
            .subtitle = artists.isEmpty() ? item->subtitle : artists.join(u", "_s),
            .raw = std::move(raw)}));
    }
    co_return albums;
}

} // namespace orvia
