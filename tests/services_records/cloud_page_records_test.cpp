/*
 * Checks how pages and lists from the cloud become records: feed posts with their comments,
 * friends, picks and devices. A reply is given either as a JSON object or as one JSON string that
 * holds the same text, and the tests show which records accept the second form. Fields of an
 * unexpected type fall back to defaults instead of failing the page. Two further tests hold the
 * limits on text length and on the nesting of comments.
 */
#include "core/capped_text.h"
#include "services/records/cloud_page_records.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace cloud_page_test_detail {

// The result is dereferenced without a check, so texts given here must be valid JSON; broken text
// can be tested through asText.
Json cloudJson(const QByteArray &text)
{
    return *parseJson(text);
}

// The reply as the cloud's JSON text, the way some calls hand it over.
Json asText(const QByteArray &text)
{
    // Building from a std::string makes a JSON string value and parses nothing, so any text may be
    // given here.
    return Json(text.toStdString());
}

// `levels` comments, each the only answer of the one above.
Json nestedReplies(int levels)
{
    // Builds from the innermost comment outwards in a loop. For three levels it starts with id 3,
    // wraps it in 2 and then in 1, so the outermost comment has id 1.
    Json reply = Json::object();
    reply["replyId"] = levels;
    for (int level = levels - 1; level > 0; --level) {
        Json parent = Json::object();
        parent["replyId"] = level;
        // Moving keeps the cost of a step constant; a copy would duplicate the whole chain built
        // so far at each level, which the 200'000 level test could not afford.
        parent["childFeedReplies"] = Json::array({std::move(reply)});
        reply = std::move(parent);
    }
    return reply;
}

int depthOf(const SocialFeedReply &reply)
{
    // The comment itself counts as one level, so a comment without answers has depth 1.
    int depth = 1;
    // Follows the first answer of each level by pointer, in a loop, so measuring a deep chain
    // needs no recursion of its own.
    for (const SocialFeedReply *level = &reply; !level->childFeedReplies.isEmpty();
         level = &level->childFeedReplies.first())
        ++depth;
    return depth;
}

} // namespace cloud_page_test_detail

using namespace cloud_page_test_detail;

class CloudPageRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAFeedPage()
    {
        // Mixes the forms that a page may hold: numbers as text, a blank image in front of a
        // usable profileImage, tags as objects and as plain text, an answer inside a comment, and
        // an entry that is no post.
        const QByteArray page = R"({"totalCount":"12","last":false,"feeds":[
            {"id":501,"member":{"id":"77","name":"Mina","image":"  ","profileImage":" https:\/\/cdn.example/p/77.jpg "},
             "title":"Sunday","contents":"Blue Train again","images":[{"id":1,"sort":0,"url":"https:\/\/cdn.example/f/1.jpg"},
             {"id":2,"sort":1,"url":"https:\/\/cdn.example/f/2.jpg"}],"mediaType":"IMAGE",
             "registDatetime":"2024-03-03T10:15:00","thumbup":true,"thumbupCount":4,"replyCount":"2",
             "tags":[{"tag":"jazz"},"vinyl",{"name":"x"},""],"targetId":"42","targetClientKey":"TIDAL",
             "isOrvia":false,"dataType":"ALBUM","shareType":"public","unknown":{"kept":"out"},
             "replies":[{"replyId":9,"memberId":78,"memberName":"Jun","memberProfileImage":"j.png",
               "contents":"Classic!","createdAt":"2024-03-03T11:00:00","parentReplyId":null,"deleted":false,
               "feedId":501,"childFeedReplies":[{"replyId":10,"memberId":77,"contents":"Yes","parentReplyId":9,
               "deleted":true}]}]},
            "not a post"]})"_ba;
        const SocialFeedReply answer{.replyId = 10,
            .memberId = 77,
            .contents = u"Yes"_s,
            .parentReplyId = 9,
            .deleted = true};
        // The null parentReplyId and the false deleted are not named here because they equal the
        // defaults of the record.
        const SocialFeedReply comment{.replyId = 9,
            .memberId = 78,
            .memberName = u"Jun"_s,
            .memberProfileImage = u"j.png"_s,
            .contents = u"Classic!"_s,
            .createdAt = u"2024-03-03T11:00:00"_s,
            .childFeedReplies = {answer}};
        // The blank image gives way to the trimmed profileImage, the text "42" becomes a number,
        // and the share type "public" is stored as "ALL". The tag object without a tag key and the
        // empty tag are gone.
        const SocialFeedPost post{.id = 501,
            .member = {.id = 77, .name = u"Mina"_s, .image = u"https://cdn.example/p/77.jpg"_s},
            .title = u"Sunday"_s,
            .contents = u"Blue Train again"_s,
            .images = {{u"https://cdn.example/f/1.jpg"_s}, {u"https://cdn.example/f/2.jpg"_s}},
            .mediaType = u"IMAGE"_s,
            .registDatetime = u"2024-03-03T10:15:00"_s,
            .thumbup = true,
            .thumbupCount = 4,
            .replyCount = 2,
            .tags = {u"jazz"_s, u"vinyl"_s},
            .targetId = 42,
            .targetClientKey = u"TIDAL"_s,
            .dataType = u"ALBUM"_s,
            .replies = {comment},
            .shareType = u"ALL"_s};
        // The text "not a post" is not skipped but becomes a post with default values, so the
        // number of entries matches what the cloud sent.
        const SocialFeedPageData expected{
            .feeds = {post, SocialFeedPost()}, .last = false, .totalCount = 12};
        QCOMPARE(SocialFeedPageData::fromJson(cloudJson(page)), expected);
        // The page sent as one string must give an equal result, down to the nested comments.
        QCOMPARE(SocialFeedPageData::fromJson(asText(page)), expected);
    }

    void readsPostFields_data()
    {
        QTest::addColumn<QByteArray>("post");
        QTest::addColumn<QString>("shareType");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("thumbup");
        QTest::addColumn<std::optional<qint64>>("targetId");
        QTest::addColumn<std::optional<QString>>("targetClientKey");

        const std::optional<qint64> noTarget;
        const std::optional<QString> noKey;
        // An empty object sets the baseline: the share type is "ALL" and the target stays unset
        // rather than 0 or empty.
        QTest::addRow("nothing said")
            << "{}"_ba << u"ALL"_s << QStringList() << false << noTarget << noKey;
        // The share type is stored in upper case, and null targets count as missing.
        QTest::addRow("shared with friends")
            << R"({"shareType":"friend","targetId":null,"targetClientKey":null})"_ba << u"FRIEND"_s
            << QStringList() << false << noTarget << noKey;
        // A like has to be the JSON value true, so the text "true" does not count. The other
        // fields are converted: 7.6 rounds to 8 and the number 3 becomes "3".
        QTest::addRow("a like as text does not count")
            << R"({"thumbup":"true","targetId":7.6,"targetClientKey":3})"_ba << u"ALL"_s
            << QStringList() << false << std::optional<qint64>(8) << std::optional<QString>(u"3"_s);
        // A tag object with null and an empty text are dropped, but plain entries are turned into
        // text, so 12 gives "12" and the bare null gives "null".
        QTest::addRow("tags of every kind")
            << R"({"tags":[{"tag":"rock"},"jazz",{"tag":null},"",12,null]})"_ba << u"ALL"_s
            << QStringList{u"rock"_s, u"jazz"_s, u"12"_s, u"null"_s} << false << noTarget << noKey;
        // A single text is not taken as a list of one tag, and a null share type falls back to
        // "ALL".
        QTest::addRow("tags that are text") << R"({"tags":"rock","shareType":null})"_ba << u"ALL"_s
                                            << QStringList() << false << noTarget << noKey;
        // A list is not searched for a post: the like inside it is ignored and the defaults
        // remain.
        QTest::addRow("a post that is a list") << R"([{"thumbup":true}])"_ba << u"ALL"_s
                                               << QStringList() << false << noTarget << noKey;
    }

    void readsPostFields()
    {
        QFETCH(QByteArray, post);
        QFETCH(QString, shareType);
        QFETCH(QStringList, tags);
        QFETCH(bool, thumbup);
        QFETCH(std::optional<qint64>, targetId);
        QFETCH(std::optional<QString>, targetClientKey);
        const SocialFeedPost read = SocialFeedPost::fromJson(cloudJson(post));
        QCOMPARE(read.shareType, shareType);
        QCOMPARE(read.tags, tags);
        QCOMPARE(read.thumbup, thumbup);
        QCOMPARE(read.targetId, targetId);
        QCOMPARE(read.targetClientKey, targetClientKey);
    }

    void likingKeepsTheRest()
    {
        const SocialFeedPost post = SocialFeedPost::fromJson(cloudJson(
            R"({"id":3,"thumbupCount":4,"tags":["a"],"shareType":"FRIEND","replies":[{"replyId":1}]})"_ba));
        // The new count is passed in together with the like; the other fields, replies included,
        // have to come from the old post.
        const SocialFeedPost liked = post.copyWith({.thumbup = true, .thumbupCount = 5});
        SocialFeedPost expected = post;
        expected.thumbup = true;
        expected.thumbupCount = 5;
        QCOMPARE(liked, expected);
        // A change that names no field must leave an equal post, so unset means "keep" and not
        // "reset".
        QCOMPARE(liked.copyWith({}), liked);
    }

    void readsAuthorsAndComments()
    {
        // Ids are rounded, 1.5 to 2, and a number sent as a name is kept as its text.
        QCOMPARE(SocialFeedMember::fromJson(cloudJson(R"({"id":1.5,"name":7})"_ba)),
            (SocialFeedMember{.id = 2, .name = u"7"_s}));
        // When both pictures are usable, image wins over profileImage and loses the spaces around
        // it.
        QCOMPARE(SocialFeedMember::fromJson(
                     cloudJson(R"({"image":" a.png ","profileImage":"b.png"})"_ba))
                     .image,
            u"a.png"_s);
        // The comment list is also accepted as a string, and the id "4" inside it becomes a
        // number.
        const SocialFeedReplyListData list = SocialFeedReplyListData::fromJson(asText(
            R"({"replyCount":3,"feedReplies":[{"replyId":"4","parentReplyId":7},{"replyId":5}]})"_ba));
        QCOMPARE(list.feedReplies.size(), 2);
        QCOMPARE(list.feedReplies.at(0).replyId, 4);
        QCOMPARE(list.feedReplies.at(0).parentReplyId, 7);
        // A comment without a parent keeps an empty optional, which cannot be confused with a
        // parent whose id is 0.
        QCOMPARE(list.feedReplies.at(1).parentReplyId, std::nullopt);
        QCOMPARE(depthOf(SocialFeedReply::fromJson(nestedReplies(3))), 3);
    }

    // Names, titles and tags are cut at the name cap, the texts of posts and comments at the
    // description cap, where the records are read; texts of a normal length stay whole.
    void longTextsAreCut_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("cut");
        QTest::addRow("normal") << qsizetype(40) << false;
        // A text exactly as long as the description cap is still whole, which fixes the border:
        // cutting starts one character later.
        QTest::addRow("a description's length") << MaxDescriptionChars << false;
        QTest::addRow("one megabyte") << qsizetype(1024 * 1024) << true;
    }

    void longTextsAreCut()
    {
        QFETCH(qsizetype, length);
        QFETCH(bool, cut);
        const std::string text(std::size_t(length), 'x');
        Json post = Json::object();
        post["title"] = text;
        post["contents"] = text;
        // The inner double braces make an object with the key tag, so both accepted forms of a tag
        // meet the cap.
        post["tags"] = Json::array({text, {{"tag", text}}});
        post["member"] = {{"id", 1}, {"name", text}};
        post["replies"] = Json::array({{{"replyId", 2}, {"memberName", text}, {"contents", text}}});
        const SocialFeedPost read = SocialFeedPost::fromJson(post);

        const auto expected = [&](qsizetype limit) {
            // The ellipsis counts towards the cap: for a limit of 10, a longer text keeps nine
            // characters and the mark, and a text of exactly 10 is unchanged.
            return length > limit ? QString(limit - 1, u'x') + QChar(0x2026)
                                  : QString(length, u'x');
        };
        const QString name = expected(MaxNameChars);
        const QString description = expected(MaxDescriptionChars);
        QCOMPARE(read.title, name);
        QCOMPARE(read.member.name, name);
        QCOMPARE(read.tags, QStringList({name, name}));
        QCOMPARE(read.contents, description);
        QCOMPARE(read.replies.size(), 1);
        QCOMPARE(read.replies.first().memberName, name);
        QCOMPARE(read.replies.first().contents, description);
        // The cut column speaks of the contents alone; the name fields have their own cap, which
        // the helper above works out for each length.
        QCOMPARE(read.contents.size() < length, cut);
    }

    // A hostile nesting of answers must not exhaust the stack: reading stops at a fixed depth.
    void deepAnswersStopAtTheLimit()
    {
        // The limit counts the levels of answers below the outermost comment, so limit + 1 records
        // fit in one chain.
        const int limit = SocialFeedReply::MaxReplyDepth;
        QCOMPARE(depthOf(SocialFeedReply::fromJson(nestedReplies(limit + 1))), limit + 1);
        // Of limit + 5 levels the deepest four are left out, and the comments above them are still
        // delivered.
        QCOMPARE(depthOf(SocialFeedReply::fromJson(nestedReplies(limit + 5))), limit + 1);
        QCOMPARE(depthOf(SocialFeedReply::fromJson(nestedReplies(200'000))), limit + 1);
    }

    void readsPagesAndLists_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sentAsText");
        QTest::addColumn<int>("friends");
        QTest::addColumn<bool>("friendsLast");
        QTest::addColumn<int>("friendsTotal");
        QTest::addColumn<bool>("feedLast");
        QTest::addColumn<int>("feedTotal");

        // The last value is text in capitals with spaces around it, which the friends page accepts
        // as true and the feed page does not. Hence the two pages have columns of their own.
        const QByteArray friends
            = R"({"members":[{"id":1,"name":"Ara"},{"id":"2","name":"Bo"}],"last":" TRUE ","totalCount":"2"})"_ba;
        QTest::addRow("a member page") << friends << false << 2 << true << 2 << false << 2;
        QTest::addRow("the same page as text") << friends << true << 2 << true << 2 << false << 2;
        // Text that cannot be parsed gives an empty page marked as the last one, so a caller that
        // pages until last has a reason to stop.
        QTest::addRow("text that is no JSON") << "abc"_ba << true << 0 << true << 0 << true << 0;
        // The friends page takes the number 1 as true and 3.0 as a count of 3; the feed page
        // answers the same values with false and 0.
        QTest::addRow("last as 1")
            << R"({"last":1,"totalCount":3.0})"_ba << false << 0 << true << 3 << false << 0;
        QTest::addRow("last as the text 1")
            << R"({"last":"1"})"_ba << false << 0 << true << 0 << false << 0;
        QTest::addRow("last as 0") << R"({"last":0})"_ba << false << 0 << false << 0 << false << 0;
        QTest::addRow("last as yes")
            << R"({"last":"yes"})"_ba << false << 0 << false << 0 << false << 0;
        // A null last means false on both pages, in contrast to the unreadable reply above, which
        // means true.
        QTest::addRow("last null")
            << R"({"last":null})"_ba << false << 0 << false << 0 << false << 0;
        // The JSON value true and a whole number as text are forms that both pages read alike.
        QTest::addRow("last true")
            << R"({"last":true,"totalCount":"12"})"_ba << false << 0 << true << 12 << true << 12;
        // One member sent as an object instead of a list is not taken as an entry.
        QTest::addRow("members that are no list")
            << R"({"members":{"id":1}})"_ba << false << 0 << false << 0 << false << 0;
    }

    void readsPagesAndLists()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, sentAsText);
        QFETCH(int, friends);
        QFETCH(bool, friendsLast);
        QFETCH(int, friendsTotal);
        QFETCH(bool, feedLast);
        QFETCH(int, feedTotal);
        // The column picks the form before either reader runs, so both pages see the very same
        // reply.
        const Json reply = sentAsText ? asText(body) : cloudJson(body);
        const FriendsPageData friendPage = FriendsPageData::fromJson(reply);
        QCOMPARE(friendPage.members.size(), friends);
        QCOMPARE(friendPage.last, friendsLast);
        QCOMPARE(friendPage.totalCount, friendsTotal);
        const SocialFeedPageData feedPage = SocialFeedPageData::fromJson(reply);
        QCOMPARE(feedPage.last, feedLast);
        QCOMPARE(feedPage.totalCount, feedTotal);
    }

    void readsUserPicksAndDevices()
    {
        // One entry is complete, one has a member without an id and one is plain text; the good
        // entry also has a playlist that is no object.
        const QByteArray picks = R"({"page":"3","last":true,"userPicks":[
            {"member":{"id":5,"name":"Ara"},"playlistCount":2,"playlists":[{"id":"p1"},"x"]},
            {"member":{"name":"no id"}},"junk"]})"_ba;
        const UserPickPageData page = UserPickPageData::fromJson(cloudJson(picks));
        // Entries without a usable member are dropped here, unlike the feed page, which keeps a
        // default post for an entry it cannot read.
        QCOMPARE(page.userPicks.size(), 1);
        QCOMPARE(page.userPicks.at(0).member.name, u"Ara"_s);
        // The same holds one level deeper: the text "x" is left out of the playlists, and the pick
        // itself stays.
        QCOMPARE(page.userPicks.at(0).playlists.size(), 1);
        QCOMPARE(page.last, true);
        QCOMPARE(page.page, 3);
        const UserPickPageData fromText = UserPickPageData::fromJson(asText(picks));
        // This page does not unpack a reply sent as a string: it comes back empty, marked as last
        // and with page 0, although the text holds a full page.
        QVERIFY(fromText.userPicks.isEmpty() && fromText.last && fromText.page == 0);

        const MemberDeviceListData devices = MemberDeviceListData::fromJson(asText(
            R"({"memberDevices":[{"productName":"TK720","orviaId":"d-1"},{"productName":"TK820"}]})"_ba));
        // The second device has no orviaId and is kept all the same, so the code that uses the
        // list can meet devices without one.
        QCOMPARE(devices.memberDevices.size(), 2);
        QCOMPARE(devices.memberDevices.at(0).orviaId, u"d-1"_s);
        QCOMPARE(devices.memberDevices.at(1).productName, u"TK820"_s);
        const MemberRcListData remotes = MemberRcListData::fromJson(cloudJson(
            R"({"rcDevices":[{"rcDeviceId":"11","deviceName":"Phone","deviceType":"ANDROID"}]})"_ba));
        QCOMPARE(remotes.rcDevices.size(), 1);
        // The id arrives as the text "11" under rcDeviceId and is stored as a number.
        QCOMPARE(remotes.rcDevices.at(0).id, 11);
        // A null reply, like a member list of the wrong type below, gives an empty list and not an
        // error.
        QVERIFY(MemberRcListData::fromJson(Json()).rcDevices.isEmpty());
        QVERIFY(MemberDeviceListData::fromJson(cloudJson(R"({"memberDevices":"x"})"_ba))
                    .memberDevices.isEmpty());
    }
};

ORVIA_TEST(CloudPageRecordsTest)

} // namespace orvia::test

#include "cloud_page_records_test.moc"
