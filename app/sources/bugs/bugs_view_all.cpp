// The view-all lists of the Bugs sections: one page of the list a path names.

#include "sources/bugs/bugs_view_all.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "data/dtos/bugs_dto.h"
#include "services/bugs/bugs_content_dio_service.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Stands in when viewAll gets no limit; a limit that is given, even 0, goes through as it is.
constexpr int DefaultViewAllLimit = 50;

// The kind of the items of a "latest" or "chart" list.
ContentItemKind releaseKind(const QString &argument)
{
    if (argument == u"album"_s)
        return ContentItemKind::album;
    if (argument == u"mv"_s)
        return ContentItemKind::video;
    return ContentItemKind::track;
}

// Unlike releaseKind, this knows artists and playlists but not "mv", which would come out as track
// here, like any other unknown argument.
ContentItemKind likedKind(const QString &argument)
{
    if (argument == u"album"_s)
        return ContentItemKind::album;
    if (argument == u"artist"_s)
        return ContentItemKind::artist;
    if (argument == u"musicpd/album"_s)
        return ContentItemKind::playlist;
    return ContentItemKind::track;
}

// For lists that arrive in one answer: the number of items is the total, so 12 themes give a total
// of 12.
ContentPage wholeList(QList<ContentItem> items)
{
    const int count = int(items.size());
    return ContentPage{.items = std::move(items), .total = count};
}

} // namespace ORVIA_UNIT
} // namespace

// Takes the page from viewAllPage and drops its total, so both entry points follow the same path
// rules.
QCoro::Task<QList<ContentItem>> BugsViewAll::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const ContentPage page = co_await viewAllPage(
        std::move(link), limit.value_or(ORVIA_UNIT::DefaultViewAllLimit), offset);
    co_return page.items;
}

// The linked cloud sections are asked first, and a page from them ends the call. Otherwise the
// path is split at "|": "themes" and "theme" are read whole, while the remaining kinds go through
// pagedList and are cut to the offset.
QCoro::Task<ContentPage> BugsViewAll::viewAllPage(ContentViewAll link, int limit, int offset)
{
    // Taken before the first co_await. The object may go while a call is out, so alive.check() has
    // to follow each await before m_ctx is used again.
    const Lifetime::Guard alive = m_lifetime.guard();
    if (OrviaLinkedSections *linked = m_ctx.orvia()) {
        // The link is passed on without a move because its path is still needed below when the
        // cloud gives no page.
        std::optional<ContentPage> cloudPage
            = co_await linked->viewAllPageWithTotal(link, limit, offset);
        alive.check();
        if (cloudPage)
            co_return std::move(*cloudPage);
    }
    // A page of no rows is the empty page, asked of nobody, as in every source.
    if (limit < 1)
        co_return ContentPage{.items = {}, .total = 0};
    // "bugs|latest|album" gives the kind "latest" and the argument "album". A path with one part,
    // or with another first part, ends in a default page before any Bugs service call.
    const QStringList parts = link.path.split(u'|');
    if (parts.size() < 2 || parts[0] != u"bugs"_s)
        co_return ContentPage{};
    const QString &kind = parts[1];
    const QString argument = parts.size() > 2 ? parts[2] : QString();
    BugsContentDioService &content = m_ctx.content();
    BugsCaller who = m_ctx.caller();
    if (kind == u"themes"_s) {
        // Limit and offset play no part in the two theme lists; the whole answer is mapped.
        const QList<Json> themes = co_await content.themes(std::move(who));
        alive.check();
        co_return ORVIA_UNIT::wholeList(BugsDto::themeItems(themes));
    }
    if (kind == u"theme"_s) {
        const QList<Json> tags = co_await content.themeTags(std::move(who), argument);
        alive.check();
        co_return ORVIA_UNIT::wholeList(BugsDto::tagItems(tags));
    }
    // Bugs is asked for the page of `limit` items that holds `offset`; the page is cut to
    // begin at `offset`, so windows that do not start on a page boundary neither skip nor
    // repeat items.
    const int page = qMax(0, offset) / limit + 1;
    const std::optional<PagedList> list = co_await pagedList(parts, page, limit);
    alive.check();
    if (!list)
        co_return ContentPage{};
    QList<ContentItem> items = BugsDto::items(list->answer.items, list->kind);
    if (list->mine)
        items = bugs_records::markedMyAlbums(std::move(items));
    // Offset 70 with limit 50 drops 70 % 50 = 20 rows, so the result starts at row 70 and holds at
    // most 30. If the page brought only 10 rows, the cut starts at 10 and nothing is left.
    items = items.mid(qMin(qsizetype(qMax(0, offset) % limit), items.size()));
    const std::optional<int> total = narrowToInt(list->answer.total);
    co_return ContentPage{.items = std::move(items), .total = total};
}

// Expects at least two parts, which viewAllPage has checked. Each branch awaits at most one
// request and afterwards touches only locals, so the lifetime check is left to viewAllPage.
QCoro::Task<std::optional<BugsViewAll::PagedList>> BugsViewAll::pagedList(
    QStringList parts, int page, int limit)
{
    // A reference into the coroutine's own copy of the parts, so it stays valid while a request is
    // out.
    const QString &kind = parts[1];
    const QString argument = parts.size() > 2 ? parts[2] : QString();
    BugsContentDioService &content = m_ctx.content();
    BugsCaller who = m_ctx.caller();
    // Starts as a list of tracks that is not the member's own; branches set only what differs, and
    // "listened" keeps both defaults.
    PagedList list;
    if (kind == u"latest"_s) {
        list.answer = co_await content.latestPage(std::move(who), argument, page, limit);
        list.kind = ORVIA_UNIT::releaseKind(argument);
    } else if (kind == u"chart"_s) {
        // Only the track chart is read in real time; any other argument goes to the daily chart,
        // which gets the argument too.
        if (argument == u"track"_s)
            list.answer = co_await content.realtimeChartPage(std::move(who), page, limit);
        else
            list.answer = co_await content.dailyChartPage(std::move(who), argument, page, limit);
        list.kind = ORVIA_UNIT::releaseKind(argument);
    } else if (kind == u"musicpd"_s) {
        list.answer = co_await content.musicpdAlbumsPage(std::move(who), page, limit, argument);
        list.kind = ContentItemKind::playlist;
    } else if (kind == u"tag"_s) {
        // The same request as for "musicpd", but the order is fixed to "RECENT" and the path's
        // argument moves to the last place, as the tag.
        list.answer = co_await content.musicpdAlbumsPage(
            std::move(who), page, limit, u"RECENT"_s, argument);
        list.kind = ContentItemKind::playlist;
    } else if (kind == u"myalbum"_s) {
        list.answer = co_await content.myAlbumsPage(std::move(who), page, limit);
        list.kind = ContentItemKind::playlist;
        list.mine = true;
    } else if (kind == u"like"_s) {
        list.answer = co_await content.likedPage(std::move(who), argument, page, limit);
        list.kind = ORVIA_UNIT::likedKind(argument);
    } else if (kind == u"listened"_s) {
        list.answer = co_await content.listenedPage(std::move(who), argument, page, limit);
    } else if (kind == u"artist"_s) {
        // An artist path needs a non-empty third part and a fourth that names the list, as in
        // "bugs|artist|7|track".
        if (parts.size() < 4 || argument.isEmpty())
            co_return std::nullopt;
        if (parts[3] == u"track"_s) {
            list.answer
                = co_await content.artistTopTracksPage(std::move(who), argument, page, limit);
        } else if (parts[3] == u"album"_s) {
            // The fifth part is optional: "bugs|artist|7|album" and "bugs|artist|7|album|" both
            // use "RELEASE".
            const QString filter
                = parts.size() > 4 && !parts[4].isEmpty() ? parts[4] : u"RELEASE"_s;
            list.answer
                = co_await content.artistAlbumsPage(std::move(who), argument, filter, page, limit);
            list.kind = ContentItemKind::album;
        } else {
            co_return std::nullopt;
        }
    } else {
        // viewAllPage turns this none into a default page.
        co_return std::nullopt;
    }
    co_return list;
}

} // namespace orvia
