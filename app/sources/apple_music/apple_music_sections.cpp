// The related sections under the track lists of Apple Music album, artist and playlist pages.
#include "sources/apple_music/apple_music_sections.h"

#include "core/about_text.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "sources/apple_music/apple_music_artist_ids.h"
#include "sources/apple_music/apple_music_catalog_ids.h"
#include "sources/apple_music/apple_music_json.h"

#include <QStringList>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Turns catalogue answers into content modules: a view of the first resource that has items
// becomes a section with a link to its full list. Album pages are gathered as slots, so parts
// still waiting on a request can stand beside finished ones, and albumSlots serves both ways of
// reading them; artist and playlist pages come back as plain lists. Without a login an album page
// still gets its videos, while the other pages get an empty list. The coroutines that use members
// again after an await hold a lifetime guard and check it first; the request helpers read no
// member once they have suspended.
constexpr int VideoLimit = 20;
constexpr int FeaturedArtistImage = 200;
constexpr int LibraryArtistAlbums = 25;

// One row drives both halves of an artist page: the view name goes into the request and later
// finds the items in the answer. The strings are literals read with fromLatin1, so new rows must
// stay within Latin-1.
struct ArtistView
{
    const char *view;
    // Shown only when the answer carries no title of its own for the view.
    const char *titleKey;
    ContentModuleLayout layout;
    // Cuts the items and is also handed to the module; empty leaves the view's items uncut.
    std::optional<int> trackLimit;
    const char *viewAllType;
};

// The views of a catalogue artist page, in page order.
const std::array<ArtistView, 7> ArtistViews{{
    {"top-songs", "apple_music_sec_top_songs", ContentModuleLayout::trackList, 5, "TRACK"},
    {"featured-albums", "apple_music_sec_albums", ContentModuleLayout::carousel, {}, "ALBUM"},
    {"full-albums", "music_album", ContentModuleLayout::carousel, {}, "ALBUM"},
    {"featured-playlists", "apple_music_sec_artist_playlists", ContentModuleLayout::carousel, {},
        "PLAYLIST"},
    {"singles", "apple_music_sec_singles_eps", ContentModuleLayout::carousel, {}, "ALBUM"},
    {"compilation-albums", "bugs_compilation_albums", ContentModuleLayout::carousel, {}, "ALBUM"},
    {"similar-artists", "apple_music_sec_similar_artists", ContentModuleLayout::carousel, {},
        "ARTIST"},
}};

// Wraps a section that is already known, or known to be missing, as a slot, so it can stand in one
// list with slots that still wait on a request. The module is taken by value and so lives in the
// coroutine's own frame.
ContentModuleSlot ready(std::optional<ContentModule> module)
{
    co_return module;
}

using apple_music_json::firstResourceOrEmpty;

// A section of a resource's view: the view's own title when it has one, else `titleKey`.
ContentModule viewSection(const Json &resource, const QString &view, const QString &titleKey,
    QList<ContentItem> items, ContentViewAll viewAll)
{
    const std::optional<QString> title = AppleMusicDto::viewTitle(resource, view);
    ContentModule module;
    module.title = title.value_or(titleKey);
    // Tells the two kinds of title apart: true for text taken from the answer, false for a key
    // such as "music_album".
    module.rawTitle = title.has_value();
    module.items = std::move(items);
    module.layout = ContentModuleLayout::carousel;
    module.viewAll = std::move(viewAll);
    return module;
}

// The about section of a resource's notes map at "attributes" → `key`.
std::optional<ContentModule> aboutOf(const Json &resource, std::string_view key)
{
    const Json *attributes = member(resource, "attributes");
    // Both levels are checked to be objects before a member is looked up in them, so a missing or
    // oddly typed value ends in no section.
    const Json *notes = attributes && attributes->is_object() ? member(*attributes, key) : nullptr;
    if (!notes || !notes->is_object())
        return std::nullopt;
    // The longer lookup order matters: "short" is read only when "standard" gives no text. With
    // neither, an empty string goes on to the about helpers.
    std::optional<QString> html = presentMemberText(*notes, "standard");
    if (!html)
        html = presentMemberText(*notes, "short");
    return aboutContentModule(aboutTextFromHtml(html.value_or(QString())));
}

// Takes over a running request and turns its albums into a carousel once they arrive; no albums
// means no section. For artist id 42 the link is "applemusicartist/42/full-albums". The id is
// taken by value because it is read after the await.
ContentModuleSlot fullAlbumsSlot(QCoro::Task<QList<ContentItem>> albums, QString artistId)
{
    const QList<ContentItem> items = co_await std::move(albums);
    if (items.isEmpty())
        co_return std::nullopt;
    co_return ContentModule{.title = u"music_album"_s,
        .items = items,
        .layout = ContentModuleLayout::carousel,
        .viewAll = ContentViewAll{
            .path = u"applemusicartist/"_s + artistId + u"/full-albums"_s, .type = u"ALBUM"_s}};
}

// Stands in for the albums request when no artist id is known, so the caller has a task to pass on
// in either case. Its empty list makes fullAlbumsSlot drop the section.
QCoro::Task<QList<ContentItem>> noItems()
{
    co_return QList<ContentItem>();
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicDetailSections::AppleMusicDetailSections(
    AppleMusicSourceContext &context, AppleMusicArtistIds &artists)
    : m_ctx(context), m_artists(artists)
{ }

// Works from the item alone, with no login or request. The fallback name is the record's own
// artistName, or the item's subtitle when that is blank. The first pair gives the id and the
// title; callers here test the id for emptiness before they use it in a request.
std::optional<ContentItem> AppleMusicDetailSections::relatedArtist(const ContentItem &item)
{
    const Json *attributes = member(item.raw, "attributes");
    QString fallback = attributes && attributes->is_object()
        ? memberText(*attributes, "artistName").trimmed()
        : QString();
    if (fallback.isEmpty())
        fallback = item.subtitle.trimmed();
    const QList<QPair<QString, QString>> artists
        = AppleMusicDto::relatedArtists(item.raw, fallback);
    if (artists.isEmpty())
        return std::nullopt;
    return ContentItem{.kind = ContentItemKind::artist,
        .id = artists.first().first,
        .title = artists.first().second,
        .raw = Json{{"source", toStd(AppleMusicDto::Source)}}};
}

QCoro::Task<std::optional<ContentModule>> AppleMusicDetailSections::relatedVideos(ContentItem item)
{
    const std::optional<ContentItem> artist = relatedArtist(item);
    const QString artistName = artist ? artist->title.trimmed() : item.subtitle.trimmed();
    QStringList parts{item.title.trimmed(), artistName};
    // Drops blank parts before joining, so the query has no stray space and is empty only when
    // both are blank: title "Blue" with artist " Ann " gives "Blue Ann", and with no artist just
    // "Blue".
    parts.removeAll(QString());
    const QString query = parts.join(u' ');
    if (query.isEmpty() || !m_ctx.in.newpipe)
        co_return std::nullopt;
    try {
        const QList<Json> records = co_await m_ctx.in.newpipe->search(query);
        Json list = Json::array();
        for (const Json &record : records)
            list.push_back(record);
        // The cut to 20 comes after the mapping, so it counts mapped items and not raw records.
        co_return ziruzIruzContentModule(ZiruzIruzDto::items(list).mid(0, ORVIA_UNIT::VideoLimit));
    } catch (const std::exception &) {
        // The page shows no videos.
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ContentItem>> AppleMusicDetailSections::artistFullAlbums(
    QString artistId, AppleMusicAuthContext auth)
{
    // A failure ends here as an empty list, which lets albumSlots await this request outside its
    // own try block and treat a failed row like an artist without albums.
    try {
        const Json answer = co_await m_ctx.in.services.content.artistDetail(
            artistId, auth.developerToken, auth.storefront, u"full-albums"_s);
        co_return AppleMusicDto::viewItems(
            ORVIA_UNIT::firstResourceOrEmpty(answer), u"full-albums"_s);
    } catch (const std::exception &) {
        // No row of the artist's albums.
    }
    co_return QList<ContentItem>();
}

QCoro::Task<> AppleMusicDetailSections::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    ContentModuleSlots slots = co_await albumSlots(std::move(album));
    co_await contentModuleSlotStream(std::move(slots), std::move(listener));
}

QCoro::Task<QList<ContentModule>> AppleMusicDetailSections::albumModules(ContentItem album)
{
    ContentModuleSlots slots = co_await albumSlots(std::move(album));
    QList<ContentModule> last;
    // Each delivery replaces the one before, so the list returned is the last the stream handed
    // over, or empty if it handed over none. The lambda refers to a local, which holds because
    // this coroutine stays suspended until the stream has ended.
    ContentModulesListener keepLast
        = [&last](QList<ContentModule> modules) { last = std::move(modules); };
    co_await contentModuleSlotStream(std::move(slots), std::move(keepLast));
    co_return last;
}

// The related videos at least; throws only when signed out.
QCoro::Task<ContentModuleSlots> AppleMusicDetailSections::albumSlots(ContentItem album)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    // QCoro tasks start when called, so the video search is already under way while the login and
    // the album are read.
    ContentModuleSlot videos = relatedVideos(album);
    // Moves the video task out of the enclosing frame, so it can serve one return only; every path
    // that calls it returns at once.
    auto videosOnly = [&videos] {
        ContentModuleSlots slots;
        slots.push_back(std::move(videos));
        return slots;
    };
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return videosOnly();
    // The full albums of the artist the item names are asked for while the album is read.
    std::optional<QCoro::Task<QList<ContentItem>>> early;
    QString earlyId;
    try {
        // A library album has to be translated to its catalogue id, since the request below reads
        // the catalogue. An empty id leaves before the early request is started, so there is
        // nothing to wait for on that path.
        const QString albumId = apple_music_ids::isLibraryAlbumItem(album)
            ? apple_music_ids::catalogIdForLibraryAdd(album)
            : album.id;
        if (albumId.isEmpty())
            co_return videosOnly();
        if (const std::optional<ContentItem> artist = relatedArtist(album))
            earlyId = artist->id;
        if (!earlyId.isEmpty())
            early.emplace(artistFullAlbums(earlyId, *auth));
        const Json answer = co_await m_ctx.in.services.content.albumDetail(
            albumId, auth->developerToken, auth->storefront, u"tracks,artists"_s, u"appears-on"_s);
        alive.check();
        const Json resource = firstResourceOrEmpty(answer);
        if (!resource.empty()) {
            const std::optional<ContentItem> mapped = AppleMusicDto::item(resource);
            // The artist named by the answer is preferred; the item the page was opened with is
            // used when the answer can't be mapped.
            const std::optional<ContentItem> albumArtist = relatedArtist(mapped.value_or(album));
            const QString artistId = albumArtist ? albumArtist->id : QString();
            QCoro::Task<QList<ContentItem>> fullAlbums = noItems();
            // The early request is reused only if the answer names the same artist. If the item
            // named 5 and the answer names 5, that task is taken over; if the answer names 9, a
            // second request goes out for 9 and the early one is left over.
            if (!artistId.isEmpty() && early && artistId == earlyId) {
                fullAlbums = std::move(*early);
                // A moved-from optional still counts as filled, so without this reset the check
                // further down would await a task that has been given away.
                early.reset();
            } else if (!artistId.isEmpty()) {
                fullAlbums = artistFullAlbums(artistId, *auth);
            }
            std::optional<ContentModule> appearsOn;
            QList<ContentItem> appearsItems = AppleMusicDto::viewItems(resource, u"appears-on"_s);
            if (!appearsItems.isEmpty()) {
                appearsOn = viewSection(resource, u"appears-on"_s, u"apple_music_sec_appears_on"_s,
                    std::move(appearsItems),
                    ContentViewAll{.path = u"applemusicalbum/"_s + albumId + u"/appears-on"_s,
                        .type = u"ALBUM"_s});
            }
            // Full albums and videos may still be waiting on their requests here; appears-on and
            // the about text were read from the album answer and are ready at once.
            ContentModuleSlots slots;
            slots.push_back(fullAlbumsSlot(std::move(fullAlbums), artistId));
            slots.push_back(ready(std::move(appearsOn)));
            slots.push_back(std::move(videos));
            slots.push_back(ready(aboutOf(resource, "editorialNotes")));
            // Still set when the answer named another artist or none. The albums are thrown away,
            // and the slots are handed out only after this request has ended.
            if (early)
                (void)co_await std::move(*early);
            alive.check();
            co_return slots;
        }
    } catch (const std::exception &error) {
        Logging::w(u"apple music album modules fetch failed"_s, Logging::describe(error));
    }
    // A dropped early request still ends before its arguments go.
    if (early)
        (void)co_await std::move(*early);
    // Reached after a caught error or an answer without a resource. The check is repeated because
    // the owner may have gone during the await above or while the failed request was out.
    alive.check();
    co_return videosOnly();
}

QCoro::Task<QList<ContentModule>> AppleMusicDetailSections::playlistModules(ContentItem playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    // These playlists, and those with an empty or library id, are turned away before the login is
    // read, as the request below needs a catalogue id.
    if (apple_music_ids::isOrviaPlaylist(playlist))
        co_return QList<ContentModule>();
    const QString id = apple_music_ids::applePlaylistId(playlist);
    if (id.isEmpty() || apple_music_ids::isLibraryPlaylistId(id))
        co_return QList<ContentModule>();
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return QList<ContentModule>();
    QList<ContentModule> modules;
    try {
        const Json answer = co_await m_ctx.in.services.content.playlistDetail(
            id, auth->developerToken, auth->storefront, u"featured-artists"_s);
        alive.check();
        const Json resource = firstResourceOrEmpty(answer);
        if (resource.empty())
            co_return modules;
        QList<ContentItem> artists = AppleMusicDto::viewItems(resource, u"featured-artists"_s);
        if (!artists.isEmpty()) {
            modules.append(
                viewSection(resource, u"featured-artists"_s, u"apple_music_sec_featured_artists"_s,
                    AppleMusicDto::withSizedImages(std::move(artists), FeaturedArtistImage),
                    ContentViewAll{.path = u"applemusicplaylist/"_s + id + u"/featured-artists"_s,
                        .type = u"ARTIST"_s}));
        }
        if (std::optional<ContentModule> about = aboutOf(resource, "description"))
            modules.append(std::move(*about));
    } catch (const std::exception &error) {
        // Comes first so that an error arriving after the owner has gone ends the call instead of
        // being logged and answered with a list.
        alive.check();
        Logging::w(u"apple music playlist modules fetch failed"_s, Logging::describe(error));
        // Answers a new empty list, so a section gathered before the failure is dropped too.
        co_return QList<ContentModule>();
    }
    co_return modules;
}

QCoro::Task<QList<ContentModule>> AppleMusicDetailSections::artistModules(ContentItem artist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return QList<ContentModule>();
    // A library artist is first looked up in the catalogue. If no catalogue id is found, or the
    // catalogue page comes back empty, which is also how its failure looks, the library's own
    // albums are shown instead.
    if (apple_music_ids::isLibraryArtistItem(artist)) {
        const QString catalogId = co_await m_artists.resolve(artist, *auth);
        alive.check();
        if (!catalogId.isEmpty()) {
            QList<ContentModule> modules = co_await catalogArtistModules(catalogId, *auth);
            // Needed before the fallback below, which reads the shared context again.
            alive.check();
            if (!modules.isEmpty())
                co_return modules;
        }
        co_return co_await libraryArtistModules(artist.id, *auth);
    }
    if (artist.id.isEmpty())
        co_return QList<ContentModule>();
    co_return co_await catalogArtistModules(artist.id, *auth);
}

QCoro::Task<QList<ContentModule>> AppleMusicDetailSections::catalogArtistModules(
    QString artistId, AppleMusicAuthContext auth)
{
    using namespace ORVIA_UNIT;
    // The names are joined with commas, so one request brings the views of all the rows.
    QStringList views;
    for (const ArtistView &row : ArtistViews)
        views.append(QString::fromLatin1(row.view));
    QList<ContentModule> modules;
    try {
        const Json answer = co_await m_ctx.in.services.content.artistDetail(
            artistId, auth.developerToken, auth.storefront, views.join(u','));
        const Json resource = firstResourceOrEmpty(answer);
        // Walks the table and not the answer, so the sections keep the table's order however the
        // answer is arranged. Views without items are skipped.
        for (const ArtistView &row : ArtistViews) {
            const QString view = QString::fromLatin1(row.view);
            QList<ContentItem> items = AppleMusicDto::viewItems(resource, view);
            if (items.isEmpty())
                continue;
            // With a limit of 5, twelve top songs become the first five; the link still leads to
            // the whole view, such as "applemusicartist/42/top-songs".
            if (row.trackLimit)
                items = items.mid(0, *row.trackLimit);
            ContentModule module
                = viewSection(resource, view, QString::fromLatin1(row.titleKey), std::move(items),
                    ContentViewAll{.path = u"applemusicartist/"_s + artistId + u'/' + view,
                        .type = QString::fromLatin1(row.viewAllType)});
            // Replaces the carousel that viewSection sets, which is what makes the top songs a
            // track list.
            module.layout = row.layout;
            module.trackLimit = row.trackLimit;
            modules.append(std::move(module));
        }
    } catch (const std::exception &error) {
        Logging::w(u"apple music artist modules fetch failed"_s, Logging::describe(error));
        co_return QList<ContentModule>();
    }
    co_return modules;
}

QCoro::Task<QList<ContentModule>> AppleMusicDetailSections::libraryArtistModules(
    QString artistId, AppleMusicAuthContext auth)
{
    QList<ContentModule> modules;
    try {
        // Unlike the catalogue requests above, this one passes the user token and no storefront.
        // It asks for 25 albums, and the section's link leads to the full list.
        const Json answer = co_await m_ctx.in.services.content.libraryArtistAlbums(
            artistId, auth.developerToken, ORVIA_UNIT::LibraryArtistAlbums, auth.userToken);
        QList<ContentItem> albums = apple_music_json::itemsOfData(answer);
        if (!albums.isEmpty()) {
            modules.append(ContentModule{.title = u"music_album"_s,
                .items = std::move(albums),
                .layout = ContentModuleLayout::carousel,
                .viewAll
                = ContentViewAll{.path = u"applemusiclibrary/artists/"_s + artistId + u"/albums"_s,
                    .type = u"ALBUM"_s}});
        }
    } catch (const std::exception &error) {
        Logging::w(u"apple music library artist albums fetch failed"_s, Logging::describe(error));
        // No exception derived from std::exception leaves this fallback, so the artist page then
        // simply has no sections.
        co_return QList<ContentModule>();
    }
    co_return modules;
}

} // namespace orvia
