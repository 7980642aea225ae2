/*
 * Drives a SocialFeedTrackBloc over a fake source that deals out numbered tracks, and checks what
 * it shows, what it hands over for playing and which pages it asks for. A test sets up the source,
 * builds the bloc on it, sends the load event through `loaded`, then reads the state or calls
 * `collect`. The source's `asked` list is compared exactly, so a change of page size, request
 * order or stop rule in the bloc shows up there. Collecting comes after loading because it
 * continues from the 10 tracks of the first page.
 */
#include "fakes/fake_content_source.h"
#include "orvia_one/features/home/bloc/social_feed_track_bloc.h"
#include "real_time_wait.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace social_feed_track_test_detail {

// A source whose shared item has `size` tracks, reporting the total or not, writing down each
// page asked ("offset+limit") and failing the page asked at `failAt` (its number from 1).
class PagedSource : public FakeContentSource
{
public:
    // Ids are positions in the list: offset 10 with limit 50 over 37 tracks gives ids 10 to 36. An
    // offset at or past `size` gives an empty page, not an error.
    QCoro::Task<ContentPage> detailItemsPage(
        ContentItem, std::optional<int> limit, int offset) override
    {
        // Recorded before the failure check, so a failed request still appears in `asked`.
        asked.append(QString::number(offset) + u'+' + QString::number(limit.value_or(-1)));
        // The count already includes this request, so `failAt` 1 fails the first page and 0 never
        // matches.
        if (int(asked.size()) == failAt)
            throw std::runtime_error("page failed");
        ContentPage page;
        for (int i = offset; i < size && i < offset + limit.value_or(size); ++i)
            page.items.append(
                ContentItem{.kind = ContentItemKind::track, .id = QString::number(i)});
        if (reportsTotal)
            page.total = size;
        co_return page;
    }

    int size = 0;
    bool reportsTotal = true;
    int failAt = 0;
    QStringList asked;
};

ContentItem sharedPlaylist()
{
    return ContentItem{.kind = ContentItemKind::playlist, .id = u"31"_s, .title = u"Mix"_s};
}

ContentItem sharedTrack()
{
    return ContentItem{.kind = ContentItemKind::track, .id = u"123"_s, .title = u"From the post"_s};
}

std::optional<QList<ContentItem>> collect(SocialFeedTrackBloc &bloc)
{
    // The outer optional says whether the callback ran, the inner one is the bloc's own answer.
    // Without the two levels the wait could not tell an answer of nullopt from no answer yet.
    std::optional<std::optional<QList<ContentItem>>> result;
    QCoro::connect(bloc.blocToFetchAllTracks(), &bloc,
        [&result](std::optional<QList<ContentItem>> value) { result = std::move(value); });
    waitForFake([&] { return result.has_value(); });
    return result.value_or(std::nullopt);
}

void loaded(SocialFeedTrackBloc &bloc)
{
    bloc.add(SocialFeedTrackLoadEvent{});
    waitForFake([&] { return !bloc.state().loading; }, std::chrono::milliseconds(500));
}

} // namespace social_feed_track_test_detail

using namespace social_feed_track_test_detail;

class SocialFeedTrackTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first page: the shared track stays itself when the source lists nothing or fails;
    // anything else shows the page, or nothing when it failed.
    void firstPage_data()
    {
        QTest::addColumn<bool>("isTrack");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<QStringList>("ids");
        // QTest checks streamed values against the column type, so the rows spell out
        // `std::optional<int>` instead of passing a bare int.
        QTest::addColumn<std::optional<int>>("total");

        QTest::addRow("a playlist") << false << 37 << 0
                                    << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                           u"6"_s, u"7"_s, u"8"_s, u"9"_s}
                                    << std::optional<int>(37);
        QTest::addRow("a playlist whose page fails")
            << false << 37 << 1 << QStringList{} << std::optional<int>();
        // The source's track has id 0 and the shared one 123, so the id shows which of the two
        // ended up in the list.
        QTest::addRow("a track the source lists")
            << true << 1 << 0 << QStringList{u"0"_s} << std::optional<int>(1);
        // The source reports a total of 0 here, yet 1 is expected: the kept track counts as the
        // whole list.
        QTest::addRow("a track the source does not list")
            << true << 0 << 0 << QStringList{u"123"_s} << std::optional<int>(1);
        QTest::addRow("a track whose page fails")
            << true << 1 << 1 << QStringList{u"123"_s} << std::optional<int>(1);
    }
    void firstPage()
    {
        QFETCH(bool, isTrack);
        QFETCH(int, size);
        QFETCH(int, failAt);
        QFETCH(QStringList, ids);
        QFETCH(std::optional<int>, total);

        PagedSource source;
        source.size = size;
        source.failAt = failAt;
        SocialFeedTrackBloc bloc(source, isTrack ? sharedTrack() : sharedPlaylist(), isTrack);
        // A shared track can be shown at once, so only a playlist starts out loading.
        QCOMPARE(bloc.state().loading, !isTrack);
        if (isTrack)
            QCOMPARE(bloc.state().tracks.first().title, u"From the post"_s);
        loaded(bloc);
        // With a shared track `loading` is false from the start, so `loaded` may return before the
        // request has gone out.
        waitForFake([&] { return !source.asked.isEmpty(); });
        // The condition never holds, so this waits the full 30 ms, giving the page time to land
        // and an unwanted second request time to show in `asked`.
        waitForFake([] { return false; }, std::chrono::milliseconds(30));
        QStringList got;
        for (const ContentItem &track : bloc.state().tracks)
            got.append(track.id);
        QCOMPARE(got, ids);
        QCOMPARE(bloc.state().total, total);
        QVERIFY(!bloc.state().loading);
        QCOMPARE(source.asked, QStringList{u"0+10"_s});
    }

    // Play all collects 50 a page after the first 10, checking the limit before each request.
    void playAllCollects_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("reportsTotal");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<int>("collected");
        QTest::addColumn<QStringList>("asked");

        QTest::addRow("37 tracks") << 37 << true << 0 << 37 << QStringList{u"0+10"_s, u"10+50"_s};
        // Without a total the bloc cannot know how much is left, so it stops after one page more:
        // 10 + 50 = 60 of 130.
        QTest::addRow("no total: one page more")
            << 130 << false << 0 << 60 << QStringList{u"0+10"_s, u"10+50"_s};
        // The held count runs 10, 60, 110, 160, 210. At 160 the limit of 200 is not reached, so a
        // full page is still asked and the result ends above it.
        QTest::addRow("1000 tracks: stops once 200 are held")
            << 1000 << true << 0 << 210
            << QStringList{u"0+10"_s, u"10+50"_s, u"60+50"_s, u"110+50"_s, u"160+50"_s};
        QTest::addRow("a page fails: what was collected")
            << 1000 << true << 3 << 60 << QStringList{u"0+10"_s, u"10+50"_s, u"60+50"_s};
        QTest::addRow("ten tracks: nothing more to ask")
            << 10 << true << 0 << 10 << QStringList{u"0+10"_s};
    }
    void playAllCollects()
    {
        QFETCH(int, size);
        QFETCH(bool, reportsTotal);
        QFETCH(int, failAt);
        QFETCH(int, collected);
        QFETCH(QStringList, asked);

        PagedSource source;
        source.size = size;
        source.reportsTotal = reportsTotal;
        source.failAt = failAt;
        SocialFeedTrackBloc bloc(source, sharedPlaylist(), false);
        loaded(bloc);
        const std::optional<QList<ContentItem>> tracks = collect(bloc);
        QVERIFY(tracks);
        QCOMPARE(int(tracks->size()), collected);
        QCOMPARE(source.asked, asked);
        // The collected tracks are handed over, not shown.
        QCOMPARE(int(bloc.state().tracks.size()), qMin(size, 10));
        // Handing over the tracks does not end the play-all; `busy` stays set until
        // `blocToPlayDone`.
        QVERIFY(bloc.state().busy);
    }

    // While a play-all runs, a second one answers nothing; once it is done, the next runs.
    void busyGuard()
    {
        PagedSource source;
        source.size = 37;
        SocialFeedTrackBloc bloc(source, sharedPlaylist(), false);
        loaded(bloc);
        QVERIFY(collect(bloc));
        QCOMPARE(collect(bloc), std::nullopt);
        bloc.blocToPlayDone();
        waitForFake([&] { return !bloc.state().busy; });
        QVERIFY(!bloc.state().busy);
        QVERIFY(collect(bloc));
    }

    void nothingToPlayAnswersNothing()
    {
        PagedSource source;
        source.failAt = 1;
        SocialFeedTrackBloc bloc(source, sharedPlaylist(), false);
        loaded(bloc);
        // The first page failed, so no tracks are held. `busy` must not stay set after this
        // answer, or later play-alls would be refused as in `busyGuard`.
        QCOMPARE(collect(bloc), std::nullopt);
        QVERIFY(!bloc.state().busy);
    }
};

} // namespace orvia::test::home

using orvia::test::home::SocialFeedTrackTest;
ORVIA_TEST(SocialFeedTrackTest)
#include "social_feed_track_test.moc"
