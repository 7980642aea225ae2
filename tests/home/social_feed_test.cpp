/*
 * Checks the feed list's holder against a fake cloud, and the card's and pager's rules as plain
 * calls without one. SocialFeedRig joins the two sides: a test seeds posts, starts loads or likes
 * through the holder, may hold, fail or refuse the cloud's answers, and then compares the state,
 * the recorded states and the requests sent. Overlapping work is started without waiting for it,
 * so that its answers can be made to cross. Tests that count states first let the load settle and
 * clear `seen`, because the new-post count arrives after the page. The rule tests are tables of
 * inputs and expected results, mostly at the limits.
 */
#include "home_rig.h"
#include "orvia_one/features/home/bloc/social_feed_bloc.h"
#include "orvia_one/features/home/bloc/social_feed_carousel.h"
#include "orvia_one/features/home/bloc/social_feed_rules.h"
#include "test_registry.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace social_feed_test_detail {

// The publication time is the same for each post, so the order in the list comes from the ids. The
// author's id is id % 7 + 1, from 1 to 7: post 1000 gives 1000 % 7 + 1 = 7.
Json post(qint64 id, const char *mediaType = "MUSIC", int likes = 0, bool liked = false)
{
    return Json{{"id", id}, {"member", Json{{"id", id % 7 + 1}, {"name", "Mina"}}},
        {"title", toStd(u"Post "_s + QString::number(id))}, {"contents", "words"},
        {"mediaType", mediaType}, {"registDatetime", "2026-12-20 19:42:00"}, {"thumbup", liked},
        {"thumbupCount", likes}, {"replyCount", 0}};
}

// `count` posts, newest first, with ids from `first` down; every `otherEvery`-th one (from 1)
// of the media type "TIDAL", the rest "MUSIC".
void seedPosts(FakeCloud &cloud, int count, qint64 first = 1000, int otherEvery = 0)
{
    for (int i = 0; i < count; ++i) {
        // With `otherEvery` 3 the third, sixth and ninth posts are TIDAL, ids 998, 995 and 992
        // from 1000 down. The first test keeps the default 0 from reaching the remainder, which
        // would divide by zero.
        const bool other = otherEvery > 0 && (i + 1) % otherEvery == 0;
        cloud.feedPosts().push_back(post(first - i, other ? "TIDAL" : "MUSIC"));
    }
}

QList<qint64> idsOf(const QList<SocialFeedPost> &posts)
{
    QList<qint64> ids;
    for (const SocialFeedPost &one : posts)
        ids.append(one.id);
    return ids;
}

// The feed holder over the home rig's fake cloud, with every state it went through.
struct SocialFeedRig
{
    // Connected before a test can load, so `seen` holds the loading states too. Tests that want
    // just the effect of one action clear it first.
    SocialFeedRig()
    {
        QObject::connect(
            &bloc, &BlocBase::stateChanged, &bloc, [this] { seen.append(bloc.state()); });
        likes = home.events.subscribe<FeedLikeChangedEvent>(
            [this](const FeedLikeChangedEvent &event) { announced.append(event); });
    }
    // The reads still on their way (a new-post count after a page) end first: a coroutine left
    // waiting for the fake would outlive the test.
    ~SocialFeedRig()
    {
        home.cloud().releaseFeedReads();
        home.settle();
        bloc.close();
    }

    [[nodiscard]] FakeCloud &cloud() { return home.cloud(); }
    // Starts `task` and runs the loop until it answered.
    bool answer(QCoro::Task<bool> task)
    {
        // Empty means not answered yet. If the wait ends that way the caller gets false, so false
        // covers both a refusal and a missing answer.
        std::optional<bool> result;
        QCoro::connect(std::move(task), &bloc, [&result](bool value) { result = value; });
        home.waitUntil([&] { return result.has_value(); });
        return result.value_or(false);
    }
    // `reset` and `mediaTypes` go to the holder unchanged. A change of media types clears the list
    // even with `reset` false, as the filter test shows.
    bool load(bool reset, const QString &mediaTypes = {})
    {
        return answer(bloc.blocToLoad(reset, mediaTypes));
    }
    // First and further pages go to the same path, so both are in this list, and last() is the
    // latest page asked for.
    [[nodiscard]] QList<TestHttpRequest> pages() const
    {
        return home.social.sentTo(u"/member/feed/filteredByLanguage/with-top-reply"_s);
    }

    // Declared before the holder, which is built from its feed and events and must be destroyed
    // before them.
    HomeRig home;
    SocialFeedBloc bloc{{.feed = home.social.feed, .events = home.events}};
    QList<SocialFeedState> seen;
    QList<FeedLikeChangedEvent> announced;
    // Declared after `announced`, so the subscription ends before the list its callback appends to
    // is gone.
    EventSubscription likes;
};

} // namespace social_feed_test_detail

using namespace social_feed_test_detail;

// The social feed's holder against the fake cloud: pages by cursor to the end, answers
// overtaken by another list, likes with their revert and their echo, the new-post count and
// marking as read.
class SocialFeedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesByCursorToTheEnd()
    {
        SocialFeedRig rig;
        // Ids 1000 down to 956, in pages of 20, 20 and 5.
        seedPosts(rig.cloud(), 45);
        QVERIFY(rig.load(true));
        QCOMPARE(rig.bloc.state().status, SocialFeedStatus::loaded);
        QCOMPARE(rig.bloc.state().items.size(), 20);
        QVERIFY(!rig.bloc.state().hasReachedMax);
        // The count of new posts follows the first page.
        QVERIFY(rig.home.waitUntil([&] { return rig.bloc.state().unreadCount == 45; }));

        QVERIFY(rig.answer(rig.bloc.blocToLoadMore()));
        // The cursor is the id of the last post shown: the first page runs from 1000 to 981, so
        // the next one is asked from 981.
        QCOMPARE(rig.pages().last().query.queryItemValue(u"feedId"_s), u"981"_s);
        QVERIFY(rig.answer(rig.bloc.blocToLoadMore()));
        const SocialFeedState &end = rig.bloc.state();
        QCOMPARE(end.items.size(), 45);
        // The 45th post is 1000 - 44 = 956. The last page brought 5 posts, and the end is known
        // from it without asking for another, empty page.
        QCOMPARE(end.items.last().id, 956);
        QVERIFY(end.hasReachedMax);
        QVERIFY(!end.loadingMore);

        // After the last page nothing is asked and nothing changes.
        const qsizetype asked = rig.pages().size();
        // Both counts are taken before the extra call: at the end of the list it must answer false
        // without a request and without even a brief loadingMore state.
        const qsizetype states = rig.seen.size();
        QVERIFY(!rig.answer(rig.bloc.blocToLoadMore()));
        QCOMPARE(rig.pages().size(), asked);
        QCOMPARE(rig.seen.size(), states);
    }

    void aFailedPageKeepsWhatIsShown()
    {
        SocialFeedRig rig;
        seedPosts(rig.cloud(), 30);
        QVERIFY(rig.load(true));
        // Answers page requests with a server error until clearAnswers(). The path is given here
        // with its /v1 prefix, while sentTo() takes it without.
        rig.cloud().answer("GET", u"/v1/member/feed/filteredByLanguage/with-top-reply"_s, 500,
            "{\"code\":\"500\"}");
        // A further page that fails stops the paging for now; the end is asked again later.
        QVERIFY(!rig.answer(rig.bloc.blocToLoadMore()));
        QCOMPARE(rig.bloc.state().items.size(), 20);
        QVERIFY(!rig.bloc.state().loadingMore);
        // A failure must not be taken for the end of the list, or the later blocToLoadMore() would
        // ask nothing.
        QVERIFY(!rig.bloc.state().hasReachedMax);
        // A first page that fails keeps the posts and says so.
        QVERIFY(!rig.load(false));
        QCOMPARE(rig.bloc.state().status, SocialFeedStatus::error);
        QCOMPARE(rig.bloc.state().items.size(), 20);
        rig.cloud().clearAnswers();
        // Paging goes on from the error status with the old cursor: 20 posts kept and the 10 left
        // make 30.
        QVERIFY(rig.answer(rig.bloc.blocToLoadMore()));
        QCOMPARE(rig.bloc.state().items.size(), 30);
    }

    // A filter change while a further page is on its way: the page asked for the old list is
    // never appended to the new one, and the paging is not left stuck.
    void aFilterChangeDropsThePageOfTheOldList()
    {
        SocialFeedRig rig;
        // One in three of 90 posts is TIDAL, 30 in all: a full filtered page of 20 with 10 left,
        // so the last step still has a page to ask for.
        seedPosts(rig.cloud(), 90, 1000, 3);
        QVERIFY(rig.load(true));
        // Held after the first page is in, so that the reads caught are the further page and then
        // the filtered one.
        rig.cloud().holdFeedReads(true);
        std::optional<bool> more;
        QCoro::connect(rig.bloc.blocToLoadMore(), &rig.bloc, [&](bool value) { more = value; });
        // Makes sure the old list's page is really on its way before the filter changes; otherwise
        // the two would not overlap.
        QVERIFY(rig.home.waitUntil([&] { return rig.cloud().heldFeedReads() == 1; }));
        std::optional<bool> filtered;
        QCoro::connect(rig.bloc.blocToLoad(false, u"TIDAL"_s), &rig.bloc,
            [&](bool value) { filtered = value; });
        QVERIFY(rig.home.waitUntil([&] { return rig.cloud().heldFeedReads() == 2; }));
        // The list is cleared at once for the skeleton.
        QCOMPARE(rig.bloc.state().status, SocialFeedStatus::loading);
        QVERIFY(rig.bloc.state().items.isEmpty());
        // The new filter is in the state while its page is still held, so the page can show the
        // choice at once.
        QCOMPARE(rig.bloc.state().mediaTypes, u"TIDAL"_s);

        rig.cloud().releaseFeedReads(true);
        QVERIFY(rig.home.waitUntil([&] { return more && filtered; }));
        // The overtaken call still answers, with false, so whoever waits for it is not left
        // hanging.
        QVERIFY(!*more);
        QVERIFY(*filtered);
        rig.home.settle();
        const SocialFeedState &shown = rig.bloc.state();
        // Had the old page been added as well, there would be 40 posts, MUSIC among them.
        QCOMPARE(shown.items.size(), 20);
        for (const SocialFeedPost &one : shown.items)
            QCOMPARE(one.mediaType, u"TIDAL"_s);
        // The dropped page has to take its flag down too; left up, it would block the paging that
        // follows.
        QVERIFY(!shown.loadingMore);
        QVERIFY(rig.answer(rig.bloc.blocToLoadMore()));
        // The further page must carry the new filter, or unfiltered posts would follow the
        // filtered ones.
        QCOMPARE(rig.pages().last().query.queryItemValue(u"mediaTypes"_s), u"TIDAL"_s);
    }

    // Two filter choices whose first pages cross: the page of the older choice, arriving last,
    // does not replace the newer one.
    void anOlderFirstPageNeverReplacesANewerOne()
    {
        SocialFeedRig rig;
        // Every second of 10 posts is TIDAL, so both filters match 5. The count cannot tell the
        // two lists apart; the media type of each post does.
        seedPosts(rig.cloud(), 10, 1000, 2);
        rig.cloud().holdFeedReads(true);
        int answered = 0;
        // The answer's value is ignored: the test asks that both calls finish, and judges by the
        // list that remains.
        QCoro::connect(rig.bloc.blocToLoad(true, u"TIDAL"_s), &rig.bloc, [&](bool) { ++answered; });
        QVERIFY(rig.home.waitUntil([&] { return rig.cloud().heldFeedReads() == 1; }));
        QCoro::connect(rig.bloc.blocToLoad(true, u"MUSIC"_s), &rig.bloc, [&](bool) { ++answered; });
        QVERIFY(rig.home.waitUntil([&] { return rig.cloud().heldFeedReads() == 2; }));
        // Let go so that the older choice's page comes in last, the order in which it could
        // overwrite the newer one.
        rig.cloud().releaseFeedReads(true);
        QVERIFY(rig.home.waitUntil([&] { return answered == 2; }));
        rig.home.settle();
        QCOMPARE(rig.bloc.state().mediaTypes, u"MUSIC"_s);
        QCOMPARE(rig.bloc.state().items.size(), 5);
        for (const SocialFeedPost &one : rig.bloc.state().items)
            QCOMPARE(one.mediaType, u"MUSIC"_s);
    }

    void likeShowsAtOnceAndAnnouncesWhatTheCloudTook()
    {
        SocialFeedRig rig;
        rig.cloud().feedPosts().push_back(post(10, "MUSIC", 4));
        rig.cloud().feedPosts().push_back(post(9, "MUSIC", 0, true));
        QVERIFY(rig.load(true));
        rig.home.settle();
        // The load and the new-post count that follows it have settled, so the first entry from
        // here on is the like's own state.
        rig.seen.clear();

        QVERIFY(rig.answer(rig.bloc.blocToToggleLike(10)));
        // Read from the recorded states and not the current one, to show that the count went from
        // 4 to 5 in the first state the like emitted.
        QVERIFY(rig.seen.first().items.first().thumbup);
        QCOMPARE(rig.seen.first().items.first().thumbupCount, 5);
        const Json sent = rig.home.social.sentTo(u"/member/feed/thumbup"_s).last().json().value();
        QCOMPARE(sent.value("feedId", 0), 10);
        QCOMPARE(sent.value("thumbup", false), true);
        // The fake cloud keeps the like too, so a later read would give the same 5.
        QCOMPARE(rig.cloud().feedPosts()[0].value("thumbupCount", 0), 5);
        // Its own announcement comes back and changes nothing.
        QVERIFY(rig.home.waitUntil([&] { return rig.announced.size() == 1; }));
        rig.home.settle();
        QCOMPARE(rig.announced.first().feedId, 10);
        QVERIFY(rig.announced.first().liked);
        QCOMPARE(rig.announced.first().likeCount, 5);
        // One state for the whole like: neither the cloud's answer nor the holder's own
        // announcement emits another, since both match what is shown.
        QCOMPARE(rig.seen.size(), 1);

        // A liked post whose count says 0 shows 0 when unliked, never -1.
        QVERIFY(rig.answer(rig.bloc.blocToToggleLike(9)));
        QVERIFY(!rig.bloc.state().items.at(1).thumbup);
        QCOMPARE(rig.bloc.state().items.at(1).thumbupCount, 0);
    }

    void aRefusedLikeRestoresThePostAsItWas()
    {
        SocialFeedRig rig;
        rig.cloud().feedPosts().push_back(post(10, "MUSIC", 4));
        QVERIFY(rig.load(true));
        const SocialFeedPost before = rig.bloc.state().items.first();
        // Set up before the like is started; the request can go out as soon as the call is made.
        rig.cloud().refuseThumbups(1);
        std::optional<bool> liked;
        // Not waited for with answer(), which would run the loop to the end; the event below has
        // to arrive while the request is still open.
        QCoro::connect(
            rig.bloc.blocToToggleLike(10), &rig.bloc, [&](bool value) { liked = value; });
        // Another screen's like arrives while the refused one is on its way.
        rig.home.events.publish(FeedLikeChangedEvent{.feedId = 10, .liked = true, .likeCount = 9});
        QVERIFY(rig.home.waitUntil([&] { return liked.has_value(); }));
        QVERIFY(!*liked);
        // The post returns to the copy from before the like, unliked with 4, so the 9 that arrived
        // meanwhile is not kept.
        QCOMPARE(rig.bloc.state().items.first(), before);
        rig.home.settle();
        // The rig also hears what the test publishes itself, hence 1 and not 0; a second one would
        // be the refused like being announced.
        QVERIFY(rig.announced.size() == 1); // only the other screen's
    }

    void likesFromElsewherePatchTheShownPost_data()
    {
        QTest::addColumn<qint64>("feedId");
        QTest::addColumn<bool>("liked");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("changes");
        // The post shown is number 10, unliked with 4 likes. A different flag or count changes it;
        // the same values, or an id that is not in the list, must not emit a state.
        QTest::addRow("another count") << qint64(10) << true << 8 << true;
        QTest::addRow("unliked") << qint64(10) << false << 3 << true;
        QTest::addRow("as shown already") << qint64(10) << false << 4 << false;
        QTest::addRow("a post not loaded") << qint64(77) << true << 1 << false;
    }
    void likesFromElsewherePatchTheShownPost()
    {
        QFETCH(qint64, feedId);
        QFETCH(bool, liked);
        QFETCH(int, count);
        QFETCH(bool, changes);
        SocialFeedRig rig;
        rig.cloud().feedPosts().push_back(post(10, "MUSIC", 4));
        QVERIFY(rig.load(true));
        rig.home.settle();
        rig.seen.clear();
        rig.home.events.publish(
            FeedLikeChangedEvent{.feedId = int(feedId), .liked = liked, .likeCount = count});
        rig.home.settle();
        // One state for a change and none otherwise: an event that brings nothing new must not
        // make the list redraw.
        QCOMPARE(rig.seen.size(), changes ? 1 : 0);
        if (changes) {
            QCOMPARE(rig.bloc.state().items.first().thumbup, liked);
            QCOMPARE(rig.bloc.state().items.first().thumbupCount, count);
        }
    }

    // A post changed elsewhere reloads the first page quietly: the list never empties.
    void aChangedPostReloadsQuietly()
    {
        SocialFeedRig rig;
        seedPosts(rig.cloud(), 3);
        // Loaded with a filter so that the test can see the quiet reload ask with the same one.
        QVERIFY(rig.load(true, u"MUSIC"_s));
        rig.home.settle();
        rig.seen.clear();
        // Put at the front, where the newest post belongs, with an id above the seeded 1000 to
        // 998.
        rig.cloud().feedPosts().insert(rig.cloud().feedPosts().begin(), post(1500));
        rig.home.events.publish(FeedPostChangedEvent{});
        QVERIFY(rig.home.waitUntil([&] { return rig.bloc.state().items.size() == 4; }));
        QCOMPARE(rig.pages().last().query.queryItemValue(u"mediaTypes"_s), u"MUSIC"_s);
        // Looks at each state since the clear, not just the last: a brief loading status or an
        // empty list would show as a flicker. std::as_const keeps the loop from detaching the
        // list.
        for (const SocialFeedState &state : std::as_const(rig.seen)) {
            QCOMPARE(state.status, SocialFeedStatus::loaded);
            QVERIFY(!state.items.isEmpty());
        }
    }

    void markingReadSendsTheNewestAndReadsTheCount()
    {
        SocialFeedRig rig;
        // Nothing shown: nothing sent.
        rig.bloc.add(SocialFeedMarkReadEvent{});
        // Gives a request the time to go out, so that finding none means something.
        rig.home.settle();
        QVERIFY(rig.home.social.sentTo(u"/member/feed/1000/markLast"_s).isEmpty());

        seedPosts(rig.cloud(), 3);
        QVERIFY(rig.load(true));
        // Waits for 3 first. The count could still be 0 right after the load, and the wait for 0
        // below would then pass without the marking having worked.
        QVERIFY(rig.home.waitUntil([&] { return rig.bloc.state().unreadCount == 3; }));
        rig.bloc.add(SocialFeedMarkReadEvent{});
        QVERIFY(rig.home.waitUntil([&] { return rig.bloc.state().unreadCount == 0; }));
        // Ids run from 1000 to 998, so the path names the newest post shown, and it is sent once.
        QCOMPARE(rig.home.social.sentTo(u"/member/feed/1000/markLast"_s).size(), 1);
        // The count asked for other media types keeps the list's own.
        rig.cloud().feedPosts().insert(rig.cloud().feedPosts().begin(), post(1001, "TIDAL"));
        rig.bloc.add(SocialFeedFetchNewCountEvent{.mediaTypes = u"TIDAL"_s});
        // Post 1001 is newer than the marked 1000 and TIDAL, so the count is 1, although the list
        // itself has not been loaded again.
        QVERIFY(rig.home.waitUntil([&] { return rig.bloc.state().unreadCount == 1; }));
        QCOMPARE(rig.bloc.state().mediaTypes, QString());
    }
};

// The card's pure rules: its layout by width, the lines that fit, the pager's box and the
// publication time.
class SocialFeedRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutByWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<SocialFeedCardLayout>("layout");
        // The limits are 498 and 1047, and each belongs to the wider layout. 497.9 stays phone, so
        // widths are not rounded up; a width of 0, before the card has a size, is phone too.
        QTest::addRow("497") << 497.0 << SocialFeedCardLayout::phone;
        QTest::addRow("497.9") << 497.9 << SocialFeedCardLayout::phone;
        QTest::addRow("498") << 498.0 << SocialFeedCardLayout::compact;
        QTest::addRow("1046") << 1046.0 << SocialFeedCardLayout::compact;
        QTest::addRow("1047") << 1047.0 << SocialFeedCardLayout::wide;
        QTest::addRow("0") << 0.0 << SocialFeedCardLayout::phone;
    }
    void layoutByWidth()
    {
        QFETCH(qreal, width);
        QFETCH(SocialFeedCardLayout, layout);
        QCOMPARE(socialFeedCardLayout(width), layout);
    }

    void fittedLines_data()
    {
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("lineHeight");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("lines");
        QTest::addRow("three fit exactly") << 96.0 << 32.0 << 3 << 2; // (96 - 0.5) / 32
        // (112.6 - 0.5) / 32 is about 3.5, rounded down to 3. The half taken off is why 96,
        // exactly three lines high, gives 2.
        QTest::addRow("three and a half") << 112.6 << 32.0 << 6 << 3;
        QTest::addRow("more room than lines") << 500.0 << 20.0 << 6 << 6;
        // (5 - 0.5) / 20 rounds down to 0, and the result is raised to 1: a text keeps one line
        // even without room, as in the next row.
        QTest::addRow("less than one line") << 5.0 << 20.0 << 3 << 1;
        QTest::addRow("no height") << 0.0 << 20.0 << 3 << 1;
        // Infinite height gives the maximum. So does a line height of 0 in the next row, where a
        // division would have no usable result.
        QTest::addRow("unbounded") << qInf() << 20.0 << 4 << 4;
        QTest::addRow("no line height") << 100.0 << 0.0 << 3 << 3;
    }
    void fittedLines()
    {
        QFETCH(qreal, height);
        QFETCH(qreal, lineHeight);
        QFETCH(int, maxLines);
        QFETCH(int, lines);
        QCOMPARE(fittedLineCount(height, lineHeight, maxLines), lines);
    }

    void carouselBox_data()
    {
        // QTest checks the type of each value against its column when the row is added, so the
        // rows spell out std::optional<qreal>, for the empty ones too.
        QTest::addColumn<std::optional<qreal>>("size");
        QTest::addColumn<qreal>("screen");
        QTest::addColumn<std::optional<qreal>>("ratio");
        QTest::addColumn<QSizeF>("box");
        // A given size wins over the screen and the picture's shape: a square of 450 although the
        // ratio is 2.
        QTest::addRow("size 450, any shape")
            << std::optional<qreal>(450) << 1200.0 << std::optional<qreal>(2) << QSizeF(450, 450);
        // Without a size the width comes from the screen: all of it at 499, but 400 at 1200.
        // Without a ratio the box is square.
        QTest::addRow("no size at 499")
            << std::optional<qreal>() << 499.0 << std::optional<qreal>() << QSizeF(499, 499);
        QTest::addRow("no size at 1200")
            << std::optional<qreal>() << 1200.0 << std::optional<qreal>() << QSizeF(400, 400);
        // The ratio is width over height: 400 wide with ratio 2 gives 400 / 2 = 200 high. A ratio
        // of 0 cannot be divided by and counts as none.
        QTest::addRow("wide picture")
            << std::optional<qreal>() << 1200.0 << std::optional<qreal>(2) << QSizeF(400, 200);
        QTest::addRow("unusable ratio")
            << std::optional<qreal>() << 300.0 << std::optional<qreal>(0) << QSizeF(300, 300);
    }
    void carouselBox()
    {
        QFETCH(std::optional<qreal>, size);
        QFETCH(qreal, screen);
        QFETCH(std::optional<qreal>, ratio);
        QFETCH(QSizeF, box);
        QCOMPARE(socialFeedCarouselBox(size, screen, ratio), box);
    }

    // The pager's counter and arrows on each page; the same list again keeps the page, another
    // one starts again on the first and forgets the shapes.
    void carouselPagesAndResets_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        // One picture still has the counter text "1 / 1", but isPaged() is false for it and
        // neither arrow shows.
        QTest::addRow("one picture") << 1 << 0 << u"1 / 1"_s << false << false;
        QTest::addRow("first of three") << 3 << 0 << u"1 / 3"_s << false << true;
        QTest::addRow("middle of three") << 3 << 1 << u"2 / 3"_s << true << true;
        QTest::addRow("last of three") << 3 << 2 << u"3 / 3"_s << true << false;
    }
    void carouselPagesAndResets()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(QString, counter);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        // Takes the first `count` names; the pager does not load them, so plain letters will do.
        const QStringList urls = QStringList{u"a"_s, u"b"_s, u"c"_s}.mid(0, count);
        SocialFeedCarouselController pager;
        // Set before the box is read: 1200 with no size is the case that gives 400 wide in
        // carouselBox.
        pager.setScreenWidth(1200);
        pager.setUrls(urls);
        pager.pageTo(page);
        QCOMPARE(pager.isPaged(), count > 1);
        QCOMPARE(pager.counterText(), counter);
        QCOMPARE(pager.showBack(), back);
        QCOMPARE(pager.showForward(), forward);
        // -1 means there is no page that way. On the middle of three, page 1, forward leads to 2
        // and back to 0.
        QCOMPARE(pager.arrowTarget(true), forward ? page + 1 : -1);
        QCOMPARE(pager.arrowTarget(false), back ? page - 1 : -1);
        // Without a size the box follows the shown picture's shape once it is known.
        QCOMPARE(pager.box(), QSizeF(400, 400));
        // 800 by 400 is a ratio of 2, so the square of 400 becomes 400 by 200. The shape is
        // reported for the page on show, the one the box follows.
        pager.reportShape(page, 800, 400);
        QCOMPARE(pager.box(), QSizeF(400, 200));

        // A separate list object with equal contents: setting it again must not throw the reader
        // back to the first picture.
        pager.setUrls(QStringList(urls));
        QCOMPARE(pager.currentIndex(), page);
        pager.setUrls(QStringList{u"x"_s, u"y"_s});
        QCOMPARE(pager.currentIndex(), 0);
        // In the rows with page 0 the reported shape belonged to this same index, so a square here
        // shows that it was forgotten with the old list.
        QCOMPARE(pager.box(), QSizeF(400, 400));
    }

    void registTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("ms");
        // Worked out in the zone of the machine that runs the test, as the text without a zone is
        // read, so the rows hold wherever it runs.
        const qint64 local = QDateTime(QDate(2026, 12, 20), QTime(19, 42)).toMSecsSinceEpoch();
        QTest::addRow("local, with a space") << u"2026-12-20 19:42:00"_s << std::optional(local);
        QTest::addRow("local, ISO") << u"2026-12-20T19:42:00"_s << std::optional(local);
        // The Z makes it UTC whatever the local zone, and the fraction counts: the 999
        // milliseconds must be in the result.
        QTest::addRow("UTC") << u"2026-12-20T19:42:00.999Z"_s
                             << std::optional<qint64>(QDateTime(
                                    QDate(2026, 12, 20), QTime(19, 42, 0, 999), QTimeZone::utc())
                                                          .toMSecsSinceEpoch());
        // A text that cannot be read gives an empty optional and not 0, which would be a real time
        // in 1970.
        QTest::addRow("not a time") << u"yesterday"_s << std::optional<qint64>();
        QTest::addRow("empty") << QString() << std::optional<qint64>();
    }
    void registTime()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, ms);
        QCOMPARE(socialFeedRegistTimeMs(text), ms);
    }

    void optimisticLikeFlipsAndNeverGoesNegative_data()
    {
        QTest::addColumn<bool>("liked");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        // The count moves by one with the flag, 4 to 5 or 4 to 3, and stops at 0 when a liked post
        // already says 0.
        QTest::addRow("like") << false << 4 << 5;
        QTest::addRow("unlike") << true << 4 << 3;
        QTest::addRow("unlike at 0") << true << 0 << 0;
    }
    void optimisticLikeFlipsAndNeverGoesNegative()
    {
        QFETCH(bool, liked);
        QFETCH(int, count);
        QFETCH(int, shown);
        const SocialFeedPost before{
            .id = 3, .title = u"t"_s, .thumbup = liked, .thumbupCount = count};
        // Returns a changed copy, which lets a holder keep the old post and put it back on a
        // refusal.
        const SocialFeedPost after = optimisticLike(before);
        QCOMPARE(after.thumbup, !liked);
        QCOMPARE(after.thumbupCount, shown);
        // Stands for the fields a like has no business with: they are carried over as they were.
        QCOMPARE(after.title, before.title);
    }
};

} // namespace orvia::test::home

using orvia::test::home::SocialFeedRulesTest;
using orvia::test::home::SocialFeedTest;
// The holder's tests and the rules' tests are registered as two classes, so the rules can be
// judged apart from the fake cloud.
ORVIA_TEST(SocialFeedTest)
ORVIA_TEST(SocialFeedRulesTest)
#include "social_feed_test.moc"
