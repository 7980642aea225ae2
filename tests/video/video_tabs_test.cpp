/*
 * Drives the video tabs' frame and the genre loader with a fake clock, a private event controller
 * and a scripted library, then checks the state they expose. Each test makes its own clock and
 * objects, acts on them, settles the clock and compares, so an expectation about delayed work
 * belongs after a settle. Events link the parts: choosing a tab announces a refresh, and a device
 * change moves the tab or starts a new load. The last test checks the plain rules for genres, taps
 * and subtitles, which need a translator but no clock.
 */
#include "core/completer.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "models/content_module.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/video/bloc/video_genre_bloc.h"
#include "orvia_one/features/video/bloc/video_tabs_view.h"
#include "orvia_one/router/shell_branches.h"
#include "sources/content_repository.h"
#include "test_registry.h"

#include <QQmlEngine>
#include <QScopeGuard>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A video library whose album lists answer when the test says: each request waits on its own
// completer; `fail` answers with an error instead.
class ScriptedVideos final : public ContentRepository
{
public:
    // Notes the request as path|limit|offset, with -1 for a missing limit, then waits for the test
    // to answer. A QCoro task runs at once up to its first wait, so the request is on record as
    // soon as the caller has made it.
    QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset) override
    {
        asked.append(link.path + u'|' + QString::number(limit.value_or(-1)) + u'|'
            + QString::number(offset));
        Completer<QList<ContentItem>> answer;
        // The coroutine awaits its own completer while the test completes the one in the list, so
        // this relies on copies sharing one result.
        answers.append(answer);
        QList<ContentItem> items = co_await answer.future();
        // The flag is read after the wait and counts with an empty answer; a list with items is
        // returned even when it is set.
        if (items.isEmpty() && fail)
            throw std::runtime_error("library unreachable");
        co_return items;
    }

    // Grows in step with `answers`, with no wait in between, so the request at index 1 is answered
    // through answers.at(1).
    QStringList asked;
    QList<Completer<QList<ContentItem>>> answers;
    bool fail = false;
};

// Makes album items whose id equals their title, so one word identifies an album in a comparison.
QList<ContentItem> albums(const QStringList &titles)
{
    QList<ContentItem> items;
    for (const QString &title : titles)
        items.append(ContentItem{.kind = ContentItemKind::album, .id = title, .title = title});
    return items;
}

QStringList titlesOf(const QList<ContentItem> &items)
{
    QStringList titles;
    for (const ContentItem &item : items)
        titles.append(item.title);
    return titles;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The video tabs' frame (the tab shown and when the tabs reload) and the genres tab's loads.
class VideoTabsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherTabAnnouncesARefreshOnce()
    {
        FakeClock clock;
        EventController events;
        int refreshes = 0;
        const EventSubscription heard = events.subscribe<MediaTabRefreshRequestedEvent>(
            [&refreshes](const MediaTabRefreshRequestedEvent &event) {
                // On failure QVERIFY returns from this lambda, not from the test, and the failure
                // is still recorded.
                QVERIFY(!event.force);
                ++refreshes;
            });
        VideoTabsView tabs({.events = &events, .currentBranch = [] { return 14; }});
        QCOMPARE(VideoTabsView::tabKeys().size(), VideoTabsView::TabCount);

        tabs.selectTab(VideoTabsView::Genres);
        tabs.selectTab(VideoTabsView::Genres); // settled again on the same tab
        // An index that must leave Genres shown and announce nothing, so the three calls add up to
        // one refresh.
        tabs.selectTab(9);
        clock.settle();
        QCOMPARE(tabs.currentTab(), int(VideoTabsView::Genres));
        QCOMPARE(refreshes, 1);
    }

    // Qt Test calls this first and then runs the test once per row. Tab 1 is the genres tab chosen
    // at the start of the test, and 0 is the albums tab.
    void theRefreshHookFollowsWhereTheTabsLive_data()
    {
        QTest::addColumn<bool>("inMediaHub");
        QTest::addColumn<bool>("fromDeviceChanged");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("refreshes");
        QTest::addRow("root of /video, selected again") << false << false << 1 << 1;
        QTest::addRow("inside the media hub") << true << false << 1 << 0;
        QTest::addRow("another streamer: back to the albums") << false << true << 0 << 0;
        QTest::addRow("another streamer in the hub") << true << true << 0 << 0;
    }
    void theRefreshHookFollowsWhereTheTabsLive()
    {
        QFETCH(bool, inMediaHub);
        QFETCH(bool, fromDeviceChanged);
        FakeClock clock;
        EventController events;
        VideoTabsView tabs(
            {.events = &events, .currentBranch = [] { return 14; }, .inMediaHub = inMediaHub});
        tabs.selectTab(VideoTabsView::Genres);
        clock.settle();
        // Counting starts after the tab choice has settled; otherwise the refresh announced by
        // choosing Genres would be added to the one under test.
        int refreshes = 0;
        const EventSubscription heard = events.subscribe<MediaTabRefreshRequestedEvent>(
            [&refreshes](const MediaTabRefreshRequestedEvent &) { ++refreshes; });

        tabs.onTabRefreshNeeded(fromDeviceChanged);
        clock.settle();
        QTEST(tabs.currentTab(), "tab");
        QTEST(refreshes, "refreshes");
    }

    void aSwitchToAnotherStreamerReturnsToTheAlbums()
    {
        FakeClock clock;
        EventController events;
        VideoTabsView tabs({.events = &events, .currentBranch = [] { return 14; }});
        tabs.selectTab(VideoTabsView::My);
        // A resync of the same device must leave the tab alone, which shows that the later move to
        // the albums comes from the switch.
        events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        clock.settle();
        QCOMPARE(tabs.currentTab(), int(VideoTabsView::My));
        events.publish(DeviceChangedEvent{.switched = true});
        clock.settle();
        QCOMPARE(tabs.currentTab(), int(VideoTabsView::Albums));
    }

    void theGenresTabAsksForTenAlbumsAndTheNewestAnswerWins()
    {
        FakeClock clock;
        EventController events;
        ScriptedVideos videos;
        VideoGenreBloc bloc({.interceptor = videos, .events = &events});
        // The state already says loading before any fetch has been asked for.
        QVERIFY(bloc.state().loading);
        QCoro::Task<bool> first = bloc.blocToFetch();
        QCoro::Task<bool> second = bloc.blocToFetch();
        // Checked before the clock settles: both fetches reach the library at once, and the second
        // does not wait for the first.
        QCOMPARE(videos.asked, (QStringList{u"video_albums|10|0"_s, u"video_albums|10|0"_s}));

        // Answers arrive in reverse order. The newer request fills the list, and the older answer
        // that follows must not replace it.
        videos.answers.at(1).complete(albums({u"New"_s}));
        clock.settle();
        QCOMPARE(titlesOf(bloc.state().items), QStringList{u"New"_s});
        videos.answers.at(0).complete(albums({u"Old"_s}));
        clock.settle();
        QCOMPARE(titlesOf(bloc.state().items), QStringList{u"New"_s});
        // The overtaken fetch must finish too, and it reports true like the one whose albums are
        // shown.
        QVERIFY(QCoro::waitFor(std::move(first)) && QCoro::waitFor(std::move(second)));

        // A load started before a switch to another streamer never shows on the new one.
        QCoro::Task<bool> before = bloc.blocToFetch();
        events.publish(DeviceChangedEvent{.switched = true});
        clock.settle();
        // Requests 0 and 1 are the two fetches above, 2 is `before`, and 3 is the load the bloc
        // starts itself on the switch.
        QCOMPARE(videos.answers.size(), 4);
        videos.answers.at(3).complete(albums({u"Switched"_s}));
        clock.settle();
        videos.answers.at(2).complete(albums({u"Before"_s}));
        clock.settle();
        QCOMPARE(titlesOf(bloc.state().items), QStringList{u"Switched"_s});
        QVERIFY(QCoro::waitFor(std::move(before)));
    }

    void aFailedLoadShowsNoAlbumsAndStillAnswers()
    {
        FakeClock clock;
        ScriptedVideos videos;
        videos.fail = true;
        VideoGenreBloc bloc({.interceptor = videos});
        QCoro::Task<bool> fetching = bloc.blocToFetch();
        // An empty answer together with `fail` makes the library throw inside the awaited call.
        videos.answers.first().complete({});
        clock.settle();
        // The fetch reports true although the library threw, so the error stays inside the bloc
        // and loading ends with an empty list.
        QVERIFY(QCoro::waitFor(std::move(fetching)));
        QVERIFY(!bloc.state().loading);
        QVERIFY(bloc.state().items.isEmpty());
    }

    void theGenreChipsAndTheGridRules()
    {
        const QList<ContentItem> genres = video_tabs_rules::genreItems();
        QCOMPARE(genres.size(), 31);
        // Title and id may differ: this chip reads ETC, but its path is built from the id Unknown.
        QCOMPARE(genres.first().title, u"ETC"_s);
        QCOMPARE(genres.first().id, u"Unknown"_s);
        QCOMPARE(QString::fromStdString(genres.first().raw["_viewAllPath"].get<std::string>()),
            u"video_genre:Unknown"_s);
        const auto sf = std::find_if(genres.cbegin(), genres.cend(),
            [](const ContentItem &item) { return item.id == u"Movie/SF"_s; });
        // Has to come before the iterator is dereferenced below; a failed QVERIFY leaves the test
        // here.
        QVERIFY(sf != genres.cend());
        QCOMPARE(QString::fromStdString(sf->raw["_viewAllPath"].get<std::string>()),
            u"video_genre:Movie/SF"_s);
        QCOMPARE(video_tabs_rules::tapOf(*sf), video_tabs_rules::VideoTap::openViewAll);
        QCOMPARE(video_tabs_rules::tapOf(ContentItem{.kind = ContentItemKind::category}),
            video_tabs_rules::VideoTap::nothing);
        QCOMPARE(video_tabs_rules::tapOf(ContentItem{.kind = ContentItemKind::album}),
            video_tabs_rules::VideoTap::openDetail);
        QCOMPARE(video_tabs_rules::tapOf(ContentItem{.kind = ContentItemKind::video}),
            video_tabs_rules::VideoTap::play);

        QQmlEngine engine;
        AppTranslator *english = installAppTranslations(&engine, AppLocale(u"en"_s, u"US"_s));
        // A failed QCOMPARE returns early, so the guard removes the translator on every way out.
        // It is declared after the engine and therefore runs before the engine is destroyed.
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        // The count may be a text or a number, and a missing one reads as 0. The three albums
        // cover plural, singular and zero.
        const ContentItem twelve{.kind = ContentItemKind::album, .raw = Json{{"trackCount", "12"}}};
        const ContentItem one{.kind = ContentItemKind::album, .raw = Json{{"trackCount", 1}}};
        const ContentItem none{.kind = ContentItemKind::album, .raw = Json::object()};
        const ContentItem video{.kind = ContentItemKind::video, .subtitle = u"kept"_s};
        QCOMPARE(video_tabs_rules::withDisplaySubtitle(twelve).subtitle, u"12 videos"_s);
        QCOMPARE(video_tabs_rules::withDisplaySubtitle(one).subtitle, u"1 video"_s);
        QCOMPARE(video_tabs_rules::withDisplaySubtitle(none).subtitle, u"0 videos"_s);
        QCOMPARE(video_tabs_rules::withDisplaySubtitle(video).subtitle, u"kept"_s);
    }
};

} // namespace orvia::test

using orvia::test::VideoTabsTest;
// The moc file is included below because the Q_OBJECT class is defined in this source file rather
// than in a header.
ORVIA_TEST(VideoTabsTest)
#include "video_tabs_test.moc"
