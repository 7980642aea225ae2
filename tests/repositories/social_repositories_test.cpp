/*
 * Runs the friend and social feed repositories against a fake cloud, checking the exact requests
 * they send and how they read good, odd and failing answers. Repository calls return different
 * result types, so the table tests wrap each one in a SocialCall, which replyOf reduces to a
 * common Reply. One test body can then run every row: build a CloudRig, start the call, drive it
 * with run() and inspect the reply or the recorded request. Other tests call the repositories
 * directly where the typed record itself matters.
 */
#include "cloud/cloud_test_support.h"
#include "dio_services_rig.h"
#include "repositories/friend_repository.h"
#include "repositories/social_feed_repository.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

// The cloud helpers by name: other tests of this area bring the streamer's helpers of the same
// names into orvia::test.
namespace orvia::test::social_repositories {

using cloud_test_support::CloudRig;
using cloud_test_support::js;
using cloud_test_support::run;
using cloud_test_support::sq;

// What a repository call gave, reduced to what the tables compare: whether it carried data,
// the flag of an action, and its error.
struct Reply
{
    bool hasData = false;
    // Filled only for calls whose result type is bool. It stays nullopt for reads, so it says
    // nothing about them.
    std::optional<bool> flag = {};
    std::optional<ErrorValue> error = {};
};

// Both repositories are built over the services of one rig. The tests declare the rig first, so it
// is destroyed after them.
struct Repositories
{
    explicit Repositories(CloudRig &rig)
        : friends(rig.services.orviaFriend), feed(rig.services.orviaSocialFeed)
    { }

    FriendRepository friends;
    SocialFeedRepository feed;
};

using SocialCall = std::function<QCoro::Task<Reply>(const Repositories &, CloudRig &)>;

// Awaits a typed call and keeps only what all result types have in common. The task is taken by
// value, so the coroutine frame owns it until it has finished.
template<class T>
QCoro::Task<Reply> replyOf(QCoro::Task<ResultValue<T>> call)
{
    const ResultValue<T> result = co_await std::move(call);
    // Only the presence of the data is kept, since records of different types could not share one
    // Reply.
    Reply reply{.hasData = result.data.has_value(), .error = result.error};
    // Decided at compile time: for a T other than bool the assignment is discarded and flag stays
    // unset.
    if constexpr (std::is_same_v<T, bool>)
        reply.flag = result.data;
    co_return reply;
}

// Turns a lambda returning any ResultValue task into the one SocialCall type a data column can
// hold, so the rows need not name their result types.
template<class F>
SocialCall calling(F f)
{
    // The lambda is captured by copy because the row outlives the expression that made it. The
    // repositories and the rig come in by reference, so the test has to keep both until run()
    // returns.
    return [f](const Repositories &r, CloudRig &rig) { return replyOf(f(r, rig)); };
}

} // namespace orvia::test::social_repositories

// Has to stand at global scope, which is why the namespace is closed and reopened around it.
Q_DECLARE_METATYPE(orvia::test::social_repositories::SocialCall)

namespace orvia::test::social_repositories {

// The friend and social feed repositories against the fake cloud.
class SocialRepositoriesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each operation reaches its own request and answers in its own shape: reads with data,
    // actions with the flag true.
    void eachOperationSendsItsRequest_data()
    {
        QTest::addColumn<SocialCall>("call");
        QTest::addColumn<QByteArray>("method");
        // The raw request target, path and query together, so a row pins the order of the
        // parameters and their exact encoding.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        // Chooses the check: an action must report the flag true, while a read only has to carry
        // data.
        QTest::addColumn<bool>("action");
        using R = const Repositories &;
        using C = CloudRig &;

        // The kind friendsList is not written into the path; other kinds, such as recommend in the
        // next row, are appended as a segment. Page and size are passed on as given.
        QTest::addRow("friends: the friends list has no kind segment") << calling([](R r, C c) {
            return r.friends.fetchFriends(c.base(), u"friendsList"_s, 0, 12, c.token());
        }) << QByteArray("GET") << u"/v1/member/friend?page=0&size=12"_s
                                                                       << QByteArray() << false;
        QTest::addRow("friends: another kind is the last segment") << calling([](R r, C c) {
            return r.friends.fetchFriends(c.base(), u"recommend"_s, 2, 30, c.token());
        }) << QByteArray("GET") << u"/v1/member/friend/recommend?page=2&size=30"_s
                                                                   << QByteArray() << false;
        // The first number is the member and the second the page: 9 lands in the path and 1 in
        // page. The size of 20 is not an argument, so it comes from below the test.
        QTest::addRow("another member's friends, 20 a page") << calling([](R r, C c) {
            return r.friends.fetchMemberFriends(c.base(), 9, 1, c.token());
        }) << QByteArray("GET") << u"/v1/member/member/9/friend?page=1&size=20"_s
                                                             << QByteArray() << false;
        // Form encoding turns the space into a plus, the ampersand into %26 and the equals sign
        // into %3D, so the nickname cannot end its parameter early.
        QTest::addRow("nickname search encodes the nickname")
            << calling([](R r, C c) {
                   return r.friends.searchFriends(c.base(), u"kim lee&x=1"_s, 0, c.token());
               })
            << QByteArray("GET")
            << u"/v1/member/member/find/nickname?nickname=kim+lee%26x%3D1&page=0&size=20"_s
            << QByteArray() << false;
        QTest::addRow("relationship") << calling([](R r, C c) {
            return r.friends.fetchFriendRelationship(c.base(), 9, c.token());
        }) << QByteArray("GET") << u"/v1/member/friend/relationship?targetId=9"_s
                                      << QByteArray() << false;
        // Request, approval and denial share one body, the member's id nested under member, and
        // differ only in the path.
        QTest::addRow("friend request")
            << calling([](R r, C c) { return r.friends.sendRequest(c.base(), 9, c.token()); })
            << QByteArray("POST") << u"/v1/member/friend/request"_s << sq("{'member':{'id':9}}")
            << true;
        QTest::addRow("approval") << calling([](R r, C c) {
            return r.friends.approve(c.base(), 9, c.token());
        }) << QByteArray("POST") << u"/v1/member/friend/approve"_s
                                  << sq("{'member':{'id':9}}") << true;
        QTest::addRow("denial") << calling([](R r, C c) {
            return r.friends.deny(c.base(), 9, c.token());
        }) << QByteArray("POST") << u"/v1/member/friend/deny"_s
                                << sq("{'member':{'id':9}}") << true;
        // Withdrawing and removing name the member in the query and send no body, unlike the three
        // posts above.
        QTest::addRow("withdrawing a request")
            << calling([](R r, C c) { return r.friends.cancelRequest(c.base(), 9, c.token()); })
            << QByteArray("DELETE") << u"/v1/member/friend/request?memberId=9"_s << QByteArray()
            << true;
        QTest::addRow("removing a friend")
            << calling([](R r, C c) { return r.friends.deleteFriend(c.base(), 9, c.token()); })
            << QByteArray("DELETE") << u"/v1/member/friend?memberId=9"_s << QByteArray() << true;

        // Without a cursor the feedId parameter is left out altogether instead of being sent
        // empty.
        QTest::addRow("feed without a cursor starts with the media types")
            << calling([](R r, C c) {
                   return r.feed.fetchFeed(c.base(), std::nullopt, u"MUSIC"_s, c.token());
               })
            << QByteArray("GET")
            << u"/v1/member/feed/filteredByLanguage/with-top-reply?mediaTypes=MUSIC&size=20"_s
            << QByteArray() << false;
        // The cursor 55 goes in front of the media types, and the comma between the types stays as
        // it is.
        QTest::addRow("feed after a cursor")
            << calling([](R r, C c) {
                   return r.feed.fetchFeed(c.base(), 55, u"MUSIC,YOUTUBE"_s, c.token());
               })
            << QByteArray("GET")
            << u"/v1/member/feed/filteredByLanguage/with-top-reply?feedId=55&mediaTypes=MUSIC,YOUTUBE&size=20"_s
            << QByteArray() << false;
        // Here the cursor comes before the member in the arguments: 4 becomes feedId and 9 the
        // path segment. Swapping them would compile without complaint.
        QTest::addRow("one member's feed") << calling([](R r, C c) {
            return r.feed.fetchMemberFeed(c.base(), 4, u"MUSIC"_s, 9, c.token());
        }) << QByteArray("GET") << u"/v1/member/feed/member/9?feedId=4&mediaTypes=MUSIC&size=20"_s
                                           << QByteArray() << false;
        QTest::addRow("count of new posts") << calling([](R r, C c) {
            return r.feed.fetchNewCount(c.base(), u"MUSIC"_s, c.token());
        }) << QByteArray("GET") << u"/v1/member/feed/new/count?mediaTypes=MUSIC"_s
                                            << QByteArray() << false;
        QTest::addRow("mark of the newest post seen")
            << calling([](R r, C c) { return r.feed.markLast(c.base(), 31, c.token()); })
            << QByteArray("PUT") << u"/v1/member/feed/31/markLast"_s << QByteArray() << true;
        QTest::addRow("one post") << calling([](R r, C c) {
            return r.feed.fetchFeedDetail(c.base(), 31, c.token());
        }) << QByteArray("GET") << u"/v1/member/feed/31"_s
                                  << QByteArray() << false;
        // Creating and editing a post hand back the cloud's answer as data, so these rows count as
        // reads even though they write.
        QTest::addRow("a new post") << calling([](R r, C c) {
            return r.feed.createFeed(c.base(), js("{'contents':'hi'}"), c.token());
        }) << QByteArray("POST") << u"/v1/member/feed"_s
                                    << sq("{'contents':'hi'}") << false;
        QTest::addRow("an edited post") << calling([](R r, C c) {
            return r.feed.updateFeed(c.base(), js("{'contents':'hey'}"), 31, c.token());
        }) << QByteArray("PUT") << u"/v1/member/feed/31"_s
                                        << sq("{'contents':'hey'}") << false;
        QTest::addRow("a deleted post")
            << calling([](R r, C c) { return r.feed.deleteFeed(c.base(), 31, c.token()); })
            << QByteArray("DELETE") << u"/v1/member/feed/31"_s << QByteArray() << true;
        QTest::addRow("a like") << calling([](R r, C c) {
            return r.feed.toggleThumbup(c.base(), 31, true, c.token());
        }) << QByteArray("POST") << u"/v1/member/feed/thumbup"_s
                                << sq("{'feedId':31,'thumbup':true}") << true;
        QTest::addRow("replies") << calling([](R r, C c) {
            return r.feed.fetchReplies(c.base(), 31, c.token());
        }) << QByteArray("GET") << u"/v1/member/reply?feedId=31"_s
                                 << QByteArray() << false;
        // With no parent the key is absent from the body, not sent as null; the next row shows it
        // with the value 8.
        QTest::addRow("a reply without a parent") << calling([](R r, C c) {
            return r.feed.addReply(c.base(), u"nice"_s, 31, std::nullopt, c.token());
        }) << QByteArray("POST") << u"/v1/member/reply"_s
                                                  << sq("{'feedId':31,'contents':'nice'}") << true;
        QTest::addRow("an answer to a reply")
            << calling(
                   [](R r, C c) { return r.feed.addReply(c.base(), u"nice"_s, 31, 8, c.token()); })
            << QByteArray("POST") << u"/v1/member/reply"_s
            << sq("{'feedId':31,'contents':'nice','parentReplyId':8}") << true;
        // The reply's id travels in the path, so the body holds only the new text.
        QTest::addRow("an edited reply") << calling([](R r, C c) {
            return r.feed.editReply(c.base(), u"better"_s, 8, c.token());
        }) << QByteArray("PUT") << u"/v1/member/reply/8"_s
                                         << sq("{'contents':'better'}") << true;
        QTest::addRow("a deleted reply")
            << calling([](R r, C c) { return r.feed.deleteReply(c.base(), 8, c.token()); })
            << QByteArray("DELETE") << u"/v1/member/reply/8"_s << QByteArray() << true;
        // In this query a space is written as %20, not as the plus of the nickname search, and the
        // slashes and colon of the address are escaped as well.
        QTest::addRow("an image from a URL: the values in the query, no body")
            << calling([](R r, C c) {
                   return r.feed.uploadImageFromUrl(
                       c.base(), u"a b.jpg"_s, u"https://img.invalid/a.jpg"_s, c.token());
               })
            << QByteArray("POST")
            << u"/v1/member/file/image/url?fileName=a%20b.jpg&fileUrl=https%3A%2F%2Fimg.invalid%2Fa.jpg"_s
            << QByteArray() << false;
    }

    void eachOperationSendsItsRequest()
    {
        QFETCH(SocialCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(bool, action);
        CloudRig rig;
        QVERIFY(rig.started);
        // The post the rows name, which the cloud reads, edits and deletes.
        rig.cloud.feedPosts().push_back(Json{{"id", 31}, {"contents", "hello"}});
        const Repositories repositories(rig);

        const std::optional<Reply> reply = run(call(repositories, rig));
        // The later checks dereference the reply, so a run that gave no result has to end the test
        // here.
        QVERIFY(reply);
        QVERIFY(!reply->error);
        if (action)
            QCOMPARE(reply->flag, std::optional(true));
        else
            QVERIFY(reply->hasData);

        // Exactly one request: a repeated or additional call would fail here even if the last
        // request looked right.
        QCOMPARE(rig.cloud.requests().size(), 1);
        const TestHttpRequest request = rig.lastCloudRequest();
        QCOMPARE(request.method, method);
        QCOMPARE(QString::fromLatin1(request.target), target);
        // Where no body is expected it must be truly empty. Otherwise both sides are parsed and
        // written out again, so spacing does not matter, and a body that does not parse becomes
        // null and cannot match the expected object.
        if (body.isEmpty())
            QVERIFY2(request.body.isEmpty(), request.body.constData());
        else
            QCOMPARE(toJsonText(request.json().value_or(Json())),
                toJsonText(parseJson(body).value_or(Json())));
        QCOMPARE(request.header("Authorization"), "Bearer " + rig.token().toLatin1());
    }

    // Media types are the caller's text: whatever it holds stays inside the one parameter.
    void mediaTypesStayOneQueryValue_data()
    {
        QTest::addColumn<QString>("mediaTypes");
        // The same text as it has to appear in the request target.
        QTest::addColumn<QString>("written");

        QTest::addRow("plain words and their commas") << u"MUSIC,YOUTUBE"_s << u"MUSIC,YOUTUBE"_s;
        // An empty text still sends the parameter, with nothing after its equals sign.
        QTest::addRow("none") << QString() << QString();
        // Written raw, this text would add a second size parameter of 500 to the 20 that the feed
        // requests already carry.
        QTest::addRow("an ampersand cannot add a parameter")
            << u"MUSIC&size=500"_s << u"MUSIC%26size%3D500"_s;
        // A raw hash would begin the fragment of the address, and everything from it on would be
        // missing from the request.
        QTest::addRow("a hash cannot cut the query") << u"MUSIC#x,VIDEO"_s << u"MUSIC%23x,VIDEO"_s;
        // Each of the two Korean letters takes three UTF-8 bytes, giving six escapes in all; the
        // comma before them stays plain.
        QTest::addRow("spaces and non-ASCII") << u"K POP,가요"_s << u"K+POP,%EA%B0%80%EC%9A%94"_s;
    }

    void mediaTypesStayOneQueryValue()
    {
        QFETCH(QString, mediaTypes);
        QFETCH(QString, written);
        CloudRig rig;
        QVERIFY(rig.started);
        const SocialFeedRepository feed(rig.services.orviaSocialFeed);

        // The three calls that take media types run in a fixed order, because the checks below
        // find their requests by position.
        QVERIFY(run(feed.fetchFeed(rig.base(), std::nullopt, mediaTypes, rig.token())));
        QVERIFY(run(feed.fetchMemberFeed(rig.base(), std::nullopt, mediaTypes, 9, rig.token())));
        QVERIFY(run(feed.fetchNewCount(rig.base(), mediaTypes, rig.token())));
        const QList<TestHttpRequest> &sent = rig.cloud.requests();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(QString::fromLatin1(sent.at(0).target),
            u"/v1/member/feed/filteredByLanguage/with-top-reply?mediaTypes="_s + written
                + u"&size=20"_s);
        QCOMPARE(QString::fromLatin1(sent.at(1).target),
            u"/v1/member/feed/member/9?mediaTypes="_s + written + u"&size=20"_s);
        // The count request has no size, so its target ends with the media types.
        QCOMPARE(QString::fromLatin1(sent.at(2).target),
            u"/v1/member/feed/new/count?mediaTypes="_s + written);
        for (const TestHttpRequest &request : sent) {
            // Reads the value back as a server would. QUrlQuery leaves a plus untouched, so it is
            // turned into a space by hand; that is exact here because no sample text has a plus of
            // its own.
            QCOMPARE(request.query.queryItemValue(u"mediaTypes"_s, QUrl::FullyDecoded)
                         .replace(u'+', u' '),
                mediaTypes);
            // The two feed requests have one size and the count request none, so more than one
            // would mean that the text had broken out of its parameter.
            QVERIFY(request.query.allQueryItemValues(u"size"_s).size() <= 1);
        }
    }

    void recordsFromRealLookingAnswers()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        const Repositories r(rig);

        // Ids, the last mark and the total arrive as texts here, and the second member has only an
        // id and a name. The record must still form, with numbers and flags in their proper types.
        rig.cloud.answerJson("GET", u"/v1/member/friend/receive"_s, 200,
            js("{'code':'200','members':[{'id':'41','name':'Jun','profileImage':' https://img."
               "invalid/j.png ','friendStatus':'FRIEND_RECEIVED'},{'id':42,'name':'Ari'}],"
               "'last':'false','totalCount':'57'}"));
        const auto friends
            = run(r.friends.fetchFriends(rig.base(), u"receive"_s, 0, 20, rig.token()));
        QVERIFY(friends && friends->data && !friends->error);
        QCOMPARE(friends->data->members.size(), 2);
        QCOMPARE(friends->data->members.first().id, 41);
        QCOMPARE(friends->data->members.first().name, u"Jun"_s);
        QCOMPARE(friends->data->members.first().friendStatus, FriendStatus::friendReceived);
        QCOMPARE(friends->data->last, false);
        // The total is the cloud's own figure, 57, and not the count of the two members in this
        // page.
        QCOMPARE(friends->data->totalCount, 57);

        rig.cloud.answerJson("GET", u"/v1/member/friend/relationship"_s, 200,
            js("{'friendStatus':'FRIEND_REQUESTED'}"));
        // Two optionals are nested: the outer one says that the call delivered data, the inner one
        // whether that data names a relationship.
        QCOMPARE(run(r.friends.fetchFriendRelationship(rig.base(), 41, rig.token()))->data,
            std::optional<std::optional<QString>>(u"FRIEND_REQUESTED"_s));
        // A list is no relationship and no failure either.
        rig.cloud.answerJson("GET", u"/v1/member/friend/relationship"_s, 200, js("[]"));
        const auto none = run(r.friends.fetchFriendRelationship(rig.base(), 41, rig.token()));
        QVERIFY(!none->error);
        // The outer optional is set and the inner one empty. Comparing with a plain nullopt would
        // instead ask for a call without data.
        QCOMPARE(none->data, std::make_optional(std::optional<QString>()));

        // This page mixes shapes on purpose: one tag is an object and the other a bare text, and a
        // reply has an answer nested below it.
        rig.cloud.answerJson("GET", u"/v1/member/feed/filteredByLanguage/with-top-reply"_s, 200,
            js("{'feeds':[{'id':31,'member':{'id':41,'name':'Jun'},'contents':'Listen',"
               "'mediaType':'MUSIC','thumbup':true,'thumbupCount':3,'replyCount':1,"
               "'tags':[{'tag':'jazz'},'late'],'shareType':'PUBLIC','replies':[{'replyId':8,"
               "'contents':'nice','childFeedReplies':[{'replyId':9,'parentReplyId':8}]}]}],"
               "'last':false,'totalCount':12}"));
        const auto page = run(r.feed.fetchFeed(rig.base(), std::nullopt, u"MUSIC"_s, rig.token()));
        QVERIFY(page && page->data);
        QCOMPARE(page->data->totalCount, 12);
        QCOMPARE(page->data->last, false);
        const SocialFeedPost &post = page->data->feeds.first();
        QCOMPARE(post.id, 31);
        QCOMPARE(post.member.name, u"Jun"_s);
        QCOMPARE(post.thumbup, true);
        // Both tag forms end up in one list of plain texts, in the order they were sent.
        QCOMPARE(post.tags, (QStringList{u"jazz"_s, u"late"_s}));
        // The share type is translated while reading: PUBLIC in the answer becomes ALL in the
        // record.
        QCOMPARE(post.shareType, u"ALL"_s);
        QCOMPARE(
            post.replies.first().childFeedReplies.first().parentReplyId, std::optional<qint64>(8));

        rig.cloud.answerJson(
            "GET", u"/v1/member/feed/31"_s, 200, js("{'id':31,'title':'T','thumbup':'true'}"));
        const auto detail = run(r.feed.fetchFeedDetail(rig.base(), 31, rig.token()));
        QCOMPARE(detail->data->title, u"T"_s);
        // The answer held the text true, not the JSON value, and for thumbup that does not count
        // as set.
        QCOMPARE(detail->data->thumbup, false);

        rig.cloud.answerJson("GET", u"/v1/member/reply"_s, 200,
            js("{'feedReplies':[{'replyId':8,'memberName':'Ari','deleted':true}]}"));
        const auto replies = run(r.feed.fetchReplies(rig.base(), 31, rig.token()));
        // A reply marked deleted stays in the list with its member name; it is not filtered out.
        QCOMPARE(replies->data->feedReplies.first().memberName, u"Ari"_s);
        QVERIFY(replies->data->feedReplies.first().deleted);

        // Create and upload answers are handed on as objects; anything else is an empty one.
        const auto created
            = run(r.feed.createFeed(rig.base(), js("{'contents':'x'}"), rig.token()));
        QVERIFY(created->data->is_object() && created->data->contains("id"));
        rig.cloud.answerJson("PUT", u"/v1/member/feed/31"_s, 200, js("[1]"));
        const auto updated
            = run(r.feed.updateFeed(rig.base(), js("{'contents':'y'}"), 31, rig.token()));
        // The list [1] came back with status 200, so there is no failure to report, but callers
        // expecting an object get an empty one.
        QCOMPARE(toJsonText(*updated->data), u"{}"_s);
    }

    void newPostsAreCountedLeniently_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");

        // Rounded to the nearest whole number, not cut off: 3.6 gives 4, where truncation would
        // give 3.
        QTest::addRow("a real number is rounded") << sq("{'count':3.6}") << 4;
        QTest::addRow("digits under data") << sq("{'data':'7'}") << 7;
        // With both keys present count wins, so the 9 under data is ignored.
        QTest::addRow("count before data") << sq("{'count':2,'data':9}") << 2;
        // A text that is no number counts as zero new posts and not as an error.
        QTest::addRow("a word") << sq("{'count':'x'}") << 0;
        QTest::addRow("neither key") << sq("{'total':5}") << 0;
        // The whole body may also be the number itself, without an object around it.
        QTest::addRow("a bare number") << QByteArray("5") << 5;
    }

    void newPostsAreCountedLeniently()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        CloudRig rig;
        QVERIFY(rig.started);
        const SocialFeedRepository feed(rig.services.orviaSocialFeed);
        rig.cloud.answer("GET", u"/v1/member/feed/new/count"_s, 200, body);

        const auto counted = run(feed.fetchNewCount(rig.base(), u"MUSIC"_s, rig.token()));
        QVERIFY(counted);
        // Comparing the complete result, not just its data, also shows that a lenient reading
        // leaves no error behind.
        QCOMPARE(*counted, ResultValue<int>::fromSuccess(count));
    }

    void anImageFileGoesAsOneFormPart()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        const SocialFeedRepository feed(rig.services.orviaSocialFeed);
        // The length is spelled out: eight bytes before the first dash and eight from it on make
        // 16. Line break bytes and a byte outside ASCII are among them, so a conversion to text on
        // the way would show in the last check.
        const QByteArray picture("\x89PNG\r\n\x1a\n-pixels-", 16);

        const auto uploaded
            = run(feed.uploadImageFile(rig.base(), picture, u"cover.png"_s, rig.token()));
        QVERIFY(uploaded && uploaded->data && uploaded->data->contains("id"));
        const TestHttpRequest request = rig.lastCloudRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, u"/v1/member/file/upload/id/IMAGE"_s);
        // Only the start is compared, because the multipart boundary follows the type in this
        // header.
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
        QVERIFY(request.body.contains("name=\"file\"; filename=\"cover.png\""));
        QVERIFY(request.body.contains(picture));
    }

    // Every failure of a request is one error value: reads without data, actions with false.
    void failuresBecomeOneErrorValue_data()
    {
        QTest::addColumn<SocialCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("action");
        QTest::addColumn<int>("errorStatus");
        // An empty text means that the row does not pin the message; it does not mean that an
        // empty message is expected.
        QTest::addColumn<QString>("message");
        // Tells a missing code from an empty one, which a QString column alone could not express.
        QTest::addColumn<bool>("hasCode");
        QTest::addColumn<QString>("code");
        using R = const Repositories &;
        using C = CloudRig &;
        // The calls are named once so that the rows below can pair any of them with an answer; the
        // path in a row has to be the one its call requests, or the prepared answer is never used.
        const SocialCall friends = calling([](R r, C c) {
            return r.friends.fetchFriends(c.base(), u"friendsList"_s, 0, 20, c.token());
        });
        const SocialCall request
            = calling([](R r, C c) { return r.friends.sendRequest(c.base(), 9, c.token()); });
        const SocialCall feed = calling([](R r, C c) {
            return r.feed.fetchFeed(c.base(), std::nullopt, u"MUSIC"_s, c.token());
        });
        const SocialCall count = calling(
            [](R r, C c) { return r.feed.fetchNewCount(c.base(), u"MUSIC"_s, c.token()); });
        // The false is the thumbup state being asked for. It is unrelated to the flag false
        // expected of a failed action.
        const SocialCall like = calling(
            [](R r, C c) { return r.feed.toggleThumbup(c.base(), 31, false, c.token()); });
        const SocialCall upload = calling([](R r, C c) {
            return r.feed.uploadImageFromUrl(
                c.base(), u"a.jpg"_s, u"https://img.invalid/a.jpg"_s, c.token());
        });

        // Status and code are kept apart: 500 is the HTTP status, while 500.1 is the text from the
        // body.
        QTest::addRow("500 with message and code")
            << friends << QByteArray("GET") << u"/v1/member/friend"_s << 500
            << sq("{'code':'500.1','message':'db down'}") << false << 500 << u"db down"_s << true
            << u"500.1"_s;
        QTest::addRow("404 of an action: error stands in for a missing message")
            << request << QByteArray("POST") << u"/v1/member/friend/request"_s << 404
            << sq("{'error':'Not Found'}") << true << 404 << u"Not Found"_s << false << QString();
        QTest::addRow("a numeric code is kept as text")
            << like << QByteArray("POST") << u"/v1/member/feed/thumbup"_s << 409
            << sq("{'code':409,'message':'already liked'}") << true << 409 << u"already liked"_s
            << true << u"409"_s;
        // The client's own message is not pinned here; it is never empty.
        QTest::addRow("an empty message does not fall back to error")
            << count << QByteArray("GET") << u"/v1/member/feed/new/count"_s << 400
            << sq("{'message':'','error':'bad'}") << false << 400 << QString() << false
            << QString();
        // A page that is not JSON offers neither message nor code, so only the status 503 is
        // pinned.
        QTest::addRow("503 with a text page")
            << feed << QByteArray("GET") << u"/v1/member/feed/filteredByLanguage/with-top-reply"_s
            << 503 << QByteArray("Service Unavailable") << false << 503 << QString() << false
            << QString();
        // A plain request's 401 is a failed request like any other, not a sign-out.
        QTest::addRow("401 of an upload")
            << upload << QByteArray("POST") << u"/v1/member/file/image/url"_s << 401
            << sq("{'code':'401','message':'Unauthorized'}") << false << 401 << u"Unauthorized"_s
            << true << u"401"_s;
    }

    void failuresBecomeOneErrorValue()
    {
        QFETCH(SocialCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, action);
        QFETCH(int, errorStatus);
        QFETCH(QString, message);
        QFETCH(bool, hasCode);
        QFETCH(QString, code);
        CloudRig rig;
        QVERIFY(rig.started);
        const Repositories repositories(rig);
        // The content type follows from the body: one that starts with a brace is served as JSON,
        // anything else as plain text.
        rig.cloud.answer(
            method, path, status, body, body.startsWith('{') ? "application/json" : "text/plain");

        // Receives whatever escapes from the call. It has to stay empty for every row, the 401
        // included, because these repositories report failures in the reply.
        std::exception_ptr thrown;
        const std::optional<Reply> reply = run(call(repositories, rig), &thrown);
        QVERIFY(!thrown);
        QVERIFY(reply && reply->error);
        // A failed action still carries data, the value false, whereas a failed read must carry
        // none. The upload counts as a read here.
        if (action)
            QCOMPARE(reply->flag, std::optional(false));
        else
            QVERIFY(!reply->hasData);
        QCOMPARE(reply->error->statusCode, errorStatus);
        QCOMPARE(reply->error->code, hasCode ? std::optional(code) : std::nullopt);
        QVERIFY(!reply->error->message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(reply->error->message, message);
        // For rows that leave the message open, this rules out one wrong source: the text bad from
        // the body whose message was empty.
        if (message.isEmpty())
            QVERIFY(reply->error->message != u"bad"_s);
    }

    // The rig's started mark is not checked, because both calls go to a base of their own and not
    // to the fake cloud; the rig supplies only the services and the token.
    void anUnreachableCloudFailsWithoutStatus()
    {
        CloudRig rig;
        const Repositories r(rig);
        const QString base = streamer_test_support::refusedBase(443, true) + u"/v1"_s;

        // A read first and an action after it: both report statusCode 0 for want of an HTTP
        // answer, but the read has no data and the action has false.
        const auto page = run(r.friends.searchFriends(base, u"Jun"_s, 0, rig.token()));
        QVERIFY(page && !page->data);
        QCOMPARE(page->error->statusCode, 0);
        QVERIFY(!page->error->message.isEmpty());
        const auto removed = run(r.feed.deleteReply(base, 8, rig.token()));
        QCOMPARE(removed->data, std::optional(false));
        QCOMPARE(removed->error->statusCode, 0);
    }
};

} // namespace orvia::test::social_repositories

using orvia::test::social_repositories::SocialRepositoriesTest;
ORVIA_TEST(SocialRepositoriesTest)
#include "social_repositories_test.moc"
