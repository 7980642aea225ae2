/*
 * Checks the friend use cases against a fake cloud: which requests the lists, the search, the
 * relationship lookup and the friend actions send, and what they make of the replies. A test
 * builds a fresh SocialRig, makes sure its network started, prepares cloud answers where it needs
 * them, runs the use case to its end and then reads back the recorded requests. Prepared answers
 * must be in place before the call. Slots ending in _data fill a table, and Qt Test runs the slot
 * of the matching name once per row.
 */
#include "social_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(orvia::FriendStatus)

namespace orvia::test::social {

namespace friend_use_cases_test_detail {

enum class FriendAction { Request, Approve, Deny, Cancel, Delete };

// Turns a table value into the matching use case call, so one test body can serve every action. It
// is no coroutine itself: it passes on the task that the use case returns.
QCoro::Task<bool> perform(FriendUseCases &friends, FriendAction action, qint64 memberId)
{
    switch (action) {
    case FriendAction::Request:
        return friends.sendRequest(memberId);
    case FriendAction::Approve:
        return friends.approve(memberId);
    case FriendAction::Deny:
        return friends.deny(memberId);
    case FriendAction::Cancel:
        return friends.cancelRequest(memberId);
    case FriendAction::Delete:
        return friends.deleteFriend(memberId);
    }
    // Reached only with a value outside the enumerators, since each case returns; the function
    // still has to return a task there.
    return friends.deny(memberId);
}

} // namespace friend_use_cases_test_detail

using namespace friend_use_cases_test_detail;

} // namespace orvia::test::social

// The macro needs global scope and a complete type, which is why the namespace closes above and
// opens again below. The enum sits in the detail namespace and is found through the using
// directive.
Q_DECLARE_METATYPE(orvia::test::social::FriendAction)

namespace orvia::test::social {

class FriendUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each tab reads its own list, with the member's token.
    void listsTheFriendsOfEachTab_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addRow("friends") << u"friendsList"_s << u"/member/friend"_s;
        QTest::addRow("received") << u"receive"_s << u"/member/friend/receive"_s;
        QTest::addRow("sent") << u"send"_s << u"/member/friend/send"_s;
    }
    void listsTheFriendsOfEachTab()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        SocialRig rig;
        QVERIFY(rig.net.started);
        // The prepared path carries the "/v1" prefix itself, while sentTo adds it. The second id
        // is the string '9' and must still come out as the number 9.
        rig.net.cloud.answerJson("GET", u"/v1"_s + path, 200,
            js("{'code':'200','members':[{'id':7,'name':'Jun'},{'id':'9','name':'Ara'}],"
               "'last':false,'totalCount':41}"));

        const auto page = run(rig.friends.fetchFriends(kind, 2, 30));
        // Two layers of optional: the outer one comes from run, the inner one from the use case.
        // Both must be filled before the page is read.
        QVERIFY(page && *page);
        QCOMPARE((*page)->members.size(), 2);
        QCOMPARE((*page)->members.at(1).id, 9);
        QCOMPARE((*page)->last, false);
        QCOMPARE((*page)->totalCount, 41);
        const QList<TestHttpRequest> sent = rig.sentTo(path);
        // The reply says more pages follow (last is false, 41 in total), yet one call makes one
        // request and leaves paging to the caller.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().query.queryItemValue(u"page"_s), u"2"_s);
        QCOMPARE(sent.first().query.queryItemValue(u"size"_s), u"30"_s);
        QCOMPARE(sent.first().header("Authorization"), rig.bearer());
    }

    // A tab is one path segment: anything but a plain word is refused before it is sent.
    void aTabThatIsNotOneWordSendsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addRow("climbs up") << u"../member"_s;
        QTest::addRow("two segments") << u"receive/all"_s;
        QTest::addRow("a query") << u"receive?size=500"_s;
        QTest::addRow("encoded slash") << u"receive%2Fall"_s;
        QTest::addRow("empty") << QString();
    }
    void aTabThatIsNotOneWordSendsNothing()
    {
        QFETCH(QString, kind);
        SocialRig rig;
        QVERIFY(rig.net.started);
        const auto page = run(rig.friends.fetchFriends(kind, 0));
        QVERIFY(page);
        QVERIFY(!*page);
        // Counts requests to any path, so one that "../member" had led elsewhere would show up
        // too.
        QCOMPARE(rig.requestCount(), 0);
    }

    void readsAnotherMembersFriendsAndSearches()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        rig.net.cloud.answerJson("GET", u"/v1/member/member/find/nickname"_s, 200,
            js("{'code':'200','members':[{'id':3,'name':'Jun & Co'}],'last':true}"));

        const auto theirs = run(rig.friends.fetchMemberFriends(55, 1));
        QVERIFY(theirs && *theirs);
        QCOMPARE(rig.sentTo(u"/member/member/55/friend"_s).size(), 1);

        // Left unencoded, the ampersand would end the value: the query would split into a nickname
        // "Jun " and a second key made from "Co".
        const auto found = run(rig.friends.searchFriends(u"Jun & Co"_s, 0));
        QVERIFY(found && *found);
        QCOMPARE((*found)->members.first().name, u"Jun & Co"_s);
        // QUrlQuery does not turn a plus sign into a space even when fully decoding, so the check
        // below does that by hand.
        const TestHttpRequest search = rig.last();
        // One query value, whatever form the spaces take on the wire.
        QCOMPARE(search.query.queryItemValue(u"nickname"_s, QUrl::FullyDecoded).replace(u'+', u' '),
            u"Jun & Co"_s);
        QVERIFY(!search.query.hasQueryItem(u"Co"_s));
    }

    // Reads that fail answer nothing, whatever went wrong.
    void failedReadsAnswerNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addRow("server error") << 500;
        QTest::addRow("refused member") << 401;
        QTest::addRow("not found") << 404;
    }
    void failedReadsAnswerNothing()
    {
        QFETCH(int, status);
        SocialRig rig;
        QVERIFY(rig.net.started);
        // The three paths are prepared ahead of the three reads. The body repeats the status, so
        // 404 gives {"code":"404"}.
        for (const QString &path : {u"/v1/member/friend"_s, u"/v1/member/member/4/friend"_s,
                 u"/v1/member/member/find/nickname"_s}) {
            rig.net.cloud.answer(
                "GET", path, status, "{\"code\":\"" + QByteArray::number(status) + "\"}");
        }
        const auto friends = run(rig.friends.fetchFriends(u"friendsList"_s, 0));
        QVERIFY(friends && !*friends);
        const auto theirs = run(rig.friends.fetchMemberFriends(4, 0));
        QVERIFY(theirs && !*theirs);
        const auto found = run(rig.friends.searchFriends(u"Jun"_s, 0));
        QVERIFY(found && !*found);
    }

    // The cloud's word for the relationship; anything else, and a failure, is none.
    void relationshipFollowsTheCloudsWord_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<FriendStatus>("expected");
        QTest::addRow("friend") << 200 << sq("{'code':'200','friendStatus':'FRIEND'}")
                                << FriendStatus::friend_;
        // This reply has no code field: with status 200 the word alone decides.
        QTest::addRow("requested")
            << 200 << sq("{'friendStatus':'FRIEND_REQUESTED'}") << FriendStatus::friendRequested;
        QTest::addRow("received") << 200 << sq("{'friendStatus':'FRIEND_RECEIVED'}")
                                  << FriendStatus::friendReceived;
        QTest::addRow("lower case is not the word")
            << 200 << sq("{'friendStatus':'friend'}") << FriendStatus::noRelationship;
        QTest::addRow("none") << 200 << sq("{'friendStatus':'NONE'}")
                              << FriendStatus::noRelationship;
        QTest::addRow("missing") << 200 << sq("{'code':'200'}") << FriendStatus::noRelationship;
        QTest::addRow("unknown member")
            << 404 << sq("{'code':'404.3'}") << FriendStatus::noRelationship;
        QTest::addRow("server error") << 500 << QByteArray() << FriendStatus::noRelationship;
    }
    void relationshipFollowsTheCloudsWord()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(FriendStatus, expected);
        SocialRig rig;
        QVERIFY(rig.net.started);
        rig.net.cloud.answer("GET", u"/v1/member/friend/relationship"_s, status, reply);
        // A failure is a normal status here, so callers cannot tell a 500 from a reply of NONE.
        QCOMPARE(run(rig.friends.fetchFriendRelationship(81)), std::optional(expected));
        QCOMPARE(rig.last().query.queryItemValue(u"targetId"_s), u"81"_s);
    }

    // Each action reaches its own request, for the member named.
    void eachActionSendsItsRequest_data()
    {
        QTest::addColumn<FriendAction>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addRow("request") << FriendAction::Request << QByteArray("POST")
                                 << u"/member/friend/request"_s;
        QTest::addRow("approve") << FriendAction::Approve << QByteArray("POST")
                                 << u"/member/friend/approve"_s;
        QTest::addRow("deny") << FriendAction::Deny << QByteArray("POST")
                              << u"/member/friend/deny"_s;
        // Cancel shares its path with request, so only the HTTP method tells the two apart.
        QTest::addRow("cancel") << FriendAction::Cancel << QByteArray("DELETE")
                                << u"/member/friend/request"_s;
        QTest::addRow("remove") << FriendAction::Delete << QByteArray("DELETE")
                                << u"/member/friend"_s;
    }
    void eachActionSendsItsRequest()
    {
        QFETCH(FriendAction, action);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        SocialRig rig;
        QVERIFY(rig.net.started);
        QCOMPARE(run(perform(rig.friends, action, 4012)), std::optional(true));
        const TestHttpRequest sent = rig.last();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, u"/v1"_s + path);
        QCOMPARE(sent.header("Authorization"), rig.bearer());
        // A POST names the member in its body, a DELETE in the memberId query item. The body's
        // exact form is left open; the digits 4012 must be in it.
        const QString named = method == "POST" ? QString::fromUtf8(sent.body)
                                               : sent.query.queryItemValue(u"memberId"_s);
        QVERIFY2(named.contains(u"4012"_s), qPrintable(named));
    }

    // Shares the table above, so an action added there is tested for refusal as well. The column
    // names must fit both test bodies.
    void actionsAnswerFalseWhenRefusedOrSignedOut_data() { eachActionSendsItsRequest_data(); }
    void actionsAnswerFalseWhenRefusedOrSignedOut()
    {
        QFETCH(FriendAction, action);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        SocialRig rig;
        QVERIFY(rig.net.started);
        rig.net.cloud.answer(method, u"/v1"_s + path, 500, "{\"code\":\"500\"}");
        QCOMPARE(run(perform(rig.friends, action, 6)), std::optional(false));
        QCOMPARE(rig.requestCount(), 1);

        // Without the prepared 500 the fake cloud accepts these actions again, as
        // eachActionSendsItsRequest relies on. A false below therefore comes from the missing or
        // empty token and not from the cloud.
        rig.net.cloud.clearAnswers();
        for (const std::optional<QString> &signedOut :
            {std::optional<QString>(), std::optional<QString>(QString())}) {
            rig.token = signedOut;
            QCOMPARE(run(perform(rig.friends, action, 6)), std::optional(false));
        }
        // Still the one request of the refused call: the two signed-out calls added none.
        QCOMPARE(rig.requestCount(), 1);
    }
};

} // namespace orvia::test::social

using orvia::test::social::FriendUseCasesTest;
// The class is declared in this source file, so its moc file has to be included here at the end,
// after the class is complete.
ORVIA_TEST(FriendUseCasesTest)
#include "friend_use_cases_test.moc"
