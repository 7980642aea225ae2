// The Bugs feed tabs (home, explore, my), the my tab's collection rows, and the maker's cloud
// rows shown under the Bugs feed.

#include "sources/bugs/bugs_feed.h"

#include "core/logging.h"
#include "data/dtos/bugs_dto.h"
#include "services/bugs/bugs_content_dio_service.h"

#include <algorithm>
#include <exception>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How many tracks a track section of the feed shows before its view-all link.
constexpr int FeedTrackPreview = 5;
constexpr int ThemeChipRows = 2;

// What one of a tab's requests gave: its list, or the failure it ended with.
struct Fetched
{
    QList<Json> list = {};
    std::exception_ptr error = {};
};

// Turns a failure into a value. Without this the first failing request would throw out of allOf
// and the other results would be lost.
QCoro::Task<Fetched> fetched(QCoro::Task<QList<Json>> request)
{
    Fetched result;
    try {
        result.list = co_await std::move(request);
    } catch (...) {
        result.error = std::current_exception();
    }
    co_return result;
}

// Every request's result, in the order given, once all are done (they run at the same time).
QCoro::Task<std::vector<Fetched>> allOf(std::vector<QCoro::Task<Fetched>> requests)
{
    std::vector<Fetched> results;
    results.reserve(requests.size());
    // The requests began when their tasks were created, as a QCoro task runs at once up to its
    // first suspension. Awaiting them one after another therefore only collects results, and
    // result i belongs to request i whichever finished first.
    for (QCoro::Task<Fetched> &request : requests)
        results.push_back(co_await std::move(request));
    co_return results;
}

// Must be given a non-null error, since rethrowing a null exception_ptr is undefined. Anything not
// derived from std::exception gets a fixed text.
QString describeFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return Logging::describe(caught);
    } catch (...) {
        return u"unknown failure"_s;
    }
}

// The one line a tab's load logs for its failed requests (how many, and the first one's
// words); empty when none failed.
QString failureLine(const std::vector<Fetched> &results, const QString &tab)
{
    // With one failure among the three explore requests the line begins "bugs explore tab: 1 of 3
    // lists failed | " and ends with the description of that failure.
    const auto failed = std::count_if(
        results.begin(), results.end(), [](const Fetched &result) { return bool(result.error); });
    if (failed == 0)
        return {};
    const auto first = std::find_if(
        results.begin(), results.end(), [](const Fetched &result) { return bool(result.error); });
    // The iterator is valid here, because the count above has already shown that at least one
    // result has an error.
    return u"bugs "_s + tab + u" tab: "_s + QString::number(failed) + u" of "_s
        + QString::number(results.size()) + u" lists failed | "_s + describeFailure(first->error);
}

// Logs a tab's failure line once: the same failures again, load after load, are not logged
// again until the tab loads without them. `last` is the line logged last for the tab.
void noteFailures(QString &last, const QString &line)
{
    if (!line.isEmpty() && line != last)
        Logging::w(line);
    // Also stored when the line is empty: a load without failures clears the memory, so the same
    // failure coming back later is logged again.
    last = line;
}

// A tab shows the sections that loaded: only when every request failed is the tab's load a
// failure (the first one's).
void rethrowWhenAllFailed(const std::vector<Fetched> &results)
{
    // all_of is true for an empty range, so the test below must also rule that out before front()
    // is used.
    const bool allFailed = std::all_of(
        results.begin(), results.end(), [](const Fetched &result) { return bool(result.error); });
    if (allFailed && !results.empty())
        std::rethrow_exception(results.front().error);
}

// First means first in request order, not in time. A single failure is enough, unlike in
// rethrowWhenAllFailed.
void rethrowFirstFailure(const std::vector<Fetched> &results)
{
    for (const Fetched &result : results) {
        if (result.error)
            std::rethrow_exception(result.error);
    }
}

// Describes one section and is matched by position with the request that fills it. The path goes
// into the view-all link.
struct Row
{
    QString title;
    QString path;
    ContentItemKind kind = ContentItemKind::track;
    // Keeps the section even when it has no items. rowModule ignores this for videos.
    bool allowEmpty = false;
    // Has the items pass through markedMyAlbums before they are shown.
    bool myAlbums = false;
};

// One Bugs section of a list: the kind decides its layout and its view-all type.
std::optional<ContentModule> rowModule(const Row &row, const QList<Json> &list)
{
    QList<ContentItem> items = BugsDto::items(list, row.kind);
    if (row.myAlbums)
        items = bugs_records::markedMyAlbums(std::move(items));
    // An empty section is dropped unless its row allows it, and an empty video section is always
    // dropped. A failed request arrives here as an empty list and is treated the same way.
    if (items.isEmpty() && (!row.allowEmpty || row.kind == ContentItemKind::video))
        return std::nullopt;
    ContentModule module{.title = row.title, .items = std::move(items)};
    switch (row.kind) {
    case ContentItemKind::track:
        module.layout = ContentModuleLayout::trackList;
        module.trackLimit = FeedTrackPreview;
        module.viewAll = ContentViewAll{.path = row.path, .type = u"TRACK"_s};
        break;
    case ContentItemKind::video:
        module.layout = ContentModuleLayout::videoCarousel;
        module.viewAll = ContentViewAll{.path = row.path, .type = u"VIDEO"_s};
        break;
    case ContentItemKind::album:
        module.layout = ContentModuleLayout::carousel;
        module.viewAll = ContentViewAll{.path = row.path, .type = u"ALBUM"_s};
        break;
    case ContentItemKind::artist:
        module.layout = ContentModuleLayout::carousel;
        module.viewAll = ContentViewAll{.path = row.path, .type = u"ARTIST"_s};
        break;
    // Playlist rows come through here, as does any kind not named above.
    default:
        module.layout = ContentModuleLayout::carousel;
        module.viewAll = ContentViewAll{.path = row.path, .type = u"PLAYLIST"_s};
        break;
    }
    return module;
}

// Row i takes its list from result i, so rows must follow the order of the requests and there must
// be at least as many results as rows. Extra results at the end are ignored, which the explore tab
// relies on for its themes.
QList<ContentModule> rowModules(const QList<Row> &rows, const std::vector<Fetched> &results)
{
    QList<ContentModule> modules;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (std::optional<ContentModule> module = rowModule(rows[i], results[size_t(i)].list))
            modules.append(std::move(*module));
    }
    return modules;
}

// Fills the place of a request that is not sent, so the results after it keep their positions.
QCoro::Task<QList<Json>> noRequest()
{
    co_return QList<Json>{};
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<ContentModule>> BugsFeed::feed(BugsFeedKind kind)
{
    // Without a token no request is sent and the tab is empty rather than failed.
    if (m_ctx.token().isEmpty())
        co_return QList<ContentModule>{};
    switch (kind) {
    case BugsFeedKind::home:
        co_return co_await homeModules();
    case BugsFeedKind::explore:
        co_return co_await exploreModules();
    case BugsFeedKind::my:
        co_return co_await myModules(false);
    }
    // Reached only if kind holds a value outside the three cases.
    co_return QList<ContentModule>{};
}

QCoro::Task<QList<ContentModule>> BugsFeed::homeModules()
{
    using namespace ORVIA_UNIT;
    BugsContentDioService &content = m_ctx.content();
    std::vector<QCoro::Task<Fetched>> requests;
    // The pushes here and the rows further down must stay in the same order. Swapping two on one
    // side only would put one request's list under another's title, read as the wrong kind.
    requests.push_back(fetched(content.dailyChart(m_ctx.caller(), u"album"_s)));
    requests.push_back(fetched(content.latest(m_ctx.caller(), u"album"_s)));
    requests.push_back(fetched(content.latest(m_ctx.caller(), u"track"_s)));
    requests.push_back(fetched(content.latest(m_ctx.caller(), u"mv"_s)));
    requests.push_back(fetched(content.realtimeChart(m_ctx.caller())));
    requests.push_back(fetched(content.dailyChart(m_ctx.caller(), u"mv"_s)));
    const std::vector<Fetched> results = co_await allOf(std::move(requests));
    // On the home tab one failed request fails the whole tab, while the explore and my tabs show
    // what did load.
    rethrowFirstFailure(results);
    const QList<Row> rows{
        {u"bugs_chart_album"_s, u"bugs|chart|album"_s, ContentItemKind::album},
        {u"bugs_latest_album"_s, u"bugs|latest|album"_s, ContentItemKind::album},
        {u"bugs_latest_track"_s, u"bugs|latest|track"_s, ContentItemKind::track},
        {u"bugs_latest_mv"_s, u"bugs|latest|mv"_s, ContentItemKind::video},
        {u"bugs_chart_track"_s, u"bugs|chart|track"_s, ContentItemKind::track},
        {u"bugs_chart_mv"_s, u"bugs|chart|mv"_s, ContentItemKind::video},
    };
    co_return rowModules(rows, results);
}

QCoro::Task<QList<ContentModule>> BugsFeed::exploreModules()
{
    using namespace ORVIA_UNIT;
    BugsContentDioService &content = m_ctx.content();
    std::vector<QCoro::Task<Fetched>> requests;
    requests.push_back(fetched(content.musicpdAlbums(m_ctx.caller(), u"RECENT"_s)));
    requests.push_back(fetched(content.musicpdAlbums(m_ctx.caller(), u"POPULAR"_s)));
    requests.push_back(fetched(content.themes(m_ctx.caller())));
    // The shared pointer is copied before the wait, so the line can be noted afterwards through a
    // local that keeps the record alive, without reading a member of this object.
    const std::shared_ptr<FailureLines> logged = m_logged;
    const std::vector<Fetched> results = co_await allOf(std::move(requests));
    // Comes before the noting: when every request failed the exception leaves here, so nothing is
    // logged at this point and the remembered line stays as it was.
    rethrowWhenAllFailed(results);
    noteFailures(logged->explore, failureLine(results, u"explore"_s));
    const QList<Row> rows{
        {u"bugs_musicpd_recent"_s, u"bugs|musicpd|RECENT"_s, ContentItemKind::playlist},
        {u"bugs_musicpd_popular"_s, u"bugs|musicpd|POPULAR"_s, ContentItemKind::playlist},
    };
    QList<ContentModule> modules = rowModules(rows, results);
    // The third result has no row, because themes become items through themeItems and are shown as
    // chips. It has to remain at index 2.
    QList<ContentItem> themes = BugsDto::themeItems(results[2].list);
    if (!themes.isEmpty())
        modules.append(ContentModule{.title = u"bugs_theme"_s,
            .items = std::move(themes),
            .layout = ContentModuleLayout::chips,
            .viewAll = ContentViewAll{.path = u"bugs|themes"_s, .type = {}},
            .chipRows = ThemeChipRows});
    co_return modules;
}

// Each request of the my tab fails alone: its section is then empty. On the tab, every one
// failing fails the tab.
QCoro::Task<QList<ContentModule>> BugsFeed::myModules(bool collectionOnly)
{
    using namespace ORVIA_UNIT;
    BugsContentDioService &content = m_ctx.content();
    std::vector<QCoro::Task<Fetched>> requests;
    requests.push_back(fetched(content.myAlbums(m_ctx.caller())));
    requests.push_back(fetched(content.liked(m_ctx.caller(), u"track"_s)));
    requests.push_back(fetched(content.liked(m_ctx.caller(), u"album"_s)));
    requests.push_back(fetched(content.liked(m_ctx.caller(), u"artist"_s)));
    requests.push_back(fetched(content.liked(m_ctx.caller(), u"musicpd/album"_s)));
    requests.push_back(
        fetched(collectionOnly ? noRequest() : content.listened(m_ctx.caller(), u"recent"_s)));
    requests.push_back(
        fetched(collectionOnly ? noRequest() : content.listened(m_ctx.caller(), u"most"_s)));
    const std::shared_ptr<FailureLines> logged = m_logged;
    std::vector<Fetched> results = co_await allOf(std::move(requests));
    // The collection is not failed even if all its real requests fail; its sections then come out
    // empty.
    if (!collectionOnly)
        rethrowWhenAllFailed(results);
    // The tab and the collection share one remembered line, and the count is out of 7 in both
    // modes.
    noteFailures(logged->my, failureLine(results, u"my"_s));
    // With collectionOnly the first five rows are allowed to be empty, so the collection always
    // has exactly those five sections. The two listening rows never allow it, so they vanish when
    // their requests are not sent.
    const QList<Row> rows{
        {u"bugs_my_album"_s, u"bugs|myalbum"_s, ContentItemKind::playlist, collectionOnly, true},
        {u"bugs_liked_track"_s, u"bugs|like|track"_s, ContentItemKind::track, collectionOnly},
        {u"bugs_liked_album"_s, u"bugs|like|album"_s, ContentItemKind::album, collectionOnly},
        {u"bugs_liked_artist"_s, u"bugs|like|artist"_s, ContentItemKind::artist, collectionOnly},
        {u"bugs_liked_musicpd"_s, u"bugs|like|musicpd/album"_s, ContentItemKind::playlist,
            collectionOnly},
        {u"bugs_recent_track"_s, u"bugs|listened|recent"_s, ContentItemKind::track},
        {u"bugs_most_track"_s, u"bugs|listened|most"_s, ContentItemKind::track},
    };
    co_return rowModules(rows, results);
}

QCoro::Task<QList<ContentModule>> BugsFeed::orviaSections(BugsFeedKind kind)
{
    QList<ContentModule> modules;
    OrviaLinkedSections *linked = m_ctx.orvia();
    // The cloud rows belong to the home tab alone, and only when the linked sections are
    // available.
    if (kind != BugsFeedKind::home || !linked)
        co_return modules;
    try {
        // Both tasks are created before either is awaited, so they run side by side; the awaits
        // below fix the order in which the sections appear.
        QCoro::Task<std::optional<ContentModule>> onPlaylist = linked->onOrviaPlaylistSection();
        QCoro::Task<QList<ContentModule>> ending
            = linked->endSections(OrviaEndSectionsOptions{.includeZiruzIruz = false});
        std::optional<ContentModule> first = co_await std::move(onPlaylist);
        QList<ContentModule> rest = co_await std::move(ending);
        if (first)
            modules.append(std::move(*first));
        // Nothing is added until both answers are in, so a failure of either one gives no cloud
        // rows at all instead of half of them.
        modules.append(rest);
    } catch (const std::exception &error) {
        Logging::w(u"bugs cloud sections failed"_s, Logging::describe(error));
        modules.clear();
    }
    co_return modules;
}

QCoro::Task<QList<ContentModule>> BugsFeed::recentOrviaSections()
{
    OrviaLinkedSections *linked = m_ctx.orvia();
    if (!linked)
        co_return QList<ContentModule>{};
    try {
        co_return co_await linked->recentPlaybackSections(false);
    } catch (const std::exception &error) {
        Logging::w(u"bugs cloud recent sections failed"_s, Logging::describe(error));
    }
    // Reached only after a caught failure, which has been logged and ends as no sections.
    co_return QList<ContentModule>{};
}

// False when there are no linked sections to delete from; otherwise the answer is that of the
// call. An exception from it passes to the caller.
QCoro::Task<bool> BugsFeed::deleteRecent(ContentViewAll link, QStringList ids)
{
    OrviaLinkedSections *linked = m_ctx.orvia();
    if (!linked)
        co_return false;
    co_return co_await linked->deleteRecent(std::move(link), std::move(ids));
}

QCoro::Task<bool> BugsFeed::deleteAllRecent(ContentViewAll link)
{
    OrviaLinkedSections *linked = m_ctx.orvia();
    if (!linked)
        co_return false;
    co_return co_await linked->deleteAllRecent(std::move(link));
}

// Without linked sections the month is simply empty. Unlike recentOrviaSections, this catches
// nothing, so a failure reaches the caller.
QCoro::Task<QList<ContentItem>> BugsFeed::recentByMonth(QString month)
{
    OrviaLinkedSections *linked = m_ctx.orvia();
    if (!linked)
        co_return QList<ContentItem>{};
    co_return co_await linked->recentByMonth(std::move(month));
}

} // namespace orvia
