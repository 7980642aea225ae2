// The view-all lists of the Apple Music source and the pagers that gather one page of a view
// from several requests.
#include "sources/apple_music/apple_music_content_interceptor.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "sources/apple_music/apple_music_explore_constants.h"
#include "sources/cloud/orvia_linked_sections.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using PagerResult = AppleMusicContentInterceptor::PagerResult;

constexpr int ViewBatch = 100;
constexpr int CuratorBatch = 10;
constexpr int RecentlyAddedBatch = 25;

const Json *listAt(const Json &owner, std::string_view key)
{
    const Json *value = owner.is_object() ? member(owner, key) : nullptr;
    return value && value->is_array() ? value : nullptr;
}

QList<ContentItem> itemsOfData(const Json &answer)
{
    const Json *data = listAt(answer, "data");
    return data ? AppleMusicDto::items(*data) : QList<ContentItem>();
}

bool hasNext(const Json &answer)
{
    const Json *next = answer.is_object() ? member(answer, "next") : nullptr;
    return next && next->is_string() && !next->get_ref<const std::string &>().empty();
}

// The next link of a chart answer: the first chart of the type's list.
bool chartHasNext(const Json &answer, const QString &type)
{
    const Json *results = answer.is_object() ? member(answer, "results") : nullptr;
    const Json *list = results ? listAt(*results, toStd(type)) : nullptr;
    return list && !list->empty() && list->front().is_object() && hasNext(list->front());
}

// A list without a reported length: one above the items so far while more are announced,
// none otherwise.
std::optional<int> totalByNext(int offset, qsizetype count, bool next)
{
    if (!next)
        return std::nullopt;
    return offset + int(count) + 1;
}

int pagerTotal(int offset, const PagerResult &page)
{
    return offset + int(page.items.size()) + (page.more ? 1 : 0);
}

struct Plan
{
    // The detail request embedding the view, for the first page; empty for none.
    std::function<QCoro::Task<Json>()> shortcut;
    QString view;
    std::function<QCoro::Task<Json>(int size, int offset)> batch;
    int cap = ViewBatch;
};

QCoro::Task<PagerResult> runPager(Plan plan, int limit, int offset, PlayProgress progress)
{
    limit = qMax(limit, 0);
    QList<ContentItem> shortcut;
    if (offset == 0 && plan.shortcut) {
        try {
            const Json answer = co_await plan.shortcut();
            const Json *data = listAt(answer, "data");
            const Json first = data && !data->empty() && data->front().is_object() ? data->front()
                                                                                   : Json::object();
            shortcut = AppleMusicDto::viewItems(first, plan.view);
        } catch (const std::exception &) {
            shortcut.clear();
        }
        if (shortcut.size() >= limit)
            co_return PagerResult{.items = shortcut.mid(0, limit), .more = true};
    }
    QList<ContentItem> collection;
    bool more = false;
    int at = offset;
    while (collection.size() < limit) {
        const int size = qBound(1, limit - int(collection.size()), plan.cap);
        const Json answer = co_await plan.batch(size, at);
        const QList<ContentItem> batch = itemsOfData(answer);
        collection.append(batch);
        if (progress)
            progress(int(collection.size()), std::nullopt);
        more = hasNext(answer);
        if (!more)
            break;
        at += int(batch.size());
        if (batch.isEmpty()) {
            more = false;
            break;
        }
    }
    if (collection.isEmpty() && !shortcut.isEmpty())
        co_return PagerResult{.items = shortcut.mid(0, limit), .more = false};
    co_return PagerResult{.items = collection.mid(0, limit), .more = more};
}

// "<id>/<view>" with the "/" neither first nor last.
std::optional<std::pair<QString, QString>> idAndView(const QString &rest)
{
    const qsizetype slash = rest.indexOf(u'/');
    if (slash <= 0 || slash == rest.size() - 1)
        return std::nullopt;
    return std::pair{rest.left(slash), rest.mid(slash + 1)};
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<AppleMusicAuthContext> AppleMusicContentInterceptor::requiredContext()
{
    const std::optional<AppleMusicAuthContext> auth = co_await authContext();
    if (!auth)
        throw AppError(u"apple_music_login_required"_s);
    co_return *auth;
}

QCoro::Task<AppleMusicContentInterceptor::PagerResult>
AppleMusicContentInterceptor::artistViewPagePaged(AppleMusicAuthContext auth, QString artistId,
    QString view, int limit, int offset, PlayProgress progress)
{
    AppleMusicContentDioService *content = &m_in.services.content;
    ORVIA_UNIT::Plan plan{
        .shortcut =
            [content, auth, artistId, view] {
                return content->artistDetail(artistId, auth.developerToken, auth.storefront, view);
            },
        .view = view,
        .batch =
            [content, auth, artistId, view](int size, int at) {
                return content->artistView(
                    artistId, view, auth.developerToken, size, at, auth.storefront, auth.userToken);
            },
        .cap = ORVIA_UNIT::ViewBatch,
    };
    return ORVIA_UNIT::runPager(std::move(plan), limit, offset, std::move(progress));
}

QCoro::Task<AppleMusicContentInterceptor::PagerResult>
AppleMusicContentInterceptor::catalogViewPagePaged(
    AppleMusicAuthContext auth, QString type, QString id, QString view, int limit, int offset)
{
    AppleMusicContentDioService *content = &m_in.services.content;
    ORVIA_UNIT::Plan plan{
        .shortcut =
            [content, auth, type, id, view] {
                if (type == u"albums")
                    return content->albumDetail(
                        id, auth.developerToken, auth.storefront, u"tracks,artists"_s, view);
                return content->playlistDetail(id, auth.developerToken, auth.storefront, view);
            },
        .view = view,
        .batch =
            [content, auth, type, id, view](int size, int at) {
                return content->catalogView(
                    type, id, view, auth.developerToken, size, at, auth.storefront, auth.userToken);
            },
        .cap = ORVIA_UNIT::ViewBatch,
    };
    return ORVIA_UNIT::runPager(std::move(plan), limit, offset, {});
}

QCoro::Task<AppleMusicContentInterceptor::PagerResult>
AppleMusicContentInterceptor::curatorPlaylistsPagePaged(
    AppleMusicAuthContext auth, QString curatorId, int limit, int offset)
{
    AppleMusicContentDioService *content = &m_in.services.content;
    ORVIA_UNIT::Plan plan{
        .shortcut = {},
        .view = {},
        .batch =
            [content, auth, curatorId](int size, int at) {
                return content->curatorPlaylists(
                    curatorId, auth.developerToken, size, at, auth.storefront, auth.userToken);
            },
        .cap = ORVIA_UNIT::CuratorBatch,
    };
    return ORVIA_UNIT::runPager(std::move(plan), limit, offset, {});
}

QCoro::Task<AppleMusicContentInterceptor::PagerResult>
AppleMusicContentInterceptor::libraryRecentlyAddedPagePaged(
    AppleMusicAuthContext auth, int limit, int offset)
{
    using namespace ORVIA_UNIT;
    PagerResult result;
    int remaining = limit;
    int at = offset;
    while (remaining >= 1) {
        const int size = qMin(remaining, RecentlyAddedBatch);
        const Json answer = co_await m_in.services.content.libraryRecentlyAdded(
            auth.developerToken, auth.userToken, size, at);
        const QList<ContentItem> batch = itemsOfData(answer);
        result.items.append(batch);
        result.more = answer.is_object() && answer.contains("next") ? hasNext(answer)
                                                                    : batch.size() >= size;
        if (batch.isEmpty()) {
            result.more = false;
            break;
        }
        remaining -= size;
        at += size;
        if (!result.more)
            break;
    }
    co_return result;
}

QCoro::Task<QList<ContentItem>> AppleMusicContentInterceptor::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const ContentPage page = co_await viewAllPage(std::move(link), limit.value_or(50), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> AppleMusicContentInterceptor::viewAllPage(
    ContentViewAll link, int limit, int offset)
{
    using namespace ORVIA_UNIT;
    if (OrviaLinkedSections *orvia = orviaSections()) {
        std::optional<ContentPage> cloud
            = co_await orvia->viewAllPageWithTotal(link, limit, offset);
        if (cloud)
            co_return *cloud;
    }
    const QString path = link.path;
    AppleMusicContentDioService &content = m_in.services.content;

    if (path == u"applemusiclibrary/recently-added") {
        const AppleMusicAuthContext auth = co_await requiredContext();
        const PagerResult page = co_await libraryRecentlyAddedPagePaged(auth, limit, offset);
        co_return ContentPage{.items = page.items, .total = pagerTotal(offset, page)};
    }
    static const QString artistAlbums = u"applemusiclibrary/artists/"_s;
    if (path.startsWith(artistAlbums) && path.endsWith(u"/albums"_s)
        && path.size() >= artistAlbums.size() + 7) {
        const AppleMusicAuthContext auth = co_await requiredContext();
        const QString id = path.mid(artistAlbums.size(), path.size() - artistAlbums.size() - 7);
        if (id.isEmpty())
            co_return ContentPage{};
        const Json answer = co_await content.libraryArtistAlbums(
            id, auth.developerToken, limit, auth.userToken, QString(), offset);
        const QList<ContentItem> items = itemsOfData(answer);
        co_return ContentPage{
            .items = items, .total = totalByNext(offset, items.size(), hasNext(answer))};
    }
    static const QString library = u"applemusiclibrary/"_s;
    if (path.startsWith(library)) {
        const AppleMusicAuthContext auth = co_await requiredContext();
        const QString kind = path.mid(library.size());
        const Json answer = co_await content.libraryList(
            kind, auth.developerToken, limit, auth.userToken, offset);
        QList<ContentItem> items = itemsOfData(answer);
        if (kind == u"playlists") {
            for (ContentItem &item : items)
                item.raw["_appleMyPlaylist"] = true;
        }
        const qsizetype count = items.size();
        co_return ContentPage{
            .items = std::move(items), .total = totalByNext(offset, count, hasNext(answer))};
    }
    static const QString chart = u"applemusicchart/"_s;
    if (path.startsWith(chart)) {
        const QStringList parts = path.mid(chart.size()).split(u'/');
        if (parts.size() < 2 || parts.front().isEmpty())
            co_return ContentPage{};
        const QString type = parts.front();
        QString genre = parts.at(1);
        if (genre == u"-")
            genre.clear();
        const AppleMusicAuthContext auth = co_await requiredContext();
        const Json answer = co_await content.charts(
            auth.developerToken, genre, limit, auth.storefront, type, offset);
        const QList<ContentItem> items = AppleMusicDto::chartTypeItems(answer, type);
        co_return ContentPage{
            .items = items, .total = totalByNext(offset, items.size(), chartHasNext(answer, type))};
    }
    if (path == u"applemusicgenres/") {
        if (offset >= 1)
            co_return ContentPage{.items = {}, .total = 0};
        co_return ContentPage{
            .items = apple_music_explore::genreItems(), .total = apple_music_explore::GenreCount};
    }
    if (path == u"applemusiccitychart/")
        co_return co_await chartPlaylistSlice(
            apple_music_explore::cityChartPlaylistIds(), limit, offset);
    if (path == u"applemusiccountrychart/")
        co_return co_await chartPlaylistSlice(
            apple_music_explore::countryChartPlaylistIds(), limit, offset);
    static const QString curator = u"applemusiccurator/"_s;
    if (path.startsWith(curator)) {
        const QString id = path.mid(curator.size());
        if (id.isEmpty())
            co_return ContentPage{};
        const AppleMusicAuthContext auth = co_await requiredContext();
        const PagerResult page = co_await curatorPlaylistsPagePaged(auth, id, limit, offset);
        co_return ContentPage{.items = page.items, .total = pagerTotal(offset, page)};
    }
    static const QList<std::pair<QString, QString>> views{
        {u"applemusicartist/"_s, QString()},
        {u"applemusicalbum/"_s, u"albums"_s},
        {u"applemusicplaylist/"_s, u"playlists"_s},
    };
    for (const auto &[prefix, type] : views) {
        if (!path.startsWith(prefix))
            continue;
        const std::optional<std::pair<QString, QString>> target
            = idAndView(path.mid(prefix.size()));
        if (!target)
            co_return ContentPage{};
        const AppleMusicAuthContext auth = co_await requiredContext();
        PagerResult page;
        if (type.isEmpty())
            page = co_await artistViewPagePaged(auth, target->first, target->second, limit, offset);
        else
            page = co_await catalogViewPagePaged(
                auth, type, target->first, target->second, limit, offset);
        co_return ContentPage{.items = page.items, .total = pagerTotal(offset, page)};
    }
    co_return ContentPage{};
}

} // namespace orvia
