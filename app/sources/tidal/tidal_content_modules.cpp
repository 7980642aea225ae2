// The rows around a Tidal album, artist or genre page, the album, artist and picture an item's
// actions open, and the now-playing panel of a Tidal track.

#include "sources/tidal/tidal_content_modules.h"

#include "core/about_text.h"
#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/tidal/tidal_content_support.h"
#include "sources/video/related_videos.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::countryOf;
using tidal_content::keyedModule;
using tidal_content::mapItems;

namespace {
namespace ORVIA_UNIT {

// Holds copies, not pointers into the album's JSON. The name may be empty even when an artist was
// found, because albumArtist tests only the id.
struct ArtistRef
{
    QString id;
    QString name;
};

// The album's artist: the first of its "artists" with an id, else its "artist".
std::optional<ArtistRef> albumArtist(const ContentItem &album)
{
    // With "artists" holding {"name":"Ann"} and then {"id":"7","name":"Bo"}, the first entry is
    // passed over for want of an id and Bo is taken. The single "artist" member is read only when
    // no entry of the list qualifies.
    const Json *artists = presentMember(album.raw, "artists");
    if (artists && artists->is_array()) {
        for (const Json &artist : *artists) {
            if (artist.is_object() && !memberText(artist, "id").isEmpty())
                return ArtistRef{memberText(artist, "id"), memberText(artist, "name")};
        }
    }
    const Json *artist = presentMember(album.raw, "artist");
    if (artist && artist->is_object() && presentMember(*artist, "id"))
        return ArtistRef{memberText(*artist, "id"), memberText(*artist, "name")};
    return std::nullopt;
}

// Turns raw credit entries into credits that can be shown, keeping their order. An entry
// {"type":"Producer","contributors":[{"name":"Ann"},{"name":""}]} becomes one Producer credit with
// Ann alone. An entry with no role, no contributor list or no named contributor is dropped, so a
// credit in the result has at least one name.
QList<ContentCredit> mappedCredits(const QList<Json> &entries)
{
    QList<ContentCredit> credits;
    for (const Json &entry : entries) {
        // The role is looked up under "type", "role" and "title", because entries may name it
        // under different keys.
        const QString role = firstPresentMemberText(entry, {"type", "role", "title"});
        const Json *contributors = presentMember(entry, "contributors");
        if (role.isEmpty() || !contributors || !contributors->is_array())
            continue;
        ContentCredit credit{.role = role, .contributors = {}};
        for (const Json &person : *contributors) {
            if (!person.is_object())
                continue;
            const QString name = memberText(person, "name");
            if (!name.isEmpty())
                credit.contributors.append({.name = name, .id = presentMemberText(person, "id")});
        }
        if (!credit.contributors.isEmpty())
            credits.append(std::move(credit));
    }
    return credits;
}

// The first of the track's "artists" with an id, else its "artist".
const Json *trackArtist(const Json &raw)
{
    // Returns a pointer into raw, so the result is valid only while raw lives and stays unchanged.
    // Unlike an entry taken from the list, the fallback "artist" may lack an id, which is why
    // relatedArtist tests the id again.
    const Json *artists = presentMember(raw, "artists");
    if (artists && artists->is_array()) {
        for (const Json &artist : *artists) {
            if (artist.is_object() && !memberText(artist, "id").isEmpty())
                return &artist;
        }
    }
    const Json *artist = presentMember(raw, "artist");
    return artist && artist->is_object() ? artist : nullptr;
}

// Takes the record by value, so the caller's JSON keeps its content. The record must be a JSON
// object, since a key cannot be set on a string or an array; both callers have checked that
// before.
Json withTidalSource(Json record)
{
    record["source"] = "TIDAL";
    return record;
}

// The most albums or top tracks the now-playing panel gets: a request limit for the albums, a cut
// after the fetch for the tracks.
constexpr int PanelItems = 10;

// A slot that finishes at once without a row. It stands in where the album's artist is unknown, so
// that the other slots keep their positions.
ContentModuleSlot noSlot()
{
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The session is kept by reference, and so are the inputs it hands out, so it must outlive this
// object.
TidalContentModules::TidalContentModules(TidalContentSession &session)
    : m_session(session), m_in(session.in())
{ }

TidalContentModules::~TidalContentModules() = default;

// The type test has to come first, because get_ref throws when the value is not a string. A
// missing picture is reported as nullopt, which lets relatedAlbum fall back to the track's own
// image.
std::optional<QString> TidalContentModules::tidalCoverUrl(const Json &value)
{
    if (!value.is_string() || value.get_ref<const std::string &>().empty())
        return std::nullopt;
    return TidalDto::tidalImage(&value, 640, 640);
}

// Album page.

ContentModuleSlots TidalContentModules::albumModuleSlots(ContentItem album)
{
    // Builds the slots without waiting for them, so no row holds up another. A logged-in user gets
    // five positions in a fixed order: artist's albums, related videos, similar artists, review,
    // credits. Without a user only the related videos remain, since that search takes no Tidal
    // token.
    const std::optional<TidalUser> user = m_session.optionalUser();
    const std::optional<ArtistRef> artist = albumArtist(album);
    QStringList words;
    // The search words are the album title and the artist's name, or the subtitle when no artist
    // was found. " Blue " by "Ann" gives "Blue Ann"; blank parts are skipped so no stray space
    // gets in, and if both are blank the query is empty and relatedVideosSlot gives no row.
    for (const QString &word :
        {album.title.trimmed(), (artist ? artist->name : album.subtitle).trimmed()}) {
        if (!word.isEmpty())
            words.append(word);
    }
    ContentModuleSlots slots;
    if (!user) {
        slots.push_back(relatedVideosSlot(words.join(u' ')));
        return slots;
    }
    if (artist) {
        slots.push_back(artistAlbumsSlot(*user, artist->id, u"tidal_artist_albums"_s, 50,
            u"ALBUMS"_s, u"artists/"_s + artist->id + u"/albums"_s));
    } else {
        slots.push_back(noSlot());
    }
    slots.push_back(relatedVideosSlot(words.join(u' ')));
    if (artist) {
        slots.push_back(artistListSlot(
            m_in.services.content.artistSimilar(artist->id, countryOf(*user), user->authToken),
            u"tidal_artist_similar"_s, u"ARTIST"_s,
            {.path = u"artists/"_s + artist->id + u"/similar"_s, .type = u"ARTIST"_s}, std::nullopt,
            std::nullopt));
    } else {
        slots.push_back(noSlot());
    }
    slots.push_back(albumReviewSlot(*user, album.id));
    slots.push_back(albumCreditsSlot(*user, album.id));
    return slots;
}

// The parameters are taken by value because this is a coroutine: its frame can outlive the call
// that built the strings, and a reference to them would then dangle. The filter chooses which
// releases are asked for, while the path goes into the row's "view all" target.
ContentModuleSlot TidalContentModules::artistAlbumsSlot(
    TidalUser user, QString artistId, QString titleKey, int limit, QString filter, QString path)
{
    ContentViewAll viewAll{.path = std::move(path), .type = u"ALBUM"_s};
    QCoro::Task<QList<Json>> request = m_in.services.content.artistAlbums(
        artistId, countryOf(user), limit, user.authToken, filter);
    co_return co_await artistListSlot(std::move(request), std::move(titleKey), u"ALBUM"_s,
        std::move(viewAll), std::nullopt, std::nullopt);
}

// Shared tail of the list rows: waits for a request its caller has already made, maps the entries
// to items of the given kind and wraps them in a module. A failed request and an empty answer end
// alike, without a row, so one bad row does not spoil the page.
ContentModuleSlot TidalContentModules::artistListSlot(QCoro::Task<QList<Json>> request,
    QString titleKey, QString kind, ContentViewAll viewAll, std::optional<int> trackLimit,
    std::optional<ContentModuleLayout> layout)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentItem> items;
    try {
        const QList<Json> entries = co_await std::move(request);
        alive.check();
        items = mapItems(entries, kind);
    } catch (const std::exception &) {
        // The check is repeated here because a request that throws skips the one in the try block.
        alive.check();
        co_return std::nullopt;
    }
    if (items.isEmpty())
        co_return std::nullopt;
    ContentModule module
        = keyedModule(std::move(titleKey), std::move(items), std::move(viewAll), layout);
    // Set on the finished module, since keyedModule is not given the limit. The artist page's top
    // tracks pass 5 here; the other rows pass none.
    module.trackLimit = trackLimit;
    co_return module;
}

ContentModuleSlot TidalContentModules::relatedVideosSlot(QString query)
{
    // The video service is optional, so the pointer is tested before it is dereferenced below.
    if (query.isEmpty() || !m_in.newpipe)
        co_return std::nullopt;
    co_return co_await relatedVideosModule(*m_in.newpipe, std::move(query));
}

ContentModuleSlot TidalContentModules::albumReviewSlot(TidalUser user, QString albumId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QString text;
    try {
        const Json review
            = co_await m_in.services.content.albumReview(albumId, countryOf(user), user.authToken);
        alive.check();
        // "text" is preferred, with "summary" as the second choice.
        text = firstPresentMemberText(review, {"text", "summary"});
    } catch (const std::exception &) {
        alive.check();
        text.clear();
    }
    // Emptiness is judged on the converted text, not on the raw answer. The failure path clears
    // the text and so leaves through the same exit as an album without a review.
    text = aboutTextFromHtml(text);
    if (text.isEmpty())
        co_return std::nullopt;
    ContentModule module
        = keyedModule(u"tidal_album_review"_s, {}, std::nullopt, ContentModuleLayout::about);
    module.text = text;
    co_return module;
}

// The credits travel in the module's own credits field and its item list stays empty; the layout
// tells which of the two to show. No row is made when mappedCredits has filtered out everything.
ContentModuleSlot TidalContentModules::albumCreditsSlot(TidalUser user, QString albumId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentCredit> credits;
    try {
        const QList<Json> entries
            = co_await m_in.services.content.albumCredits(albumId, countryOf(user), user.authToken);
        alive.check();
        credits = mappedCredits(entries);
    } catch (const std::exception &) {
        alive.check();
        credits.clear();
    }
    if (credits.isEmpty())
        co_return std::nullopt;
    ContentModule module
        = keyedModule(u"tidal_album_credits"_s, {}, std::nullopt, ContentModuleLayout::credits);
    module.credits = std::move(credits);
    co_return module;
}

// Artist page.

ContentModuleSlots TidalContentModules::artistModuleSlots(ContentItem artist)
{
    // Without a user the page gets no slots at all, unlike the album page, which still offers
    // related videos.
    ContentModuleSlots slots;
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user)
        return slots;
    TidalContentDioService &content = m_in.services.content;
    const QString cc = countryOf(*user);
    const QString &token = user->authToken;
    const QString &id = artist.id;
    const QString base = u"artists/"_s + id;
    slots.push_back(artistListSlot(content.artistTopTracks(id, cc, token), u"sec_top_tracks"_s,
        u"TRACK"_s, {.path = base + u"/toptracks"_s, .type = u"TRACK"_s}, 5,
        ContentModuleLayout::trackList));
    // Albums and EPs come from the same request and differ in the filter. For artist 7 the "view
    // all" paths are "artists/7/albums" and "artists/7/albums|EPSANDSINGLES": the part after the
    // bar keeps the two apart.
    slots.push_back(artistAlbumsSlot(
        *user, id, u"tidal_artist_albums"_s, 10, u"ALBUMS"_s, base + u"/albums"_s));
    slots.push_back(artistAlbumsSlot(*user, id, u"tidal_artist_eps"_s, 10, u"EPSANDSINGLES"_s,
        base + u"/albums|EPSANDSINGLES"_s));
    slots.push_back(artistListSlot(content.artistVideos(id, cc, token), u"tidal_artist_videos"_s,
        u"VIDEO"_s, {.path = base + u"/videos"_s, .type = u"VIDEO"_s}, std::nullopt, std::nullopt));
    slots.push_back(
        artistListSlot(content.artistSimilar(id, cc, token), u"tidal_artist_similar"_s, u"ARTIST"_s,
            {.path = base + u"/similar"_s, .type = u"ARTIST"_s}, std::nullopt, std::nullopt));
    slots.push_back(artistAboutSlot(*user, id));
    return slots;
}

// A failed request gives no row. Otherwise the text is handed on even if empty, so the empty case
// is left to aboutContentModule.
ContentModuleSlot TidalContentModules::artistAboutSlot(TidalUser user, QString artistId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QString text;
    try {
        const Json bio
            = co_await m_in.services.content.artistBio(artistId, countryOf(user), user.authToken);
        alive.check();
        text = memberText(bio, "text");
    } catch (const std::exception &) {
        alive.check();
        co_return std::nullopt;
    }
    co_return aboutContentModule(aboutTextFromHtml(text));
}

// Genre page.

QCoro::Task<QList<ContentModule>> TidalContentModules::genreModules(QString genrePath)
{
    // A user is required here, where the album and artist pages merely ask for one: these rows
    // have no form that works without a login.
    const TidalUser user = m_session.requireUser();
    QList<tidal_content::ListRow> lists;
    // Each tuple is a title key, a path suffix, an item kind and the most items to show. A
    // genrePath of "genres/jazz" makes the first row read "genres/jazz/tracks" with at most 5
    // entries. The tuples must keep identical member types, or the braced list no longer compiles.
    for (const auto &[titleKey, suffix, kind, most] : {
             std::tuple{"tidal_sec_new_tracks", "/tracks", "TRACK", 5},
             std::tuple{"tidal_sec_new_albums", "/albums", "ALBUM", 20},
             std::tuple{"tidal_sec_new_playlists", "/playlists", "PLAYLIST", 20},
             std::tuple{"tidal_sec_new_videos", "/videos", "VIDEO", 20},
         })
        lists.append({titleKey, genrePath + QString::fromLatin1(suffix), kind, most});
    // The page is these rows alone: when none of them can be read, the page says it failed,
    // not that the genre is empty.
    co_return co_await tidal_content::listSections(
        m_in.services.content, user, lists, tidal_content::WhenAllFail::fail);
}

// What an item's actions open.

std::optional<ContentItem> TidalContentModules::relatedAlbum(const ContentItem &track) const
{
    // An album without an id could not be opened, so it counts as no album.
    const Json *album = presentMember(track.raw, "album");
    if (!album || !album->is_object() || memberText(*album, "id").isEmpty())
        return std::nullopt;
    // The track's own image stands in when the album has no cover, or when its cover is not a
    // string or is empty.
    const Json *cover = presentMember(*album, "cover");
    std::optional<QString> image = cover ? tidalCoverUrl(*cover) : std::nullopt;
    return ContentItem{.kind = ContentItemKind::album,
        .id = memberText(*album, "id"),
        .title = memberText(*album, "title"),
        .subtitle = {},
        .imageUrl = image ? image : track.imageUrl,
        .raw = withTidalSource(*album)};
}

// Needs both an id and a name. The item is made by TidalDto where that accepts the record;
// otherwise it is put together by hand from the same record, so a sparse artist can still be
// opened.
std::optional<ContentItem> TidalContentModules::relatedArtist(const ContentItem &track) const
{
    const Json *artist = trackArtist(track.raw);
    if (!artist)
        return std::nullopt;
    const QString id = memberText(*artist, "id");
    const QString name = memberText(*artist, "name");
    if (id.isEmpty() || name.isEmpty())
        return std::nullopt;
    if (std::optional<ContentItem> item = TidalDto::itemFromEntity(*artist, u"ARTIST"_s))
        return item;
    return ContentItem{.kind = ContentItemKind::artist,
        .id = id,
        .title = name,
        .subtitle = {},
        .imageUrl = TidalDto::artistImageUrl(*artist),
        .raw = withTidalSource(*artist)};
}

QCoro::Task<std::optional<QString>> TidalContentModules::artistImage(ContentItem artist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Called outside the try block, so a missing login reaches the caller and is not mistaken for
    // a missing picture.
    const TidalUser user = m_session.requireUser();
    try {
        const Json info
            = co_await m_in.services.content.artistInfo(artist.id, countryOf(user), user.authToken);
        alive.check();
        const std::optional<QString> url = TidalDto::artistImageUrl(info);
        // An absent or empty address falls through to the picture the item already carries, the
        // same result as a failed request.
        if (url && !url->isEmpty())
            co_return url;
    } catch (const std::exception &) { }
    co_return artist.imageUrl;
}

// The now-playing panel.

QCoro::Task<QList<TidalCreditLine>> TidalContentModules::playingRelatedTrackCredits(QString trackId)
{
    // Here, as in the rest of the panel, a missing login or an empty id gives an empty result
    // without any request, because the panel only accompanies a track.
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user || trackId.isEmpty())
        co_return QList<TidalCreditLine>{};
    QList<Json> contributors;
    try {
        contributors = co_await m_in.services.content.trackContributors(
            trackId, countryOf(*user), user->authToken);
    } catch (const std::exception &) {
        co_return QList<TidalCreditLine>{};
    }
    QList<TidalCreditLine> lines;
    for (const Json &contributor : std::as_const(contributors)) {
        const QString role = memberText(contributor, "role").trimmed();
        const QString name = memberText(contributor, "name").trimmed();
        if (role.isEmpty() || name.isEmpty())
            continue;
        // Gathers the names under their role, in order of first appearance. Producer Ann, Mixer
        // Bo, Producer Cy, Producer Ann becomes two lines: Producer with Ann and Cy, Mixer with
        // Bo. The search is linear over the lines built so far.
        auto line = std::find_if(lines.begin(), lines.end(),
            [&role](const TidalCreditLine &l) { return l.role == role; });
        if (line == lines.end()) {
            lines.append(TidalCreditLine{.names = {}, .role = role});
            // Appending may move the list's storage and invalidate iterators, so the new line is
            // looked up again before its names are touched.
            line = lines.end() - 1;
        }
        if (!line->names.contains(name))
            line->names.append(name);
    }
    co_return lines;
}

QCoro::Task<std::optional<QString>> TidalContentModules::playingRelatedAlbumReview(QString albumId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user || albumId.isEmpty())
        co_return std::nullopt;
    QString text;
    try {
        const Json review = co_await m_in.services.content.albumReview(
            albumId, countryOf(*user), user->authToken);
        alive.check();
        // Only "text" is read here, without the "summary" fallback of albumReviewSlot, and it goes
        // through cappedAboutText instead of the HTML conversion.
        text = cappedAboutText(memberText(review, "text").trimmed());
    } catch (const std::exception &) {
        alive.check();
        co_return std::nullopt;
    }
    if (text.isEmpty())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<QList<ContentItem>> TidalContentModules::playingRelatedArtistAlbums(QString artistId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user || artistId.isEmpty())
        co_return QList<ContentItem>{};
    try {
        const QList<Json> albums = co_await m_in.services.content.artistAlbums(
            artistId, countryOf(*user), PanelItems, user->authToken);
        alive.check();
        co_return TidalDto::items(albums, u"album"_s);
    } catch (const std::exception &) {
        alive.check();
        co_return QList<ContentItem>{};
    }
}

QCoro::Task<QList<ContentItem>> TidalContentModules::playingRelatedArtistTopTracks(QString artistId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = m_session.optionalUser();
    if (!user || artistId.isEmpty())
        co_return QList<ContentItem>{};
    try {
        const QList<Json> tracks = co_await m_in.services.content.artistTopTracks(
            artistId, countryOf(*user), user->authToken);
        alive.check();
        // This request is given no limit, unlike the one for albums, so the list is cut
        // afterwards. From 30 items mid keeps the first 10; a shorter list comes back whole.
        co_return TidalDto::items(tracks, u"track"_s).mid(0, PanelItems);
    } catch (const std::exception &) {
        alive.check();
        co_return QList<ContentItem>{};
    }
}

} // namespace orvia
