/*
 * Checks the feed use cases against a fake cloud: publishing and editing posts with pictures, the
 * reads, and the short writes such as likes and replies. Publishing is a chain: pictures are
 * uploaded one after another, the ids from those answers go into the post, and the post request
 * comes last, so a failed upload ends the chain before it. The tests prepare cloud answers where
 * needed, run the use case, then look at its result and the recorded requests. The rig's fake
 * clock makes the upload file names predictable.
 */
#include "social_rig.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::social {

namespace social_feed_use_cases_test_detail {

using FeedWrite = std::function<QCoro::Task<bool>(SocialFeedUseCases &)>;

// The album the posts share. Its raw JSON supplies the client key that a post sends as its target,
// and the brackets and exclamation mark in the title let a test see how a file name is made from
// it.
ContentItem tidalAlbum()
{
    return ContentItem{.kind = ContentItemKind::album,
        .id = u"77"_s,
        .title = u"Kind of Blue (Legacy)!"_s,
        .raw = js("{'id':77,'clientKey':'tidal-77','source':'TIDAL'}")};
}

FeedImageDraft fromGallery(const QByteArray &bytes)
{
    return FeedImageDraft{.bytes = bytes, .source = FeedImageSource::gallery};
}

FeedImageDraft fromWeb(const QString &url)
{
    return FeedImageDraft{.url = url, .source = FeedImageSource::url};
}

// The keys of a JSON object in their order.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

} // namespace social_feed_use_cases_test_detail

using namespace social_feed_use_cases_test_detail;

} // namespace orvia::test::social

// Lets a data row hold a call. The alias names a std::function, so this registers that function
// type, and like any use of the macro it stands outside the namespaces.
Q_DECLARE_METATYPE(orvia::test::social::FeedWrite)

namespace orvia::test::social {

class SocialFeedUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pictures go up one by one in their order, each by its own road, then the post names them.
    void postsWithPicturesInTheirOrder()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        // The id comes as the string '55' and must reach the post as the number 55. Uploads of
        // bytes get no prepared answer and rely on the fake cloud's own.
        rig.net.cloud.answerJson(
            "POST", u"/v1/member/file/image/url"_s, 200, js("{'code':'200','id':'55'}"));
        const QByteArray first("\xff\xd8\xff\xe0-first-picture", 20);
        const QByteArray third("\xff\xd8\xff\xe0-third-picture", 20);

        const auto outcome = run(rig.feed.postToFeed(u"Listen to this"_s, tidalAlbum(), u"FRIEND"_s,
            u"TIDAL"_s, {u"jazz"_s, u"modal"_s}, u"Monday"_s,
            {fromGallery(first), fromWeb(u"https://i.ytimg.com/vi/abc/maxresdefault.WEBP"_s),
                fromGallery(third)}));
        QCOMPARE(outcome, std::optional(FeedUploadOutcome::success));

        const QList<TestHttpRequest> files = rig.sentTo(u"/member/file/upload/id/IMAGE"_s);
        QCOMPARE(files.size(), 2);
        // The file name is the clock's time in milliseconds plus ".jpg": a clock at 1000 gives
        // "1000.jpg". The same name is expected for both uploads, which holds only while the fake
        // clock stands still.
        const QByteArray fileName
            = "filename=\"" + QByteArray::number(rig.clock.nowMSecsSinceEpoch()) + ".jpg\"";
        for (const auto &[request, bytes] :
            {std::pair(files.at(0), first), std::pair(files.at(1), third)}) {
            QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
            QVERIFY(request.body.contains("name=\"file\"; " + fileName));
            QVERIFY(request.body.contains(bytes));
            QCOMPARE(request.header("Authorization"), rig.bearer());
        }
        const QList<TestHttpRequest> fromUrl = rig.sentTo(u"/member/file/image/url"_s);
        QCOMPARE(fromUrl.size(), 1);
        // The name comes from the shared item's title, not from the post title "Monday".
        // Punctuation is dropped: "Kind of Blue (Legacy)!" becomes "Kind of Blue Legacy".
        QCOMPARE(fromUrl.first().query.queryItemValue(u"fileName"_s, QUrl::FullyDecoded),
            u"Kind of Blue Legacy"_s);
        // Two changes to the address: maxresdefault becomes hqdefault, and the extension .WEBP is
        // sent in lower case.
        QCOMPARE(fromUrl.first().query.queryItemValue(u"fileUrl"_s, QUrl::FullyDecoded),
            u"https://i.ytimg.com/vi/abc/hqdefault.webp"_s);
        // The uploads happened in the drafts' order.
        const QList<TestHttpRequest> &all = rig.net.cloud.requests();
        QStringList order;
        for (const TestHttpRequest &request : all)
            order.append(request.path.section(u'/', -1));
        // The post has to come last because it carries the ids that the uploads return. The exact
        // list also rules out further requests.
        QCOMPARE(order, (QStringList{u"IMAGE"_s, u"url"_s, u"IMAGE"_s, u"feed"_s}));

        // An unreadable body becomes a null Json, which has no keys, so the next check fails
        // instead of an empty optional being read.
        const Json post = rig.sentTo(u"/member/feed"_s).first().json().value_or(Json());
        // This order is not alphabetical, so it depends on Json keeping keys as they were
        // inserted. The check also guards the lookups below: a const Json cannot add a missing
        // key, and QCOMPARE leaves the test on a mismatch.
        QCOMPARE(keysOf(post),
            (QStringList{u"mediaType"_s, u"shareType"_s, u"title"_s, u"contents"_s, u"tags"_s,
                u"images"_s, u"dataType"_s, u"targetClientKey"_s}));
        QCOMPARE(int(post["images"].size()), 3);
        QVERIFY(post["images"][0].is_number_integer());
        QCOMPARE(jt(post["images"][1]), jt(Json(55)));
        QVERIFY(post["images"][2].is_number_integer());
        QVERIFY(post["images"][0] != post["images"][2]);
        // The album with source TIDAL is posted as EXTERNAL_ALBUM and named by its client key; the
        // playlist marked isOrvia further down is named by a numeric targetId instead.
        QCOMPARE(jt(post["dataType"]), jt(Json("EXTERNAL_ALBUM")));
        QCOMPARE(jt(post["targetClientKey"]), jt(Json("tidal-77")));
        QCOMPARE(jt(post["shareType"]), jt(Json("FRIEND")));
        QCOMPARE(jt(post["tags"]), jt(js("['jazz','modal']")));
    }

    // The web picture in the middle fails. The first picture has gone up by then, the third is
    // never sent, and no post is made.
    void aFailedUploadStopsThePost()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        rig.net.cloud.answer("POST", u"/v1/member/file/image/url"_s, 500, "{\"code\":\"500\"}");
        const auto outcome
            = run(rig.feed.postToFeed(u"c"_s, tidalAlbum(), u"ALL"_s, u"TIDAL"_s, {}, u"t"_s,
                {fromGallery("one"), fromWeb(u"https://images.invalid/a.jpg"_s),
                    fromGallery("three")}));
        QCOMPARE(outcome, std::optional(FeedUploadOutcome::failed));
        QCOMPARE(rig.sentTo(u"/member/file/upload/id/IMAGE"_s).size(), 1);
        QCOMPARE(rig.sentTo(u"/member/file/image/url"_s).size(), 1);
        QVERIFY(rig.sentTo(u"/member/feed"_s).isEmpty());
    }

    // An upload answer without an id is as bad as a failed one.
    void anUploadWithoutAnIdStopsThePost()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        // The id here is the bare number 9, where the accepted upload answer above had the string
        // '55'. In this form it counts as no id, so the upload fails in spite of status 200.
        rig.net.cloud.answerJson(
            "POST", u"/v1/member/file/upload/id/IMAGE"_s, 200, js("{'code':'200','id':9}"));
        const auto outcome = run(rig.feed.postToFeed(
            u"c"_s, tidalAlbum(), u"ALL"_s, u"TIDAL"_s, {}, u"t"_s, {fromGallery("one")}));
        QCOMPARE(outcome, std::optional(FeedUploadOutcome::failed));
        QVERIFY(rig.sentTo(u"/member/feed"_s).isEmpty());
    }

    void aPostWithoutPicturesHasNoImages()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        // The item's own id is "pl" and the raw one '812'. The targetId of 812 checked below can
        // therefore come only from raw, turned from a string into a number.
        const ContentItem playlist{.kind = ContentItemKind::playlist,
            .id = u"pl"_s,
            .title = u"Mine"_s,
            .raw = js("{'id':'812','isOrvia':true}")};
        const auto outcome
            = run(rig.feed.postToFeed(u"c"_s, playlist, u"ALL"_s, u"TIDAL"_s, {}, u"t"_s));
        QCOMPARE(outcome, std::optional(FeedUploadOutcome::success));
        const Json post = rig.last().json().value_or(Json());
        QCOMPARE(rig.last().path, u"/v1/member/feed"_s);
        QVERIFY(!post.contains("images"));
        QVERIFY(!post.contains("targetClientKey"));
        QCOMPARE(jt(post["dataType"]), jt(Json("PLAYLIST")));
        QCOMPARE(jt(post["targetId"]), jt(Json(812)));
    }

    // The cloud's refusal of the member is told apart from every other failure.
    void theOutcomeOfTheCloudsAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<FeedUploadOutcome>("expected");
        QTest::addRow("forbidden") << 403 << sq("{'code':'403'}") << FeedUploadOutcome::notAllowed;
        // The code in the body counts as well as the status: 400 with code 403.9 is notAllowed,
        // while 400 with code 400.1 is only failed.
        QTest::addRow("refused member")
            << 400 << sq("{'code':'403.9','message':'banned'}") << FeedUploadOutcome::notAllowed;
        QTest::addRow("server error") << 500 << sq("{'code':'500'}") << FeedUploadOutcome::failed;
        QTest::addRow("bad request") << 400 << sq("{'code':'400.1'}") << FeedUploadOutcome::failed;
    }
    void theOutcomeOfTheCloudsAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(FeedUploadOutcome, expected);
        SocialRig rig;
        QVERIFY(rig.net.started);
        rig.net.cloud.answer("POST", u"/v1/member/feed"_s, status, reply);
        const auto outcome
            = run(rig.feed.postToFeed(u"c"_s, tidalAlbum(), u"ALL"_s, u"TIDAL"_s, {}, u"t"_s));
        QCOMPARE(outcome, std::optional(expected));
    }

    void signedOutPostsNothing()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        // No token and an empty token both mean signed out. Each call below has a picture, so an
        // upload started before the token check would be counted as well.
        for (const std::optional<QString> &signedOut :
            {std::optional<QString>(), std::optional<QString>(QString())}) {
            rig.token = signedOut;
            QCOMPARE(run(rig.feed.postToFeed(u"c"_s, tidalAlbum(), u"ALL"_s, u"TIDAL"_s, {}, u"t"_s,
                         {fromGallery("x")})),
                std::optional(FeedUploadOutcome::failed));
            QCOMPARE(run(rig.feed.updateFeedPost(u"c"_s, {fromGallery("x")},
                         SocialFeedPost{.id = 3}, u"ALL"_s, {}, u"t"_s)),
                std::optional(FeedUploadOutcome::failed));
        }
        QCOMPARE(rig.requestCount(), 0);
    }

    // An edit keeps the post's own media type and shared item, and sends its pictures again.
    void editsAPostKeepingWhatItShares()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        // updateFeedPost is given no media type or shared item apart from this post, so YOUTUBE,
        // TRACK and target 8 in the request can come only from here.
        const SocialFeedPost post{.id = 12,
            .title = u"Old"_s,
            .images = {SocialFeedImage{.url = u"https://images.invalid/feed-1"_s}},
            .mediaType = u"YOUTUBE"_s,
            .targetId = 8,
            .dataType = u"TRACK"_s};
        const auto outcome = run(
            rig.feed.updateFeedPost(u"new words"_s, {fromWeb(u"https://images.invalid/feed-1"_s)},
                post, u"ALL"_s, {u"live"_s}, u"Night drive!"_s));
        QCOMPARE(outcome, std::optional(FeedUploadOutcome::success));
        const TestHttpRequest upload = rig.sentTo(u"/member/file/image/url"_s).value(0);
        // On an edit there is no item title to use, so the file name is made from the new post
        // title: "Night drive!" gives "Night drive".
        QCOMPARE(upload.query.queryItemValue(u"fileName"_s, QUrl::FullyDecoded), u"Night drive"_s);
        const QList<TestHttpRequest> edits = rig.sentTo(u"/member/feed/12"_s);
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits.first().method, QByteArray("PUT"));
        const Json body = edits.first().json().value_or(Json());
        QCOMPARE(keysOf(body),
            (QStringList{u"id"_s, u"mediaType"_s, u"shareType"_s, u"title"_s, u"contents"_s,
                u"tags"_s, u"images"_s, u"dataType"_s, u"targetId"_s}));
        QCOMPARE(jt(body["id"]), jt(Json(12)));
        QCOMPARE(jt(body["mediaType"]), jt(Json("YOUTUBE")));
        QCOMPARE(jt(body["targetId"]), jt(Json(8)));
        // The drafts replace the old pictures rather than join them: one old image and one draft
        // still make one.
        QCOMPARE(int(body["images"].size()), 1);
    }

    void readsTheFeedRepliesAndCount()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        rig.net.cloud.answerJson("GET", u"/v1/member/feed/filteredByLanguage/with-top-reply"_s, 200,
            js("{'code':'200','feeds':[{'id':31,'title':'a','thumbup':true},{'id':30}],"
               "'last':false,'totalCount':2}"));
        rig.net.cloud.answerJson("GET", u"/v1/member/reply"_s, 200,
            js("{'code':'200','feedReplies':[{'replyId':4,'contents':'nice'}]}"));
        rig.net.cloud.answerJson(
            "GET", u"/v1/member/feed/new/count"_s, 200, js("{'code':'200','count':6}"));

        const auto page = run(rig.feed.fetchFeed(u"MUSIC,YOUTUBE"_s, 40));
        QVERIFY(page && *page);
        QCOMPARE((*page)->feeds.size(), 2);
        QCOMPARE((*page)->feeds.first().id, 31);
        const TestHttpRequest sent = rig.last();
        QCOMPARE(sent.query.queryItemValue(u"feedId"_s), u"40"_s);
        QCOMPARE(sent.query.queryItemValue(u"mediaTypes"_s), u"MUSIC,YOUTUBE"_s);
        QCOMPARE(sent.header("Authorization"), rig.bearer());

        const auto replies = run(rig.feed.fetchReplies(31));
        QVERIFY(replies && *replies);
        QCOMPARE((*replies)->feedReplies.first().replyId, 4);
        QCOMPARE(rig.last().query.queryItemValue(u"feedId"_s), u"31"_s);

        QCOMPARE(run(rig.feed.fetchNewCount(u"MUSIC"_s)), std::optional(6));
        // value_or(std::nullopt) folds the two optionals into one, so an empty result from run and
        // an empty answer from the use case both fail the check.
        QVERIFY(run(rig.feed.fetchMemberFeed(u"MUSIC"_s, 19)).value_or(std::nullopt));
        QCOMPARE(rig.last().path, u"/v1/member/feed/member/19"_s);
        // The detail read has no prepared answer; the fake cloud is given post 31 in its own store
        // to return.
        rig.net.cloud.feedPosts().push_back(Json{{"id", 31}, {"contents", "hello"}});
        QVERIFY(run(rig.feed.fetchFeedDetail(31)).value_or(std::nullopt));
        QCOMPARE(rig.last().path, u"/v1/member/feed/31"_s);
    }

    void failedReadsAnswerNothingAndCountZero()
    {
        SocialRig rig;
        QVERIFY(rig.net.started);
        for (const QString &path :
            {u"/v1/member/feed/filteredByLanguage/with-top-reply"_s, u"/v1/member/feed/member/19"_s,
                u"/v1/member/feed/31"_s, u"/v1/member/reply"_s, u"/v1/member/feed/new/count"_s})
            rig.net.cloud.answer("GET", path, 500, "{\"code\":\"500\"}");
        const auto feed = run(rig.feed.fetchFeed(u"MUSIC"_s));
        QVERIFY(feed && !*feed);
        const auto theirs = run(rig.feed.fetchMemberFeed(u"MUSIC"_s, 19));
        QVERIFY(theirs && !*theirs);
        const auto detail = run(rig.feed.fetchFeedDetail(31));
        QVERIFY(detail && !*detail);
        const auto replies = run(rig.feed.fetchReplies(31));
        QVERIFY(replies && !*replies);
        // The count has no optional of its own, so a failed read looks the same as no new posts.
        QCOMPARE(run(rig.feed.fetchNewCount(u"MUSIC"_s)), std::optional(0));
    }

    // Each write reaches its request, the ids in the path as numbers; a refusal answers false.
    void writesAnswerTheCloudsVerdict_data()
    {
        QTest::addColumn<FeedWrite>("write");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        using F = SocialFeedUseCases &;
        // The rows are filled before the test body builds its rig, so a row holds a function that
        // takes the use cases later, not a call already made.
        QTest::addRow("mark the newest seen")
            << FeedWrite([](F f) { return f.markLast(42); }) << QByteArray("PUT")
            << u"/member/feed/42/markLast"_s << QByteArray();
        QTest::addRow("like") << FeedWrite([](F f) { return f.toggleThumbup(42, true); })
                              << QByteArray("POST") << u"/member/feed/thumbup"_s
                              << sq("{'feedId':42,'thumbup':true}");
        QTest::addRow("unlike") << FeedWrite([](F f) { return f.toggleThumbup(42, false); })
                                << QByteArray("POST") << u"/member/feed/thumbup"_s
                                << sq("{'feedId':42,'thumbup':false}");
        QTest::addRow("reply") << FeedWrite([](F f) { return f.addReply(u"great"_s, 42); })
                               << QByteArray("POST") << u"/member/reply"_s
                               << sq("{'feedId':42,'contents':'great'}");
        // parentReplyId is sent only for an answer to a reply: the row above, without a third
        // argument, expects a body without that key.
        QTest::addRow("answer a reply")
            << FeedWrite([](F f) { return f.addReply(u"yes"_s, 42, 7); }) << QByteArray("POST")
            << u"/member/reply"_s << sq("{'feedId':42,'contents':'yes','parentReplyId':7}");
        QTest::addRow("edit a reply")
            << FeedWrite([](F f) { return f.editReply(7, u"edited"_s); }) << QByteArray("PUT")
            << u"/member/reply/7"_s << sq("{'contents':'edited'}");
        QTest::addRow("delete a reply")
            << FeedWrite([](F f) { return f.deleteReply(7); }) << QByteArray("DELETE")
            << u"/member/reply/7"_s << QByteArray();
        QTest::addRow("delete a post")
            << FeedWrite([](F f) { return f.deleteFeed(42); }) << QByteArray("DELETE")
            << u"/member/feed/42"_s << QByteArray();
    }
    void writesAnswerTheCloudsVerdict()
    {
        QFETCH(FeedWrite, write);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        SocialRig rig;
        QVERIFY(rig.net.started);
        QCOMPARE(run(write(rig.feed)), std::optional(true));
        const TestHttpRequest sent = rig.last();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, u"/v1"_s + path);
        QCOMPARE(sent.header("Authorization"), rig.bearer());
        // A row with an empty body skips this check; it does not claim that the request had no
        // body.
        if (!body.isEmpty())
            QCOMPARE(jt(sent.json()), jt(parseJson(body)));

        // The same write runs again on the same rig with only the cloud's answer changed, so the
        // false comes from the refusal: 500 first, then 401.
        rig.net.cloud.answer(method, u"/v1"_s + path, 500, "{\"code\":\"500\"}");
        QCOMPARE(run(write(rig.feed)), std::optional(false));
        rig.net.cloud.answer(method, u"/v1"_s + path, 401, "{\"code\":\"401\"}");
        QCOMPARE(run(write(rig.feed)), std::optional(false));
    }
};

} // namespace orvia::test::social

using orvia::test::social::SocialFeedUseCasesTest;
ORVIA_TEST(SocialFeedUseCasesTest)
#include "social_feed_use_cases_test.moc"
