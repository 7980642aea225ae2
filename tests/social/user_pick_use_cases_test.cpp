/*
 * Checks how a page of picked playlists is fetched and grouped by member, and when the empty page
 * comes back instead. One test feeds a mixed reply through fetchUserPickPage and follows single
 * playlists into their raw JSON; the other runs a table of cases that must end in the empty page
 * and counts the requests sent. Both work on a SocialRig, whose token decides whether the member
 * is signed in.
 */
#include "social_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::social {

class UserPickUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each member's playlists become cloud items marked as his public picks.
    void groupsThePicksByMember()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        rig.net.cloud.answerJson("GET", u"/v1/member/playlist/userpick/friend"_s, 200,
            js("{'code':'200','last':false,'page':3,'userPicks':["
               "{'member':{'id':7,'name':'Jun'},'playlistCount':12,'playlists':["
               "{'id':501,'title':'Rain','ownerId':' 70 ','ownerName':' Jun K '},"
               "{'id':502,'title':'Sun','ownerName':'  '}]},"
               "{'member':{'name':'nobody'},'playlists':[{'id':9}]},"
               "{'member':{'id':8,'name':'Ara'},'playlists':[]}]}"));

        const auto page = run(rig.picks.fetchUserPickPage(3, u"friend"_s, u"PLAYLIST_RECENT"_s));
        QVERIFY(page);
        QCOMPARE(page->last, false);
        QCOMPARE(page->page, 3);
        // Three entries come in and two groups go out: the member without an id is dropped along
        // with playlist 9, while Ara stays with no playlists.
        QCOMPARE(page->groups.size(), 2);
        const UserPickGroupItem &jun = page->groups.first();
        QCOMPARE(jun.member.id, 7);
        QCOMPARE(jun.playlistCount, 12);
        QCOMPARE(jun.playlists.size(), 2);
        const Json &rain = jun.playlists.at(0).raw;
        QCOMPARE(jun.playlists.at(0).kind, ContentItemKind::playlist);
        QCOMPARE(jt(rain["isOrvia"]), jt(Json(true)));
        QCOMPARE(jt(rain["_userPick"]), jt(Json(true)));
        QCOMPARE(jt(rain["orviaPublicPlaylist"]), jt(Json(true)));
        // Spaces around the owner's id and name are cut off: ' 70 ' becomes "70".
        QCOMPARE(jt(rain["ownerId"]), jt(Json("70")));
        QCOMPARE(jt(rain["ownerName"]), jt(Json("Jun K")));
        const Json &sun = jun.playlists.at(1).raw;
        // The second playlist has no ownerId and a blank ownerName, so both are taken from the
        // member: 7, as a string, and "Jun".
        QCOMPARE(jt(sun["ownerId"]), jt(Json("7")));
        QCOMPARE(jt(sun["ownerName"]), jt(Json("Jun")));
        QVERIFY(page->groups.at(1).playlists.isEmpty());

        const TestHttpRequest sent = rig.last();
        QCOMPARE(sent.query.queryItemValue(u"page"_s), u"3"_s);
        QCOMPARE(sent.query.queryItemValue(u"sortType"_s), u"PLAYLIST_RECENT"_s);
        QCOMPARE(sent.header("Authorization"), rig.bearer());
    }

    // Signed out, refused, or with a scope that is not one word: the empty page.
    void theEmptyPageOtherwise_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<int>("status");
        // 0 means refused before sending, 1 that the request went out and failed.
        QTest::addColumn<int>("requests");
        QTest::addRow("signed out") << false << u"all"_s << 200 << 0;
        QTest::addRow("server error") << true << u"all"_s << 500 << 1;
        QTest::addRow("scope climbs up") << true << u"../playlist"_s << 200 << 0;
        QTest::addRow("scope with a query") << true << u"all?size=900"_s << 200 << 0;
    }
    void theEmptyPageOtherwise()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, scope);
        QFETCH(int, status);
        QFETCH(int, requests);
        SocialRig rig;
        QVERIFY(rig.net.started);
        if (!signedIn)
            rig.token = QString();
        rig.net.cloud.answer("GET", u"/v1/member/playlist/userpick/all"_s, status, "{}");
        // The page has no inner optional, so a failure here comes back as a plain default
        // UserPickPage.
        QCOMPARE(run(rig.picks.fetchUserPickPage(1, scope, u"POPULAR"_s)),
            std::optional(UserPickPage()));
        QCOMPARE(rig.requestCount(), requests);
    }
};

} // namespace orvia::test::social

using orvia::test::social::UserPickUseCasesTest;
ORVIA_TEST(UserPickUseCasesTest)
#include "user_pick_use_cases_test.moc"
