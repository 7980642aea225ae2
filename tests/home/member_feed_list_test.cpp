#include "home_rig.h"
#include "orvia_one/features/home/bloc/member_feed_list.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "test_registry.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::home {

namespace member_feed_list_test_detail {

constexpr qint64 Author = 77;

QCoro::Task<QList<QVariantMap>> twoChoices()
{
    co_return QList<QVariantMap>{{{u"id"_s, u"MUSIC"_s}, {u"name"_s, u"MUSIC"_s}},
        {{u"id"_s, u"TIDAL"_s}, {u"name"_s, u"TIDAL"_s}}};
}

Json authored(qint64 id, const char *mediaType)
{
    return Json{{"id", id}, {"member", Json{{"id", Author}, {"name", "Jun"}}},
        {"title", toStd(u"Post "_s + QString::number(id))}, {"mediaType", mediaType},
        {"registDatetime", "2026-12-20 19:42:00"}, {"thumbup", false}, {"thumbupCount", 2}};
}

// The member feed page's view over the fake cloud, with the home's filter of two choices;
// the author's posts alternate between "MUSIC" and "TIDAL", newest first from id 1000, and
// another member's posts are mixed in.
struct FeedListRig
{
    explicit FeedListRig(int posts)
    {
        for (int i = 0; i < posts; ++i) {
            cloud().feedPosts().push_back(authored(1000 - i, i % 2 == 0 ? "MUSIC" : "TIDAL"));
            if (i % 5 == 0) {
                Json foreign = authored(5000 + i, "MUSIC");
                foreign["member"]["id"] = 3;
                cloud().feedPosts().push_back(foreign);
            }
        }
        auto filter = std::make_unique<GenreFilterBloc>(
            GenreFilterBloc::Inputs{.loadGenres = [] { return twoChoices(); },
                .filterKey = u"orviaHome"_s,
                .preferences = &rig.preferences.prefs(),
                .events = &rig.events});
        view = std::make_unique<MemberFeedListController>(
            MemberFeedListController::Inputs{.memberId = Author,
                .feed = rig.social.feed,
                .filter = std::move(filter),
                .services = {.events = &rig.events}});
        rig.waitUntil([this] { return view->genreFilter()->hasGenres(); });
    }
    ~FeedListRig()
    {
        cloud().releaseFeedReads();
        rig.settle();
        view.reset();
        rig.settle();
    }

    [[nodiscard]] FakeCloud &cloud() { return rig.cloud(); }
    [[nodiscard]] qsizetype pagesAsked() const
    {
        return rig.social.sentTo(u"/member/feed/member/"_s + QString::number(Author)).size();
    }
    [[nodiscard]] QSet<QString> mediaTypesShown() const
    {
        QSet<QString> types;
        for (const SocialFeedPost &post : view->postList())
            types.insert(post.mediaType);
        return types;
    }
    [[nodiscard]] bool noRepeats() const
    {
        QSet<qint64> ids;
        for (const SocialFeedPost &post : view->postList())
            ids.insert(post.id);
        return ids.size() == view->postList().size();
    }

    HomeRig rig;
    std::unique_ptr<MemberFeedListController> view;
};

} // namespace member_feed_list_test_detail

using namespace member_feed_list_test_detail;

class MemberFeedListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFirstPageShowsTheMembersPostsOnly()
    {
        FeedListRig rig(30);
        QVERIFY(rig.view->initialLoading());
        rig.view->started();
        QVERIFY(rig.rig.waitUntil([&] { return !rig.view->initialLoading(); }));
        QCOMPARE(rig.view->postList().size(), 20);
        QCOMPARE(rig.view->posts()->rowCount(), 20);
        QVERIFY(rig.view->showList());
        QVERIFY(rig.view->hasMore());
        for (const SocialFeedPost &post : rig.view->postList())
            QCOMPARE(post.member.id, Author);
    }

    // Scrolling within 200 px of the end asks for the next page once, however often it is
    // reported while that page runs; farther away nothing is asked.
    void theEndComingNearAsksForOnePage()
    {
        FeedListRig rig(45);
        rig.view->started();
        QVERIFY(rig.rig.waitUntil([&] { return !rig.view->initialLoading(); }));
        QCOMPARE(rig.pagesAsked(), 1);
        rig.view->scrolled(1000, 1200);
        rig.rig.settle();
        QCOMPARE(rig.pagesAsked(), 1);
        rig.cloud().holdFeedReads(true);
        rig.view->scrolled(1001, 1200);
        rig.view->scrolled(1150, 1200);
        rig.view->scrolled(1200, 1200);
        QVERIFY(rig.rig.waitUntil([&] { return rig.cloud().heldFeedReads() == 1; }));
        rig.rig.settle();
        QCOMPARE(rig.cloud().heldFeedReads(), 1);
        QVERIFY(rig.view->loadingMore());
        rig.cloud().releaseFeedReads();
        QVERIFY(rig.rig.waitUntil([&] { return !rig.view->loadingMore(); }));
        QCOMPARE(rig.view->postList().size(), 40);
        QCOMPARE(rig.pagesAsked(), 2);
        QVERIFY(rig.noRepeats());
    }

    // A new filter choice while a page loads: the list is the new filter's alone, whichever
    // answer comes last.
    void aFilterChangeMidLoadShowsTheNewListOnly_data()
    {
        QTest::addColumn<bool>("oldAnswerLast");
        QTest::addRow("old answer first") << false;
        QTest::addRow("old answer last") << true;
    }
    void aFilterChangeMidLoadShowsTheNewListOnly()
    {
        QFETCH(bool, oldAnswerLast);
        FeedListRig rig(30);
        rig.cloud().holdFeedReads(true);
        rig.view->started();
        QVERIFY(rig.rig.waitUntil([&] { return rig.cloud().heldFeedReads() == 1; }));
        rig.view->genreFilter()->add(GenreFilterApplied{.ids = {u"TIDAL"_s}});
        QVERIFY(rig.rig.waitUntil([&] { return rig.cloud().heldFeedReads() == 2; }));
        QVERIFY(rig.view->initialLoading());
        rig.cloud().releaseFeedReads(oldAnswerLast);
        QVERIFY(rig.rig.waitUntil([&] { return !rig.view->initialLoading(); }));
        rig.rig.settle();
        QCOMPARE(rig.mediaTypesShown(), QSet<QString>{u"TIDAL"_s});
        QCOMPARE(rig.view->postList().size(), 15);
        QVERIFY(!rig.view->loadingMore());
    }

    // A post changed anywhere reloads the list even with the same filter; the answer of the
    // list it replaced is dropped, so no post shows twice. (The two identical page requests
    // share one answer on the wire; each list's load receives it.)
    void aForcedReloadWithTheSameFilterDropsTheOldAnswer()
    {
        FeedListRig rig(30);
        rig.cloud().holdFeedReads(true);
        rig.view->started();
        QVERIFY(rig.rig.waitUntil([&] { return rig.cloud().heldFeedReads() == 1; }));
        QSignalSpy changes(rig.view.get(), &MemberFeedListController::stateChanged);
        rig.rig.events.publish(FeedPostChangedEvent{});
        QVERIFY(rig.rig.waitUntil([&] { return changes.count() > 0; }));
        rig.rig.settle();
        QVERIFY(rig.view->initialLoading());
        rig.cloud().releaseFeedReads();
        QVERIFY(rig.rig.waitUntil([&] { return !rig.view->initialLoading(); }));
        rig.rig.settle();
        QCOMPARE(rig.view->postList().size(), 20);
        QVERIFY(rig.noRepeats());
        QCOMPARE(rig.view->posts()->rowCount(), 20);
        // The list goes on from the new list's own page.
        rig.view->scrolled(500, 600);
        QVERIFY(rig.rig.waitUntil([&] { return rig.view->postList().size() == 30; }));
        QVERIFY(rig.noRepeats());
    }

    // A like shows at once, is announced when the cloud takes it, and goes back when it
    // refuses; one announced elsewhere patches the post.
    void likesShowAtOnceAndGoBackWhenRefused()
    {
        FeedListRig rig(3);
        QList<FeedLikeChangedEvent> announced;
        const EventSubscription likes = rig.rig.events.subscribe<FeedLikeChangedEvent>(
            [&](const FeedLikeChangedEvent &event) { announced.append(event); });
        rig.view->started();
        QVERIFY(rig.rig.waitUntil([&] { return !rig.view->initialLoading(); }));
        rig.view->toggleLike(1000);
        QCOMPARE(rig.view->postList().first().thumbup, true);
        QCOMPARE(rig.view->postList().first().thumbupCount, 3);
        QVERIFY(rig.rig.waitUntil([&] { return announced.size() == 1; }));
        QCOMPARE(announced.first().likeCount, 3);
        rig.cloud().refuseThumbups(1);
        rig.view->toggleLike(999);
        QCOMPARE(rig.view->postList().at(1).thumbup, true);
        rig.rig.settle();
        QCOMPARE(rig.view->postList().at(1).thumbup, false);
        QCOMPARE(rig.view->postList().at(1).thumbupCount, 2);
        rig.rig.events.publish(FeedLikeChangedEvent{.feedId = 998, .liked = true, .likeCount = 9});
        rig.rig.settle();
        QCOMPARE(rig.view->postList().at(2).thumbupCount, 9);
    }
};

} // namespace orvia::test::home

using orvia::test::home::MemberFeedListTest;
ORVIA_TEST(MemberFeedListTest)

#include "member_feed_list_test.moc"
