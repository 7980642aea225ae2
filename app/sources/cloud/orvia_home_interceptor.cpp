/*
 * Answers requests for the cloud home: rows of modules, paged lists, playlist details, playlist
 * search, recent history and sharing. Rows come from two OrviaLinkedSections objects, one for
 * music alone and one for other media types, and module sets that overlap share a flight per key.
 * A list request carries a path; viewAllPage or cloudListPage picks the method for it, which
 * checks the token, asks a service and turns the reply into items with resolved pictures. Failed
 * requests are mostly logged and answered with an empty result, but a failed folder read and a
 * rate-limited search reach the caller.
 */
#include "sources/cloud/orvia_home_interceptor.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_favorite_dio_service.h"
#include "services/cloud/orvia_library_folder_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/http/http_response.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/cloud/orvia_share.h"
#include "sources/library_folder/library_folder_interceptor.h"
#include "sources/tidal/tidal_identity.h"
#include "usecases/orvia_content_image.h"
#include "usecases/playable_queue_helpers.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Names passed to m_in.filter to read a screen's saved media types. The my-playlist list can
// follow its own screen or the home, so the two must stay distinct.
const QString homeScreen = u"orviaHome"_s;
const QString myPlaylistScreen = u"homeMyPlaylist"_s;

ContentPage pageOf(QList<ContentItem> items, std::optional<qint64> total)
{
    // The services' totals arrive in 64 bits and a page holds an int, so the total is narrowed
    // here.
    return ContentPage{.items = std::move(items), .total = narrowToInt(total)};
}

bool isMusicOnly(const QString &mediaTypes)
{
    // The whole text must match after trimming and upper-casing: " music " counts, while
    // "MUSIC,VIDEO" and an empty string do not.
    return mediaTypes.trimmed().toUpper() == u"MUSIC";
}

// The playlist search's rate limit: HTTP 429 whose body carries the code "429.1".
bool isSearchRateLimit(const HttpFailure &failure)
{
    const std::optional<HttpResponse> &response = failure.response();
    // A failure that carries no response cannot be told to be a rate limit, so it counts as an
    // ordinary one.
    if (!response || response->statusCode != 429)
        return false;
    const Json *body = response->data.json();
    // A 429 with a body that is not a JSON object, or with another code, gives false, and search
    // then handles it like its other failures.
    return body && body->is_object() && memberText(*body, "code") == u"429.1";
}

// A row that may be absent, as a list of at most one.
QCoro::Task<QList<ContentModule>> asList(QCoro::Task<std::optional<ContentModule>> row)
{
    std::optional<ContentModule> module = co_await std::move(row);
    if (!module)
        co_return {};
    co_return QList<ContentModule>{std::move(*module)};
}

// The header record of a playlist page: the item's record overlaid with the fetched playlist,
// keeping the item's "isOrvia" and "ownerId" (from its record or its nested "playlist").
Json playlistHeaderRaw(const Json &raw, const Json &playlist)
{
    // Members are written below, so a record that is not an object is replaced by an empty one.
    Json header = raw.is_object() ? raw : Json::object();
    const Json *nested = presentMember(header, "playlist");
    Json kept = Json::object();
    // Copied out before the overlay, which may overwrite both keys and also the "playlist" member
    // that `nested` points to. The item's own value goes first; the nested one is used only when
    // the item has none.
    for (const char *key : {"isOrvia", "ownerId"}) {
        if (const Json *own = presentMember(header, key))
            kept[key] = *own;
        else if (const Json *inner = nested ? presentMember(*nested, key) : nullptr)
            kept[key] = *inner;
    }
    for (const auto &[key, value] : playlist.items())
        header[key] = value;
    // Written last so that they win. With raw {"isOrvia": true, "title": "A"} and playlist
    // {"isOrvia": false, "title": "B"}, the header ends with isOrvia true and title "B".
    for (const auto &[key, value] : kept.items())
        header[key] = value;
    return header;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

OrviaHomeInterceptor::OrviaHomeInterceptor(Inputs inputs, Services services)
    : m_in(std::move(inputs)), m_services(services)
{
    // `inputs` has been moved into m_in by now, so the body reads m_in; `services` was only copied
    // and can still be read.
    const OrviaLinkedSections::Services linked{.recent = services.recent,
        .playlist = services.playlist,
        .member = services.member,
        .music = services.music,
        .clock = services.clock};
    // Serves media types other than music alone. View-all lists, deletion from the history and the
    // resolving of pictures also go through this object, whatever the media types are.
    m_allMedia = std::make_unique<OrviaLinkedSections>(m_in.device, QString(),
        u"sec_orvia_playlist"_s, m_in.memberToken, u"ORVIA"_s, linked,
        OrviaLinkedSectionsOptions{
            .orviaUnitedRecentViewAll = true, .playlistHints = m_in.trackCountHints});
    m_music = std::make_unique<OrviaLinkedSections>(m_in.device, u"MUSIC"_s,
        u"sec_orvia_playlist"_s, m_in.memberToken, u"ORVIA"_s, linked,
        OrviaLinkedSectionsOptions{.playlistHints = m_in.trackCountHints});
    m_folders = std::make_unique<LibraryFolderInterceptor>(m_in.memberToken,
        LibraryFolderInterceptor::Services{
            .folders = services.folders, .favorites = services.favorite});
}

// Defined here, where the section and folder classes are complete, because the owning pointers
// need the full types to delete them.
OrviaHomeInterceptor::~OrviaHomeInterceptor() = default;

QString OrviaHomeInterceptor::providerId() const
{
    return u"orvia_home"_s;
}

std::optional<QString> OrviaHomeInterceptor::token() const
{
    // An empty token counts as none, so callers need only test whether there is a value. It is
    // asked for anew at each call, so a sign-in or sign-out shows at the next request.
    std::optional<QString> value = m_in.memberToken ? m_in.memberToken() : std::nullopt;
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

OrviaLinkedSections &OrviaHomeInterceptor::sectionsFor(const QString &mediaTypes) const
{
    return isMusicOnly(mediaTypes) ? *m_music : *m_allMedia;
}

QString OrviaHomeInterceptor::currentMediaTypesFilter() const
{
    // Read at each call, so a list requested after the filter changed uses the new value. With no
    // filter callback the normalizing starts from an empty string.
    const QString saved = m_in.filter ? m_in.filter(homeScreen) : QString();
    return OrviaLinkedSections::normalizeMediaTypes(saved);
}

QString OrviaHomeInterceptor::moduleSetKey(const QString &set, const ModuleSetOptions &options)
{
    QString mediaTypes = options.mediaTypes;
    // The music loads replace blank types with "MUSIC", so the key does the same and a blank
    // request joins a "MUSIC" one. Empty types with "MOBILE" give "music-secondary|MUSIC|MOBILE";
    // for the set "secondary" they stay empty, giving "secondary||MOBILE".
    if (set.startsWith(u"music-") && mediaTypes.trimmed().isEmpty())
        mediaTypes = u"MUSIC"_s;
    return set + u"|"_s + mediaTypes + u"|"_s + options.bannerResolution;
}

// Module sets

QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::once(QString key, ModuleLoad load)
{
    // The reference is held across the await while calls for other keys may add entries; std::map
    // does not move its elements when it grows.
    ModuleSet &flight = m_inFlight[key];
    co_return co_await flight.run(load);
}

// A failure goes through to the caller, as it does in homeSecondaryModules. The music sets, the
// recent rows and the my-playlist row log it and give an empty list instead.
QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::homePrimaryModules(ModuleSetOptions options)
{
    if (!token())
        co_return {};
    // Remembered for homeRecentModules, which uses these types when it is called without its own.
    // A call without a token returns above and leaves the earlier value.
    m_lastMediaTypes = options.mediaTypes;
    OrviaLinkedSections *sections = &sectionsFor(options.mediaTypes);
    const QString mediaTypes = options.mediaTypes;
    const QString key = moduleSetKey(u"primary"_s, options);
    const ModuleLoad load = [sections, mediaTypes] {
        return sections->endSections(
            OrviaEndSectionsOptions{.enrichFromDevice = false, .mediaTypes = mediaTypes});
    };
    co_return co_await once(key, load);
}

QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::homeSecondaryModules(
    ModuleSetOptions options)
{
    if (!token())
        co_return {};
    const QString key = moduleSetKey(u"secondary"_s, options);
    const QString mediaTypes = options.mediaTypes;
    const QString resolution = options.bannerResolution;
    const ModuleLoad load
        = [this, mediaTypes, resolution] { return loadHomeSecondary(mediaTypes, resolution); };
    co_return co_await once(key, load);
}

QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::loadHomeSecondary(
    QString mediaTypes, QString bannerResolution)
{
    OrviaLinkedSections &sections = sectionsFor(mediaTypes);
    // The five loads run at once; each is awaited in slot order.
    auto banner = sections.bannerSection(bannerResolution);
    // A QCoro::Task starts when it is created, so these calls overlap. Awaiting each one on its
    // own line would make the rows load one after another.
    auto recommend = sections.recommendPlaylistSection(mediaTypes);
    auto newest = sections.recentNewPlaylistSection(mediaTypes);
    auto popular = sections.popularPlaylistSection(mediaTypes);
    std::optional<QCoro::Task<QList<ContentModule>>> related;
    if (m_in.related)
        related.emplace(m_in.related(mediaTypes));
    QList<ContentModule> modules;
    // Tasks can be moved but not copied, so the array points at the locals, which stay in the
    // coroutine's frame until the loop is done.
    const std::array<QCoro::Task<std::optional<ContentModule>> *, 4> slots{
        &banner, &recommend, &newest, &popular};
    for (auto *single : slots) {
        // The rows keep the order of the array, whichever reply comes first, and an absent row is
        // skipped. A row that throws ends the whole set, since nothing here catches it.
        std::optional<ContentModule> module = co_await std::move(*single);
        if (module)
            modules.append(std::move(*module));
    }
    if (related) {
        const QList<ContentModule> relatedModules = co_await std::move(*related);
        modules.append(relatedModules);
    }
    co_return modules;
}

QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::musicHomePrimaryModules(
    ModuleSetOptions options)
{
    if (!token())
        co_return {};
    const QString key = moduleSetKey(u"music-primary"_s, options);
    // The same rule for blank types as in moduleSetKey. Key and request must agree, or callers
    // sharing a key could be given rows for other types than they asked for.
    const QString mediaTypes
        = options.mediaTypes.trimmed().isEmpty() ? u"MUSIC"_s : options.mediaTypes;
    OrviaLinkedSections *sections = m_music.get();
    try {
        const ModuleLoad load = [sections, mediaTypes] {
            return sections->endSections(OrviaEndSectionsOptions{.includeMyPlaylist = false,
                .includeRecentArtist = false,
                .includeZiruzIruz = false,
                .mediaTypes = mediaTypes});
        };
        // The await has to stay inside the try, where a failure of the shared load is caught for
        // this caller.
        co_return co_await once(key, load);
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] music home primary modules failed"_s, error);
    }
    co_return {};
}

QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::musicHomeSecondaryModules(
    ModuleSetOptions options)
{
    if (!token())
        co_return {};
    const QString key = moduleSetKey(u"music-secondary"_s, options);
    const QString mediaTypes
        = options.mediaTypes.trimmed().isEmpty() ? u"MUSIC"_s : options.mediaTypes;
    OrviaLinkedSections *sections = m_music.get();
    try {
        const ModuleLoad load
            = [sections, mediaTypes] { return asList(sections->myPlaylistSection(mediaTypes)); };
        co_return co_await once(key, load);
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] music home secondary modules failed"_s, error);
    }
    co_return {};
}

QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::homeRecentModules(
    std::optional<QString> mediaTypes)
{
    if (!token())
        co_return {};
    // The fallback applies only when no value was given; an empty string is a value and is used as
    // it is.
    const QString types = mediaTypes.value_or(m_lastMediaTypes);
    try {
        co_return co_await sectionsFor(types).recentPlaybackSections(true, true, types);
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] home recent modules failed"_s, error);
    }
    co_return {};
}

QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::musicHomeRecentModules(QString mediaTypes)
{
    if (!token())
        co_return {};
    // Blank types mean music here, not the types last used by the cloud home, so the two homes do
    // not affect each other's recent rows.
    const QString types = mediaTypes.trimmed().isEmpty() ? u"MUSIC"_s : mediaTypes;
    try {
        co_return co_await m_music->recentPlaybackSections(false, false, types);
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] music home recent modules failed"_s, error);
    }
    co_return {};
}

QCoro::Task<QList<ContentModule>> OrviaHomeInterceptor::homeMyPlaylistModules(QString mediaTypes)
{
    if (!token())
        co_return {};
    try {
        // Runs outside once, so each call asks again even while an earlier one is still out.
        co_return co_await asList(sectionsFor(mediaTypes).myPlaylistSection(mediaTypes, true));
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] home my playlist modules failed"_s, error);
    }
    co_return {};
}

// View-all lists

QCoro::Task<QList<ContentItem>> OrviaHomeInterceptor::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // Without a limit a page of 30 is read; the total is dropped, since the caller gets only the
    // items.
    const ContentPage page = co_await viewAllPage(std::move(link), limit.value_or(30), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::viewAllPage(
    ContentViewAll link, int limit, int offset)
{
    // Parsed before the link is moved on. The methods that take the link parse it again and check
    // the kind, because cloudListPage calls them without passing this switch.
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    switch (path.list) {
    case OrviaHomeList::favorites:
        co_return co_await favoriteContentsWithTotal(std::move(link), limit, offset);
    case OrviaHomeList::homeMyPlaylist:
        co_return co_await homeMyPlaylistContentsWithTotal(std::move(link), limit, offset);
    case OrviaHomeList::libraryMyPlaylist:
        co_return co_await myPlaylistContentsWithTotal(std::move(link), limit, offset);
    case OrviaHomeList::libraryFolder:
        // An exception from this read leaves the method, while a failed linked list below ends as
        // an empty page.
        co_return co_await libraryFolderContentsWithTotal(std::move(link), limit, offset);
    case OrviaHomeList::memberPlaylist:
        co_return co_await memberPlaylistPage(path, limit, offset);
    case OrviaHomeList::tagPlaylist:
        co_return co_await tagPlaylistPage(path.tag, limit, offset);
    case OrviaHomeList::popularPlaylist:
        co_return co_await popularPlaylistPage(limit, offset);
    case OrviaHomeList::linked:
        break;
    }
    std::optional<ContentPage> linked;
    try {
        // A failure leaves `linked` without a value, and value_or then turns that into an empty
        // page.
        linked = co_await m_allMedia->viewAllPageWithTotal(std::move(link), limit, offset);
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] linked view-all failed"_s, error);
    }
    co_return linked.value_or(ContentPage{});
}

QCoro::Task<OrviaHomePage> OrviaHomeInterceptor::viewAllWithTotal(
    ContentViewAll link, int limit, int offset)
{
    // Recent lists go around viewAllPage because their reader says itself whether the page is the
    // last. For the other lists that is worked out below from the total, the number of items, the
    // limit and the offset.
    if (OrviaHomePaths::isRecentPath(link.path)) {
        try {
            const OrviaRecentPage recent
                = co_await m_allMedia->viewAllRecentWithTotal(std::move(link), limit, offset);
            co_return OrviaHomePage{
                .items = recent.items, .total = recent.total, .isLast = recent.isLast};
        } catch (const std::exception &error) {
            Logging::caught(u"[orvia home] recent view-all failed"_s, error);
        }
        co_return {};
    }
    const ContentPage page = co_await viewAllPage(std::move(link), limit, offset);
    const bool last = OrviaHomePaths::isLastPage(page.total, int(page.items.size()), limit, offset);
    co_return OrviaHomePage{.items = page.items, .total = page.total, .isLast = last};
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::favoriteContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    const std::optional<QString> member = token();
    // A limit below 1 is refused before it is used to work out the page number; the other paged
    // lists keep the same rule.
    if (path.list != OrviaHomeList::favorites || !member || limit < 1)
        co_return {};
    const QString sourceFilter = link.type;
    // A link with a type shows one source: "TIDAL" is then both the filter and the tag of the
    // items. A link without one follows the home's saved filter and tags its items "ORVIA".
    const QString mediaTypes = sourceFilter.isEmpty() ? currentMediaTypesFilter() : sourceFilter;
    const QString sourceTag = sourceFilter.isEmpty() ? u"ORVIA"_s : sourceFilter;
    const QString sort = OrviaHomePaths::favoritesSort(path.type, path.sort);
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    try {
        Json reply;
        if (path.type == u"playlist") {
            reply = co_await m_services.favorite.favoritePlaylists(
                mediaTypes, page, limit, sort, *member);
        } else {
            // The kind becomes part of the request path, so "track" asks for "track/favorite".
            // Playlists have their own call above.
            reply = co_await m_services.favorite.favorites(mediaTypes, path.type + u"/favorite"_s,
                sort, *member, sourceFilter.isEmpty(), page, limit);
        }
        QList<ContentItem> items = OrviaDto::favorites(reply, path.type, sourceTag);
        // Awaited within the try, so a failure while the pictures are resolved also gives the
        // empty page.
        items = co_await m_allMedia->resolveTrackImages(std::move(items));
        co_return pageOf(std::move(items), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] favourites failed"_s, error);
    }
    co_return {};
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::homeMyPlaylistContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    if (path.list != OrviaHomeList::homeMyPlaylist)
        co_return {};
    // The path decides whose filter applies: the one saved for the my-playlist screen or the one
    // of the home. Both are normalized, so the test for an empty filter below treats them alike.
    const QString filter = path.myPlaylistFilter ? OrviaLinkedSections::normalizeMediaTypes(
                               m_in.filter ? m_in.filter(myPlaylistScreen) : QString())
                                                 : currentMediaTypesFilter();
    const std::optional<QString> member = token();
    if (!member || limit < 1)
        co_return {};
    const QString sort = OrviaHomePaths::homeMyPlaylistSort(path.sort);
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    try {
        const Json reply = co_await m_services.playlist.playlists(
            filter, u"playlist"_s, limit, *member, false, page, sort);
        // With no filter the list mixes sources, so forceSource goes with the tag "ORVIA"; with a
        // filter, the filter itself is the tag.
        QList<ContentItem> items = filter.isEmpty()
            ? OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true})
            : OrviaDto::playlists(reply, filter);
        // The hints callback is optional and takes the whole list over, so the items are replaced
        // by what it returns before their pictures are resolved.
        if (m_in.trackCountHints)
            items = m_in.trackCountHints(std::move(items));
        co_return pageOf(
            m_allMedia->withResolvedImages(std::move(items)), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] home my playlists failed"_s, error);
    }
    co_return {};
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::myPlaylistContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    if (path.list != OrviaHomeList::libraryMyPlaylist)
        co_return {};
    const QString sourceFilter = link.type;
    const std::optional<QString> member = token();
    // This list is asked for by member id as well as by token, so both must be there; an empty id
    // counts as missing.
    const std::optional<QString> memberId = m_in.memberId ? m_in.memberId() : std::nullopt;
    if (!member || !memberId || memberId->isEmpty() || limit < 1)
        co_return {};
    const QString mediaTypes = sourceFilter.isEmpty() ? currentMediaTypesFilter() : sourceFilter;
    // The sort depends on whether the link names a source, so the test on sourceFilter has to
    // match the one that chooses the media types.
    const QString sort = OrviaHomePaths::libraryMyPlaylistSort(path.sort, !sourceFilter.isEmpty());
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    try {
        const Json reply = co_await m_services.favorite.myPlaylists(
            mediaTypes, *memberId, sort, *member, false, page, limit);
        QList<ContentItem> items = sourceFilter.isEmpty()
            ? OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true})
            : OrviaDto::playlists(reply, sourceFilter);
        co_return pageOf(
            m_allMedia->withResolvedImages(std::move(items)), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] library my playlists failed"_s, error);
    }
    co_return {};
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::libraryFolderContentsWithTotal(
    ContentViewAll link, int limit, int offset)
{
    const OrviaHomePath path = OrviaHomePaths::parse(link.path);
    if (path.list != OrviaHomeList::libraryFolder || !path.id || !token() || limit < 1)
        co_return {};
    const std::optional<QString> sort
        = OrviaHomePaths::libraryFolderSort(path.folderKind, path.sort);
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    // No handler surrounds this read, so an exception from it goes to the caller just as the
    // AppError below does.
    auto read
        = m_folders->fetchFolderContentsWithTotal(*path.id, path.folderKind, page, limit, sort);
    LibraryFolderContentPage folder = co_await std::move(read);
    // A failed read must not show as an empty folder.
    if (folder.failed)
        throw AppError(u"load_failed"_s);
    // Widened to 64 bits only because pageOf takes its total that way; an absent total stays
    // absent.
    const std::optional<qint64> total
        = folder.total ? std::optional<qint64>(*folder.total) : std::nullopt;
    co_return pageOf(std::move(folder.items), total);
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::memberPlaylistPage(
    OrviaHomePath path, int limit, int offset)
{
    if (!path.id || limit < 1)
        co_return {};
    const MemberPlaylistsOptions options{
        .page = OrviaHomePaths::pageNumber(limit, offset), .size = limit};
    ContentPage page = co_await fetchMemberPlaylists(*path.id, true, options);
    // fetchMemberPlaylists gives a total of 0 for a missing token or a failed request as well as
    // for an empty list. Dropping it makes the total unknown, so a failure is not shown as a count
    // of 0.
    if (page.total && *page.total < 1)
        page.total.reset();
    co_return page;
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::fetchMemberPlaylists(
    qint64 memberId, bool ownerSubtitle, MemberPlaylistsOptions options)
{
    const std::optional<QString> member = token();
    // The total is set to 0 here and after a failure, so a caller of this method can count on
    // having one.
    if (!member)
        co_return ContentPage{.total = 0};
    // The saved filter is read only when the options ask for it; otherwise the request goes out
    // with empty media types.
    const QString mediaTypes = options.applyServiceFilter ? currentMediaTypesFilter() : QString();
    try {
        const Json reply
            = co_await m_services.favorite.myPlaylists(mediaTypes, QString::number(memberId),
                u"PLAYLIST_RECENT"_s, *member, true, options.page, options.size);
        QList<ContentItem> items = m_allMedia->withResolvedImages(OrviaDto::playlists(
            reply, u"ORVIA"_s, {.forceSource = true, .ownerSubtitle = ownerSubtitle}));
        const std::optional<qint64> total = OrviaDto::totalCountOf(reply);
        // Worked out before the items are moved into the page, since the size could not be read
        // after that. A reply without a total that holds 12 playlists gives 12.
        const int count = total ? int(*total) : int(items.size());
        co_return ContentPage{.items = std::move(items), .total = count};
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] member playlists failed"_s, error);
    }
    co_return ContentPage{.total = 0};
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::tagPlaylistPage(QString tag, int limit, int offset)
{
    const std::optional<QString> member = token();
    if (!member || tag.isEmpty() || limit < 1)
        co_return {};
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    try {
        // The media types are left empty, so the home's saved filter does not narrow a tag's
        // playlists; the popular list below does pass that filter.
        const Json reply = co_await m_services.playlist.playlists(
            QString(), u"playlist/tag"_s, limit, *member, false, page, u"PLAYLIST_RECENT"_s, tag);
        QList<ContentItem> items = m_allMedia->withResolvedImages(
            OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true}));
        co_return pageOf(std::move(items), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] tag playlists failed"_s, error);
    }
    co_return {};
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::popularPlaylistPage(int limit, int offset)
{
    const std::optional<QString> member = token();
    if (!member || limit < 1)
        co_return {};
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    const QString filter = currentMediaTypesFilter();
    try {
        const Json reply = co_await m_services.playlist.playlists(
            filter, u"playlist/all"_s, limit, *member, true, page, u"PLAYLIST_THUMBUP"_s);
        // These playlists are asked for beyond the member's own, so the owner is put in the
        // subtitle, which the tag list leaves out.
        QList<ContentItem> items = m_allMedia->withResolvedImages(
            OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true, .ownerSubtitle = true}));
        co_return pageOf(std::move(items), OrviaDto::totalCountOf(reply));
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] popular playlists failed"_s, error);
    }
    co_return {};
}

// Detail pages and search

QCoro::Task<ContentPage> OrviaHomeInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const OrviaDetailPage page
        = co_await detailItemsPageSorted(std::move(item), limit.value_or(30), offset);
    // The header that the sorted page may carry is dropped, because a ContentPage has only items
    // and a total.
    co_return ContentPage{.items = page.items, .total = page.total};
}

QCoro::Task<OrviaDetailPage> OrviaHomeInterceptor::detailItemsPageSorted(
    ContentItem item, int limit, int offset, bool ascending)
{
    try {
        // Catching here keeps fetchDetailPage free to throw; both detailItemsPage and
        // sortedDetailPage come through this method and so get an empty page on failure.
        co_return co_await fetchDetailPage(std::move(item), limit, offset, ascending);
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] playlist detail failed"_s, error);
    }
    co_return {};
}

QCoro::Task<OrviaDetailPage> OrviaHomeInterceptor::fetchDetailPage(
    ContentItem item, int limit, int offset, bool ascending)
{
    // A feed entry that lists tracks is one page long.
    if (memberText(item.raw, "dataType") == u"TRACK") {
        // No request is made for such an entry. An offset of 1 or more gives no items and a total
        // of 1, which tells the caller it is past the end; offset 0 gives an empty page without a
        // total.
        if (offset >= 1)
            co_return OrviaDetailPage{.total = 1};
        co_return {};
    }
    const std::optional<QString> member = token();
    const QString entityId = orviaMemberEntityId(item);
    // Without an entity id there is no playlist to ask for, so the page is empty and no request
    // goes out.
    if (!member || entityId.isEmpty() || limit < 1)
        co_return {};
    const QString mediaTypes = tidal_identity::orviaPlaylistTracksMediaTypes(item);
    const int page = OrviaHomePaths::pageNumber(limit, offset);
    const QString sortType = ascending ? u"ASC"_s : u"DESC"_s;
    const Json reply = co_await m_services.playlist.playlistTracks(
        entityId, page, limit, *member, std::nullopt, std::nullopt, sortType);
    OrviaDetailPage detail;
    const Json *playlist = presentMember(reply, "playlist");
    detail.items = m_allMedia->withResolvedImages(OrviaDto::playlistTracks(reply, mediaTypes));
    std::optional<qint64> total = integerOrIntegerText(presentMember(reply, "totalCount"));
    // The count inside the playlist stands in only when the reply has no usable one of its own:
    // without "totalCount", a "trackCount" of 45 gives a total of 45.
    if (!total && playlist)
        total = integerOrIntegerText(presentMember(*playlist, "trackCount"));
    detail.total = narrowToInt(total);
    // Only the first page carries a header, so later pages leave the one already shown alone and
    // skip the work on its picture.
    if (offset == 0 && playlist && playlist->is_object()) {
        ContentItem header = item;
        const std::optional<QString> title = presentMemberText(*playlist, "title");
        // A playlist without a title leaves the one the item came with.
        if (title)
            header.title = *title;
        header.raw = playlistHeaderRaw(item.raw, *playlist);
        const DeviceConnection device = m_in.device();
        const std::optional<QString> host
            = device.ip ? std::optional(device.ip->trimmed()) : std::nullopt;
        // Resolved from the header and not from the item, so the fetched playlist's fields merged
        // just above can decide the picture. The record must therefore be set first.
        const std::optional<QString> image
            = resolveOrviaContentImageUrl(header, host, device.musicApiBase());
        // If no picture can be resolved, or it resolves to an empty address, the item's own
        // picture stays.
        header.imageUrl = image && !image->isEmpty() ? image : item.imageUrl;
        detail.header = std::move(header);
    }
    co_return detail;
}

QCoro::Task<ContentPage> OrviaHomeInterceptor::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    const std::optional<QString> member = token();
    const int size = limit.value_or(20);
    // Only playlists can be searched here, so another kind gives an empty page without a request.
    // A missing limit has become 20 by now.
    if (kind != ContentItemKind::playlist || !member || size < 1)
        co_return {};
    const int page = OrviaHomePaths::pageNumber(size, offset);
    try {
        const Json reply = co_await m_services.favorite.searchPlaylists(page, size, query, *member);
        QList<ContentItem> items
            = m_allMedia->withResolvedImages(OrviaDto::playlists(reply, u"ORVIA"_s));
        co_return pageOf(std::move(items), OrviaDto::totalCountOf(reply));
    } catch (const HttpFailure &error) {
        // Handlers are tried in order, so this one must stand before the general one. Passing the
        // rate limit on lets the caller tell it from a search that found nothing.
        if (isSearchRateLimit(error))
            throw;
        Logging::caught(u"[orvia home] playlist search failed"_s, error);
    } catch (const std::exception &error) {
        Logging::caught(u"[orvia home] playlist search failed"_s, error);
    }
    co_return {};
}

QCoro::Task<QList<ContentItem>> OrviaHomeInterceptor::recentByMonth(QString month)
{
    // Neither the token nor a failure is dealt with here, so an exception from the sections goes
    // to the caller. The scoped variant below differs only in which sections it asks.
    co_return co_await m_allMedia->recentByMonth(std::move(month));
}

QCoro::Task<QList<ContentItem>> OrviaHomeInterceptor::recentByMonthScoped(
    QString month, QString mediaTypes)
{
    co_return co_await sectionsFor(mediaTypes).recentByMonth(std::move(month));
}

bool OrviaHomeInterceptor::isDeletableRecentPath(const QString &path)
{
    return OrviaLinkedSections::isDeletableRecentPath(path);
}

QCoro::Task<bool> OrviaHomeInterceptor::deleteRecent(ContentViewAll viewAll, QStringList ids)
{
    // Deletion goes through the all-media sections even when the list shown was music alone;
    // isDeletableRecentPath tells beforehand whether a path allows it.
    co_return co_await m_allMedia->deleteRecent(std::move(viewAll), std::move(ids));
}

QCoro::Task<bool> OrviaHomeInterceptor::deleteAllRecent(ContentViewAll viewAll)
{
    co_return co_await m_allMedia->deleteAllRecent(std::move(viewAll));
}

QCoro::Task<std::optional<QString>> OrviaHomeInterceptor::shareLink(ContentItem item)
{
    const QString picture = orvia_share::thumbnail(item);
    // The item is this method's own copy, so changing its picture does not touch the caller's.
    // Without a thumbnail the picture it came with is kept.
    if (!picture.isEmpty())
        item.imageUrl = picture;
    co_return co_await orvia_share::connectLink(std::move(item), u"ORVIA_TOTAL"_s, m_in.share);
}

QCoro::Task<std::optional<ContentItem>> OrviaHomeInterceptor::sharePlaylistById(
    QString playlistId, QString fallbackSource, bool isOrvia, QString mediaTypes)
{
    // The token is passed on as it is, so a request may go out with none; this method does not
    // stop for a missing token as the lists do.
    orvia_share::PlaylistShareRequest request{.source = std::move(fallbackSource),
        .playlistId = std::move(playlistId),
        .memberToken = token(),
        .mediaTypes = std::move(mediaTypes),
        .isOrvia = isOrvia};
    co_return co_await orvia_share::fetchPlaylistItem(&m_services.playlist, std::move(request));
}

QCoro::Task<SortedDetailPage> OrviaHomeInterceptor::sortedDetailPage(
    ContentItem item, int limit, int offset, bool ascending)
{
    // Reads through the variant that catches, so a failed request appears as an empty page without
    // a header and not as an exception.
    QCoro::Task<OrviaDetailPage> reading
        = detailItemsPageSorted(std::move(item), limit, offset, ascending);
    OrviaDetailPage page = co_await std::move(reading);
    co_return SortedDetailPage{
        .items = std::move(page.items), .total = page.total, .header = std::move(page.header)};
}

QCoro::Task<CloudListPage> OrviaHomeInterceptor::cloudListPage(
    ContentViewAll link, int limit, int offset)
{
    const QString key = link.path;
    // Tested first because this page alone carries isLast over; the branches below give a
    // ContentPage, which has no such field to pass on.
    if (key.startsWith(u"orvia|recent|"_s)) {
        QCoro::Task<OrviaHomePage> reading = viewAllWithTotal(std::move(link), limit, offset);
        OrviaHomePage page = co_await std::move(reading);
        co_return CloudListPage{
            .items = std::move(page.items), .total = page.total, .isLast = page.isLast};
    }
    // Only the chosen branch runs, so the link is moved once. The prefix picks the method, which
    // then parses the path itself: one that starts with "favorite_" but does not parse as
    // favourites gives an empty page. Paths without a known prefix go to viewAllPage.
    QCoro::Task<ContentPage> reading = key.startsWith(u"library_folder:"_s)
        ? libraryFolderContentsWithTotal(std::move(link), limit, offset)
        : key.startsWith(u"favorite_"_s) ? favoriteContentsWithTotal(std::move(link), limit, offset)
        : key.startsWith(u"home_my_playlist"_s)
        ? homeMyPlaylistContentsWithTotal(std::move(link), limit, offset)
        : key.startsWith(u"library_my_playlist"_s)
        ? myPlaylistContentsWithTotal(std::move(link), limit, offset)
        : viewAllPage(std::move(link), limit, offset);
    // A failed folder read throws out of this await, so the caller must be ready for it.
    ContentPage page = co_await std::move(reading);
    co_return CloudListPage{.items = std::move(page.items), .total = page.total};
}

} // namespace orvia
