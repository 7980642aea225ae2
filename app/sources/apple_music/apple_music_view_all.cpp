// The view-all lists of the Apple Music source.
#include "sources/apple_music/apple_music_view_all.h"

#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "sources/apple_music/apple_music_explore_constants.h"
#include "sources/apple_music/apple_music_json.h"
#include "sources/apple_music/apple_music_pagers.h"
#include "sources/cloud/orvia_linked_sections.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using apple_music_json::hasNext;
using apple_music_json::itemsOfData;
using apple_music_json::listAt;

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

// "<id>/<view>" with the "/" neither first nor last.
std::optional<std::pair<QString, QString>> idAndView(const QString &rest)
{
    const qsizetype slash = rest.indexOf(u'/');
    if (slash <= 0 || slash == rest.size() - 1)
        return std::nullopt;
    return std::pair{rest.left(slash), rest.mid(slash + 1)};
}

ContentPage pagerPage(int offset, const AppleMusicPagerResult &page)
{
    return ContentPage{.items = page.items, .total = AppleMusicPagers::totalOf(offset, page)};
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicViewAll::AppleMusicViewAll(AppleMusicSourceContext &context, AppleMusicPagers &pagers)
    : m_ctx(context), m_pagers(pagers)
{ }

QCoro::Task<QList<ContentItem>> AppleMusicViewAll::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const ContentPage page = co_await viewAllPage(std::move(link), limit.value_or(50), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> AppleMusicViewAll::viewAllPage(ContentViewAll link, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (OrviaLinkedSections *orvia = m_ctx.orviaSections()) {
        std::optional<ContentPage> cloud
            = co_await orvia->viewAllPageWithTotal(link, limit, offset);
        alive.check();
        if (cloud)
            co_return *cloud;
    }
    const QString path = link.path;
    if (std::optional<ContentPage> page = co_await libraryPage(path, limit, offset))
        co_return *page;
    alive.check();
    if (std::optional<ContentPage> page = co_await chartPage(path, limit, offset))
        co_return *page;
    alive.check();
    if (std::optional<ContentPage> page = co_await explorePage(path, limit, offset))
        co_return *page;
    alive.check();
    if (std::optional<ContentPage> page = co_await viewPage(path, limit, offset))
        co_return *page;
    alive.check();
    co_return ContentPage{};
}

QCoro::Task<std::optional<ContentPage>> AppleMusicViewAll::libraryPage(
    QString path, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    AppleMusicContentDioService &content = m_ctx.in.services.content;
    if (path == u"applemusiclibrary/recently-added") {
        const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
        alive.check();
        const AppleMusicPagerResult page
            = co_await m_pagers.libraryRecentlyAdded(auth, limit, offset);
        alive.check();
        co_return pagerPage(offset, page);
    }
    static const QString artistAlbums = u"applemusiclibrary/artists/"_s;
    if (path.startsWith(artistAlbums) && path.endsWith(u"/albums"_s)
        && path.size() >= artistAlbums.size() + 7) {
        const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
        alive.check();
        const QString id = path.mid(artistAlbums.size(), path.size() - artistAlbums.size() - 7);
        if (id.isEmpty())
            co_return ContentPage{};
        const Json answer = co_await content.libraryArtistAlbums(
            id, auth.developerToken, limit, auth.userToken, QString(), offset);
        alive.check();
        const QList<ContentItem> items = itemsOfData(answer);
        co_return ContentPage{
            .items = items, .total = totalByNext(offset, items.size(), hasNext(answer))};
    }
    static const QString library = u"applemusiclibrary/"_s;
    if (!path.startsWith(library))
        co_return std::nullopt;
    const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
    alive.check();
    const QString kind = path.mid(library.size());
    const Json answer
        = co_await content.libraryList(kind, auth.developerToken, limit, auth.userToken, offset);
    alive.check();
    QList<ContentItem> items = itemsOfData(answer);
    apple_music_json::markLibraryPlaylists(kind, items);
    const qsizetype count = items.size();
    co_return ContentPage{
        .items = std::move(items), .total = totalByNext(offset, count, hasNext(answer))};
}

QCoro::Task<std::optional<ContentPage>> AppleMusicViewAll::chartPage(
    QString path, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    static const QString chart = u"applemusicchart/"_s;
    if (!path.startsWith(chart))
        co_return std::nullopt;
    const QStringList parts = path.mid(chart.size()).split(u'/');
    if (parts.size() < 2 || parts.front().isEmpty())
        co_return ContentPage{};
    const QString type = parts.front();
    QString genre = parts.at(1);
    if (genre == u"-")
        genre.clear();
    const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
    alive.check();
    const Json answer = co_await m_ctx.in.services.content.charts(
        auth.developerToken, genre, limit, auth.storefront, type, offset);
    alive.check();
    const QList<ContentItem> items = AppleMusicDto::chartTypeItems(answer, type);
    co_return ContentPage{
        .items = items, .total = totalByNext(offset, items.size(), chartHasNext(answer, type))};
}

QCoro::Task<std::optional<ContentPage>> AppleMusicViewAll::explorePage(
    QString path, int limit, int offset)
{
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
    co_return std::nullopt;
}

QCoro::Task<std::optional<ContentPage>> AppleMusicViewAll::viewPage(
    QString path, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    static const QString curator = u"applemusiccurator/"_s;
    if (path.startsWith(curator)) {
        const QString id = path.mid(curator.size());
        if (id.isEmpty())
            co_return ContentPage{};
        const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
        alive.check();
        const AppleMusicPagerResult page
            = co_await m_pagers.curatorPlaylists(auth, id, limit, offset);
        alive.check();
        co_return pagerPage(offset, page);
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
        const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
        alive.check();
        AppleMusicPagerResult page;
        if (type.isEmpty())
            page = co_await m_pagers.artistView(auth, target->first, target->second, limit, offset);
        else
            page = co_await m_pagers.catalogView(
                auth, type, target->first, target->second, limit, offset);
        alive.check();
        co_return pagerPage(offset, page);
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ContentItem>> AppleMusicViewAll::chartPlaylistsByIds(QStringList ids)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
    alive.check();
    const Json playlists = co_await m_ctx.in.services.content.playlistsByIds(
        std::move(ids), auth.developerToken, auth.storefront);
    alive.check();
    co_return AppleMusicDto::items(playlists);
}

QCoro::Task<ContentPage> AppleMusicViewAll::chartPlaylistSlice(
    QStringList ids, int limit, int offset)
{
    const QList<ContentItem> playlists = co_await chartPlaylistsByIds(std::move(ids));
    const int count = int(playlists.size());
    if (offset >= count)
        co_return ContentPage{.items = {}, .total = count};
    co_return ContentPage{.items = playlists.mid(qMax(offset, 0), qMax(limit, 0)), .total = count};
}

} // namespace orvia
