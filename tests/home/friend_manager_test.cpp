/*
 * Drives FriendManagerBloc over a fake cloud and checks which lists, badge, requests and change
 * announcements come out of it, along with the pure rules for row buttons and badge text. A
 * typical test builds a HomeRig, adds an event or runs a coroutine, waits until the state shows
 * the result, then compares the ids, flags and number of requests sent. Tests about overtaken
 * answers hold the cloud's replies and release them in a chosen order. Where something must not
 * happen, settle() runs the event loop for a while first, so that a late request, answer or event
 * has time to show up.
 */
#include "home_rig.h"
#include "orvia_one/features/home/bloc/home_rules.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The data columns below carry these enums as meta types. The macro specialises a Qt template, so
// it has to stay at global scope, outside the namespace that follows.
Q_DECLARE_METATYPE(orvia::FriendTabMode)
Q_DECLARE_METATYPE(orvia::FriendStatus)

namespace orvia::test::home {

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. The tests keep no members here: those that need a cloud build their own
// HomeRig, so seeded lists and request counts start afresh and the order of tests does not matter.
class FriendManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What each row offers, and which actions ask first.
    void rowButtonsFollowTabAndRelation_data()
    {
        QTest::addColumn<FriendTabMode>("mode");
        QTest::addColumn<FriendStatus>("status");
        // The three lists run in parallel, one entry per button in the order shown. An empty
        // confirmation key means the action runs without asking first.
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("confirmations");
        QTest::addColumn<QList<bool>>("highlighted");
        QTest::addRow("a friend") << FriendTabMode::friendsList << FriendStatus::friend_
                                  << QStringList{u"orvia_user_delete"_s}
                                  << QStringList{u"friend_delete_confirm_message"_s}
                                  << QList<bool>{false};
        // The only row with two buttons: reject comes first and plain, accept second and
        // highlighted, and neither asks for confirmation.
        QTest::addRow("a received request")
            << FriendTabMode::receive << FriendStatus::friendReceived
            << QStringList{u"orvia_user_reject"_s, u"orvia_user_accept"_s}
            << QStringList{QString(), QString()} << QList<bool>{false, true};
        QTest::addRow("a sent request")
            << FriendTabMode::request << FriendStatus::friendRequested
            << QStringList{u"orvia_user_cancel"_s}
            << QStringList{u"friend_cancel_confirm_message"_s} << QList<bool>{false};
        // On the recommended tab only a request already sent changes the button, to a cancel that
        // asks first. The three rows below all expect the same highlighted request button,
        // whatever the relation.
        QTest::addRow("recommended, already asked")
            << FriendTabMode::recommend << FriendStatus::friendRequested
            << QStringList{u"orvia_user_cancel"_s}
            << QStringList{u"friend_cancel_confirm_message"_s} << QList<bool>{false};
        QTest::addRow("recommended, a friend already")
            << FriendTabMode::recommend << FriendStatus::friend_
            << QStringList{u"orvia_user_request"_s} << QStringList{QString()} << QList<bool>{true};
        QTest::addRow("recommended, who asked the user")
            << FriendTabMode::recommend << FriendStatus::friendReceived
            << QStringList{u"orvia_user_request"_s} << QStringList{QString()} << QList<bool>{true};
        QTest::addRow("recommended, no relation")
            << FriendTabMode::recommend << FriendStatus::noRelationship
            << QStringList{u"orvia_user_request"_s} << QStringList{QString()} << QList<bool>{true};
    }
    void rowButtonsFollowTabAndRelation()
    {
        QFETCH(FriendTabMode, mode);
        QFETCH(FriendStatus, status);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, confirmations);
        QFETCH(QList<bool>, highlighted);
        QStringList shown;
        QStringList asked;
        QList<bool> lit;
        // Gathering each property into its own list lets the comparisons below check the number
        // and order of buttons as well as their content.
        for (const FriendRowButton &button : friendRowButtons(mode, status)) {
            shown << button.labelKey;
            asked << button.confirmMessageKey;
            lit << button.highlighted;
        }
        QCOMPARE(shown, labels);
        QCOMPARE(asked, confirmations);
        QCOMPARE(lit, highlighted);
    }

    void badgeOfTheSocialTab_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addRow("none") << 0 << QString();
        QTest::addRow("below zero") << -2 << QString();
        QTest::addRow("one") << 1 << u"1"_s;
        QTest::addRow("nine") << 9 << u"9"_s;
        // Nine is the last count shown as itself; from ten on the text stays "+9", with the plus
        // sign in front.
        QTest::addRow("ten") << 10 << u"+9"_s;
        QTest::addRow("many") << 250 << u"+9"_s;
    }
    void badgeOfTheSocialTab()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(newTabBadgeText(count), text);
    }

    // The tab list from the cloud, with the badge from the received requests' total.
    void loadsTheTabAndItsBadge()
    {
        HomeRig rig;
        QVERIFY(rig.social.net.started);
        FriendManagerBloc &bloc = rig.manager();
        // The state counts as initially loading before any event has been added.
        QVERIFY(bloc.state().isInitialLoading());
        bloc.add(FriendManagerLoadEvent{.showLoading = true});
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == FriendManagerStatus::loaded; }));
        QCOMPARE(rig.idsOf(bloc.state().items), (QList<qint64>{11, 12}));
        // Comes from the one seeded received request (21), although the tab shown is the friends
        // list.
        QVERIFY(bloc.state().hasNewReceived);
        QVERIFY(bloc.state().hasReachedMax); // one page of two
        QCOMPARE(bloc.state().page, 1);
        QCOMPARE(rig.social.sentTo(u"/member/friend/receive"_s).size(), 1);

        bloc.add(FriendManagerSelectModeEvent{.mode = FriendTabMode::request});
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == FriendManagerStatus::loaded; }));
        QCOMPARE(rig.idsOf(bloc.state().items), (QList<qint64>{31}));
        QCOMPARE(rig.social.sentTo(u"/member/friend/request"_s).size(), 1);
        // Selecting the tab shown already asks nothing.
        const qsizetype before = rig.social.requestCount();
        bloc.add(FriendManagerSelectModeEvent{.mode = FriendTabMode::request});
        // Without this pause the count would be compared before a wrongly sent request had a
        // chance to go out.
        rig.settle();
        QCOMPARE(rig.social.requestCount(), before);
    }

    // A further page that only repeats members adds nobody and ends the paging; so does a
    // page that is not the last but is empty.
    void loadMoreDropsRepeatsAndStops_data()
    {
        QTest::addColumn<QByteArray>("secondPage");
        // Both rows claim more to come, with last false and a total of 40, so the paging can end
        // only because the page adds nobody new.
        QTest::addRow("only repeats")
            << QByteArray("{'code':'200','members':[{'id':11,'name':'Jun'}],'last':false,"
                          "'totalCount':40}");
        QTest::addRow("empty, not last")
            << QByteArray("{'code':'200','members':[],'last':false,'totalCount':40}");
    }
    void loadMoreDropsRepeatsAndStops()
    {
        QFETCH(QByteArray, secondPage);
        HomeRig rig;
        // Replaces the seeded friends with a first page that is not the last, so that a further
        // page may be asked for.
        rig.cloud().answerJson("GET", u"/v1/member/friend"_s, 200,
            social::js("{'code':'200','members':[{'id':11,'name':'Jun'},{'id':12,'name':'Ara'}],"
                       "'last':false,'totalCount':40}"));
        FriendManagerBloc &bloc = rig.manager();
        bloc.add(FriendManagerLoadEvent{});
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == FriendManagerStatus::loaded; }));
        QVERIFY(!bloc.state().hasReachedMax);
        // Both pages are read from the same path, so this answer may be set only once the first
        // page has loaded; set earlier, it would be served as the first page.
        rig.cloud().answerJson(
            "GET", u"/v1/member/friend"_s, 200, social::js(secondPage.constData()));
        const std::optional<ResultValue<bool>> more = social::run(bloc.loadMore());
        // True although nobody was added: 11 is already listed, so the ids stay 11 and 12. The
        // call after the end gives false without an error, which tells "nothing to ask" from a
        // failure.
        QVERIFY(more && more->data == true);
        QCOMPARE(rig.idsOf(bloc.state().items), (QList<qint64>{11, 12}));
        QVERIFY(bloc.state().hasReachedMax);
        QVERIFY(!bloc.state().loadingMore);
        // No further page is asked for.
        const qsizetype before = rig.social.requestCount();
        const std::optional<ResultValue<bool>> again = social::run(bloc.loadMore());
        QVERIFY(again && !again->data && !again->error);
        QCOMPARE(rig.social.requestCount(), before);
    }

    // A first page of friends that arrives after the user moved to the sent requests is
    // dropped: the sent tab never shows friends with a cancel button.
    void anOvertakenTabAnswerIsDropped()
    {
        HomeRig rig;
        FriendManagerBloc &bloc = rig.manager();
        // Holds the badge read too, so the load stops at its first step.
        rig.cloud().holdFriendReads(true);
        bloc.add(FriendManagerLoadEvent{.showLoading = true});
        // The badge is read first, then the friends' first page.
        QVERIFY(rig.waitUntil([&] { return rig.cloud().heldFriendReads() == 1; }));
        rig.cloud().releaseFriendReads();
        // The friends' read goes out only after the badge answer has been handled, so the hold is
        // set again before the loop next runs. The held count goes from 1 (badge) to 1 (friends),
        // then to 2 once the sent requests are asked for.
        rig.cloud().holdFriendReads(true);
        QVERIFY(rig.waitUntil([&] { return rig.cloud().heldFriendReads() == 1; }));
        bloc.add(FriendManagerSelectModeEvent{.mode = FriendTabMode::request});
        QVERIFY(rig.waitUntil([&] { return rig.cloud().heldFriendReads() == 2; }));
        rig.cloud().releaseFriendReads(true); // the sent requests first, the friends late
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == FriendManagerStatus::loaded; }));
        // The status is already loaded from the newer answer; the friends' late one still needs
        // time to arrive, or the checks below would prove nothing.
        rig.settle();
        QCOMPARE(bloc.state().mode, FriendTabMode::request);
        QCOMPARE(rig.idsOf(bloc.state().items), (QList<qint64>{31}));
    }

    // An older search answering after a newer one changes nothing.
    void anOlderSearchAnswerIsDropped()
    {
        HomeRig rig;
        FriendManagerBloc &bloc = rig.manager();
        bloc.add(FriendManagerSelectModeEvent{.mode = FriendTabMode::recommend});
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == FriendManagerStatus::loaded; }));
        rig.cloud().holdFriendReads(true);
        // Both searches are submitted without running the loop in between, and both still reach
        // the cloud, as the held count of 2 shows. The spaces around "j" are trimmed before
        // sending.
        bloc.add(FriendManagerSearchSubmitEvent{.query = u"  j "_s});
        bloc.add(FriendManagerSearchSubmitEvent{.query = u"Mir"_s});
        QVERIFY(rig.waitUntil([&] { return rig.cloud().heldFriendReads() == 2; }));
        // Releases the newer search's answer first, so the one for "j" arrives when "Mir" is
        // already shown.
        rig.cloud().releaseFriendReads(true);
        QVERIFY(rig.waitUntil(
            [&] { return bloc.state().searchStatus == FriendManagerStatus::loaded; }));
        rig.settle();
        QCOMPARE(bloc.state().searchQuery, u"Mir"_s);
        QCOMPARE(rig.idsOf(bloc.state().searchItems), (QList<qint64>{42}));
        const QList<TestHttpRequest> sent = rig.social.sentTo(u"/member/member/find/nickname"_s);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.first().query.queryItemValue(u"nickname"_s), u"j"_s);
        // A blank query leaves the search.
        bloc.add(FriendManagerSearchSubmitEvent{.query = u"   "_s});
        QVERIFY(rig.waitUntil([&] { return !bloc.state().searchActive; }));
        QVERIFY(bloc.state().searchItems.isEmpty());
    }

    // Load-more of the tab list during a search, and of the search without one, answer empty
    // and ask nothing.
    void loadMoreOfTheListNotShownAsksNothing()
    {
        HomeRig rig;
        FriendManagerBloc &bloc = rig.manager();
        // With last false the tab list still has pages to give. When loadMore() is refused further
        // down, the open search is therefore the reason and not the end of the list.
        rig.cloud().answerJson("GET", u"/v1/member/friend/recommend"_s, 200,
            social::js("{'code':'200','members':[{'id':41,'name':'Minho'}],'last':false}"));
        bloc.add(FriendManagerSelectModeEvent{.mode = FriendTabMode::recommend});
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == FriendManagerStatus::loaded; }));
        qsizetype before = rig.social.requestCount();
        std::optional<ResultValue<bool>> answer = social::run(bloc.loadMoreSearch());
        QVERIFY(answer && !answer->data);
        QCOMPARE(rig.social.requestCount(), before);
        bloc.add(FriendManagerSearchSubmitEvent{.query = u"Min"_s});
        QVERIFY(rig.waitUntil(
            [&] { return bloc.state().searchStatus == FriendManagerStatus::loaded; }));
        before = rig.social.requestCount();
        answer = social::run(bloc.loadMore());
        QVERIFY(answer && !answer->data);
        QCOMPARE(rig.social.requestCount(), before);
    }

    // An accepted request with a search open: the tab list, the search and the badge are read
    // again, then one change is announced; the request moved to the friends.
    void anActionReloadsListsSearchAndBadge()
    {
        HomeRig rig;
        FriendManagerBloc &bloc = rig.manager();
        bloc.add(FriendManagerSelectModeEvent{.mode = FriendTabMode::recommend});
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == FriendManagerStatus::loaded; }));
        bloc.add(FriendManagerSearchSubmitEvent{.query = u"Min"_s});
        QVERIFY(rig.waitUntil(
            [&] { return bloc.state().searchStatus == FriendManagerStatus::loaded; }));
        QCOMPARE(bloc.state().searchItems.first().friendStatus, FriendStatus::noRelationship);
        // The reads made so far are counted first, so the checks after the action see only what
        // the action itself caused.
        const qsizetype listReads = rig.social.sentTo(u"/member/friend/recommend"_s).size();
        const qsizetype searches = rig.social.sentTo(u"/member/member/find/nickname"_s).size();
        const qsizetype badges = rig.social.sentTo(u"/member/friend/receive"_s).size();

        // The counts are compared as soon as the task finishes, so the reloads have to be part of
        // act() and not something started after it answers.
        const std::optional<bool> done = social::run(bloc.act(FriendAction::request, 41));
        QVERIFY(done && *done);
        QCOMPARE(rig.social.sentTo(u"/member/friend/recommend"_s).size(), listReads + 1);
        QCOMPARE(rig.social.sentTo(u"/member/member/find/nickname"_s).size(), searches + 1);
        QCOMPARE(rig.social.sentTo(u"/member/friend/receive"_s).size(), badges + 1);
        // 41 has left the recommendations, while the search still finds it, now with the status of
        // a sent request.
        QCOMPARE(rig.idsOf(bloc.state().items), (QList<qint64>{42}));
        QCOMPARE(bloc.state().searchItems.first().friendStatus, FriendStatus::friendRequested);
        // The announcement may arrive after act() has answered. Waiting for the first and then
        // settling makes sure that a second one would be counted too.
        QVERIFY(rig.waitUntil([&] { return rig.changed > 0; }));
        rig.settle();
        QCOMPARE(rig.changed, 1);
    }

    // A refused action answers false, changes nothing and announces nothing.
    void aRefusedActionChangesNothing()
    {
        HomeRig rig;
        FriendManagerBloc &bloc = rig.manager();
        bloc.add(FriendManagerSelectModeEvent{.mode = FriendTabMode::receive});
        QVERIFY(rig.waitUntil([&] { return bloc.state().status == FriendManagerStatus::loaded; }));
        // A copy of the whole state, so that the comparison after the refusal covers every
        // compared field and not just the list.
        const FriendManagerState before = bloc.state();
        rig.cloud().refuseFriendActions(1);
        const std::optional<bool> done = social::run(bloc.act(FriendAction::approve, 21));
        QVERIFY(done && !*done);
        rig.settle();
        QCOMPARE(bloc.state(), before);
        QCOMPARE(rig.changed, 0);
        // Accepted the second time: the request leaves the received list for the friends.
        QVERIFY(social::run(bloc.act(FriendAction::approve, 21)).value_or(false));
        QVERIFY(bloc.state().items.isEmpty());
        QVERIFY(!bloc.state().hasNewReceived);
        // The two seeded friends, 11 and 12, plus the approved 21.
        QVERIFY(rig.cloud().friendList(u"friendsList"_s).size() == 3);
    }

    // A reply after the holder closed is still given, and reloads nothing.
    void anActionAfterCloseStillAnswers()
    {
        HomeRig rig;
        FriendManagerBloc &bloc = rig.manager();
        // A QCoro::Task starts running when it is called, so the removal is under way before
        // close() comes; the loop runs only afterwards, inside run(). The task is moved there
        // because it cannot be copied.
        QCoro::Task<bool> pending = bloc.act(FriendAction::remove, 11);
        bloc.close();
        const std::optional<bool> done = social::run(std::move(pending));
        QVERIFY(done && *done);
        rig.settle();
        // The removal only: no list, search or badge read after it.
        QCOMPARE(rig.social.requestCount(), 1);
        rig.settle();
        // The removal succeeded, yet a closed holder does not announce the change.
        QCOMPARE(rig.changed, 0);
    }
};

} // namespace orvia::test::home

using orvia::test::home::FriendManagerTest;
// The macro is given the bare class name, hence the using line above it. The .moc include below is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
ORVIA_TEST(FriendManagerTest)
#include "friend_manager_test.moc"
