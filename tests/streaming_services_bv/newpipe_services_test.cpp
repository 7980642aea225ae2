/*
 * Checks how the client turns arguments into proxy requests and how it reads what comes back. The
 * reader tests feed text or parsed JSON straight into static functions of NewpipeDioService, with
 * no server running. The tests that send requests each build their own BvRig, stop early if it did
 * not start, run one or more calls to completion and compare both the outcome and the request the
 * fake recorded. The fake's last request is overwritten by the next call, so it is checked before
 * another call is made. Table-driven slots run once per row of the slot with the same name plus
 * _data, and a row's values must be fetched under the column names declared there.
 */
#include "bv_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bv_test_support;

// The video-search proxy client against the fake proxy: requests, paging, channels and the
// readers of its replies.
class NewpipeServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A usable reference yields the bare channel id or handle; anything else yields an empty
    // optional, which later stops a channel call before it reaches the proxy.
    void channelReferencesNormalise_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<std::optional<QString>>("id");
        using Id = std::optional<QString>;
        const QString uc = u"UCabcdefghijklmnopqrstuv"_s;
        // The id ends at the next slash, so the trailing /videos tab is dropped and the
        // 24-character id remains.
        QTest::newRow("link with a tab")
            << u"https://v.invalid/channel/"_s + uc + u"/videos"_s << Id(uc);
        // Outer blanks, the @ sign and the path after the handle are all removed, leaving
        // some.handle.
        QTest::newRow("handle link")
            << u" https://v.invalid/@some.handle/featured "_s << Id(u"some.handle"_s);
        QTest::newRow("bare handle") << u"@Handle_1-x"_s << Id(u"Handle_1-x"_s);
        QTest::newRow("a user path") << u"https://v.invalid/user/name"_s << Id();
        QTest::newRow("handle with a space") << u"@two words"_s << Id();
        QTest::newRow("accented handle") << u"@caf\u00e9"_s << Id();
        // left(21) cuts the last letter, giving a 21-character id that is still accepted: the
        // characters decide, not the length of a full id.
        QTest::newRow("short UC id by the character rule")
            << u"UCabcdefghijklmnopqrst"_s.left(21) << Id(u"UCabcdefghijklmnopqrst"_s.left(21));
        QTest::newRow("blank") << u"  "_s << Id();
        QTest::newRow("nothing after the marker") << u"https://v.invalid/channel/"_s << Id();
        QTest::newRow("dots only") << u".."_s << Id(u".."_s);
    }
    void channelReferencesNormalise()
    {
        QFETCH(QString, reference);
        QFETCH(std::optional<QString>, id);
        QCOMPARE(NewpipeDioService::normalizeChannelId(reference), id);
    }

    // Replies arrive in several shapes, and each is flattened to a list of texts. Blank texts and
    // values of other types are skipped, and a reply with nothing usable gives an empty list, not
    // an error.
    void suggestionRepliesNormalise_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("list of a blank, a title map and a number")
            << sq("['  ',{'title':'abc'},3]") << QStringList{u"abc"_s};
        // The data key is taken because it is present, even though its list is empty, so the text
        // beside it is not used as a fallback.
        QTest::newRow("map with an empty data list and a text")
            << sq("{'data':[],'text':'x'}") << QStringList{};
        // Blanks are only used to judge whether a text is empty; the text that is kept retains its
        // outer spaces.
        QTest::newRow("map with a text only") << sq("{'text':' hi '}") << QStringList{u" hi "_s};
        // In the first map the blank text key is chosen ahead of title and then dropped as blank,
        // so 't' does not appear. The two other maps give h and q, in reply order.
        QTest::newRow("first present key wins, even when blank")
            << sq("[{'text':' ','title':'t'},{'hint_info':'h'},{'query':'q'}]")
            << QStringList{u"h"_s, u"q"_s};
        // Duplicates are kept, so two equal suggestions come out as two entries.
        QTest::newRow("info inside") << sq("{'info':['a','a']}") << QStringList{u"a"_s, u"a"_s};
        QTest::newRow("a text") << sq("'one'") << QStringList{u"one"_s};
        QTest::newRow("null") << QByteArray("null") << QStringList{};
        QTest::newRow("a number") << QByteArray("7") << QStringList{};
    }
    void suggestionRepliesNormalise()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, texts);
        QCOMPARE(NewpipeDioService::normalizeSuggestion(*parseJson(reply)), texts);
    }

    // The total comes from the reply when it has a usable one. Otherwise it is worked out from the
    // page number, the page size and the number of entries received.
    void playlistPageTotals_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        QTest::addColumn<std::optional<qint64>>("total");
        using T = std::optional<qint64>;
        // Nineteen "{}," pieces and a final "{}" make 20 entries, exactly one full page at size
        // 20.
        const QByteArray twenty = "[" + QByteArray("{},").repeated(19) + "{}]";
        // One full page before this one and 20 entries here make 20 + 20 = 40. A full page may
        // have a successor, so one more is added, giving 41.
        QTest::newRow("no total, full page") << "{\"data\":" + twenty + "}" << 2 << 20 << T(41);
        // With isLast set nothing can follow, so the extra one is left out and the total stays 40.
        QTest::newRow("no total, last page")
            << "{\"data\":" + twenty + ",\"isLast\":true}" << 2 << 20 << T(40);
        // A count of zero contradicts the entries that are present, so it counts as no total and
        // the estimate of 41 is used again.
        QTest::newRow("total of text zero falls back")
            << "{\"data\":" + twenty + ",\"totalCount\":\"0\"}" << 2 << 20 << T(41);
        // A total given as text is read as a number and wins over the single entry on the page.
        QTest::newRow("total") << sq("{'data':[{}],'total':'33'}") << 1 << 20 << T(33);
        QTest::newRow("not a map") << QByteArray("[]") << 1 << 20 << T();
    }
    void playlistPageTotals()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, page);
        QFETCH(int, size);
        QFETCH(std::optional<qint64>, total);
        QCOMPARE(NewpipeDioService::playlistPageOf(*parseJson(reply), page, size).total, total);
    }

    // A topic channel is recognised by a code that, once trimmed, begins with 400.22, or by the
    // word topic in the message, whatever its case. The body must be a map: the bare text 'topic'
    // does not count.
    void topicChannelTest_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("topic");
        QTest::newRow("code 400.22") << sq("{'code':' 400.22 '}") << true;
        QTest::newRow("code beginning with it") << sq("{'code':'400.221'}") << true;
        QTest::newRow("message in any case") << sq("{'code':404,'message':'A TOPIC one'}") << true;
        QTest::newRow("other") << sq("{'code':404,'message':'gone'}") << false;
        QTest::newRow("not a map") << sq("'topic'") << false;
    }
    void topicChannelTest()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, topic);
        QCOMPARE(NewpipeDioService::isTopicChannelError(*parseJson(body)), topic);
    }

    // The id is escaped twice: once as a value inside the watch link, once when that link becomes
    // a query value. So & turns into %26 and then %2526. With a single escape the & would end the
    // v parameter early and the lookup would be for "a".
    void videoLookupsGoThroughTheWatchLink()
    {
        BvRig rig;
        QVERIFY(rig.started);
        auto &proxy = rig.service<NewpipeDioService>();
        const Outcome<Json> video = run(proxy.youtubeTrackById(u"a&b"_s));
        QCOMPARE(jt((*video.value)["id"]), jt(Json("a&b")));
        QCOMPARE(rig.proxy.lastRequest().target,
            "/newpipe/v1/get?playurl=https%3A%2F%2Fvideo.invalid%2Fwatch%3Fv%3Da%2526b");
        QVERIFY(!run(proxy.streamInfo(u"x"_s)).failed());
        QCOMPARE(rig.proxy.lastRequest().path, u"/newpipe/v1/streamInfo"_s);
        const Outcome<Json> tracks = run(proxy.youtubeTracks(u"https://video.invalid/x"_s));
        QCOMPARE(int((*tracks.value)["tracks"].size()), 2);
        // The value is decoded before comparing, so this checks which link was sent and not how it
        // was escaped.
        QCOMPARE(rig.proxy.lastRequest().query.queryItemValue(u"url"_s, QUrl::FullyDecoded),
            u"https://video.invalid/x"_s);
        QVERIFY(!run(proxy.youtubePlaylist(u"p"_s)).failed());
        QCOMPARE(rig.proxy.lastRequest().target, "/newpipe/v1/playlist?playlistUrl=p");
    }

    void suggestionsAreTrimmedOnTheWayOut()
    {
        BvRig rig;
        QVERIFY(rig.started);
        const Outcome<QStringList> outcome
            = run(rig.service<NewpipeDioService>().suggestion(u"  bach "_s));
        QCOMPARE(*outcome.value, (QStringList{u"bach live"_s, u"bach remix"_s}));
        QCOMPARE(rig.proxy.lastRequest().target, "/newpipe/v1/suggestion?search=bach");
    }

    // The token is cancelled before the call starts, and the outcome must carry an HttpFailure of
    // kind Cancel, so that a caller can tell a cancelled request from a failed one.
    void cancelledSuggestionFails()
    {
        BvRig rig;
        QVERIFY(rig.started);
        auto token = std::make_shared<CancelToken>();
        token->cancel();
        const Outcome<QStringList> outcome
            = run(rig.service<NewpipeDioService>().suggestion(u"x"_s, token));
        QCOMPARE(outcome.errorAs<HttpFailure>()->kind(), HttpFailureKind::Cancel);
    }

    // The page id alone decides between the search and more endpoints. The link is only an
    // addition to a follow-up request and is left out when it is empty.
    void searchPagesFollowTheNextPageId_data()
    {
        QTest::addColumn<std::optional<QString>>("nextId");
        QTest::addColumn<std::optional<QString>>("nextUrl");
        QTest::addColumn<QByteArray>("target");
        using T = std::optional<QString>;
        QTest::newRow("first page")
            << T() << T(u"ignored"_s) << QByteArray("/newpipe/v1/search?query=a%20b&type=music");
        // An empty id counts the same as none, so the link "u" is not sent and the first page is
        // requested.
        QTest::newRow("empty id: first page whatever the link")
            << T(u""_s) << T(u"u"_s) << QByteArray("/newpipe/v1/search?query=a%20b&type=music");
        QTest::newRow("id without a link")
            << T(u"p2"_s) << T(u""_s)
            << QByteArray("/newpipe/v1/more?query=a%20b&type=music&nextPageId=p2");
        QTest::newRow("id and link")
            << T(u"p2"_s) << T(u"https://video.invalid/next"_s)
            << QByteArray("/newpipe/v1/more?query=a%20b&type=music&nextPageId=p2&nextPageUrl="
                          "https%3A%2F%2Fvideo.invalid%2Fnext");
    }
    void searchPagesFollowTheNextPageId()
    {
        QFETCH(std::optional<QString>, nextId);
        QFETCH(std::optional<QString>, nextUrl);
        QFETCH(QByteArray, target);
        BvRig rig;
        QVERIFY(rig.started);
        (void)run(
            rig.service<NewpipeDioService>().searchPage(u"a b"_s, u"music"_s, nextId, nextUrl));
        // The reply is discarded, since only the choice of endpoint, the parameters and their
        // order matter here.
        QCOMPARE(rig.proxy.lastRequest().target, target);
    }

    // Both cursor values of the first page are handed back unchanged to get the second.
    void searchReadsPageByPage()
    {
        BvRig rig;
        QVERIFY(rig.started);
        auto &proxy = rig.service<NewpipeDioService>();
        const Outcome<QList<Json>> first = run(proxy.search(u"bach"_s));
        QCOMPARE(first.value->size(), 3);
        const Outcome<Json> page = run(proxy.searchPage(u"bach"_s, u"music"_s));
        const QString nextId = fromStd((*page.value)["nextPageId"].get<std::string>());
        const QString nextUrl = fromStd((*page.value)["nextPageUrl"].get<std::string>());
        const Outcome<Json> second = run(proxy.searchPage(u"bach"_s, u"music"_s, nextId, nextUrl));
        QCOMPARE(jt((*second.value)["info"][0]["id"]), jt(Json("b1")));
        // An empty nextPageId marks the end. A caller has to stop here, because passing it back
        // would request the first page again.
        QCOMPARE(jt((*second.value)["nextPageId"]), jt(Json("")));
    }

    // A successful reply whose info is a map and not a list reads as no results, while a server
    // error on the same path stays a failure. The second answer replaces the first within the same
    // rig.
    void searchOfAnotherShapeIsEmpty()
    {
        BvRig rig;
        QVERIFY(rig.started);
        rig.proxy.answer("GET", u"/newpipe/v1/search"_s, 200, sq("{'info':{'a':1}}"));
        const Outcome<QList<Json>> outcome = run(rig.service<NewpipeDioService>().search(u"x"_s));
        QVERIFY(!outcome.failed());
        QVERIFY(outcome.value->isEmpty());
        rig.proxy.answer("GET", u"/newpipe/v1/search"_s, 502, "{}");
        QVERIFY(run(rig.service<NewpipeDioService>().search(u"x"_s)).failed());
    }

    // A token given by the caller goes out as a Bearer header, and an empty one leaves the header
    // out altogether. The total is compared with the fake's full count, not with the 10 items on
    // this page.
    void playlistSearchPages()
    {
        BvRig rig;
        QVERIFY(rig.started);
        auto &proxy = rig.service<NewpipeDioService>();
        const Outcome<NewpipePlaylistPage> page
            = run(proxy.searchPlaylistsPage(u"a b"_s, 2, 10, u"member-token"_s));
        QCOMPARE(page.value->items.size(), 10);
        QCOMPARE(page.value->total, FakeVideoProxy::PlaylistCount);
        QCOMPARE(
            rig.proxy.lastRequest().target, "/pc/plstapi/platSearch?plstNm=a%20b&page=2&size=10");
        QCOMPARE(rig.sent->last().headers.value(u"Authorization"), u"Bearer member-token"_s);
        (void)run(proxy.searchPlaylistsPage(u"a"_s, 3, 10, QString()));
        QVERIFY(!rig.sent->last().headers.contains(u"Authorization"));
    }

    // The sends column separates two ways to end as missing: the proxy does not know @nobody,
    // whereas the user path has no usable id and must fail without a request.
    void channelLookups_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("outcome"); // "page", "topic", "missing", "empty"
        QTest::addColumn<bool>("sends");
        QTest::newRow("a known channel")
            << QString::fromLatin1(FakeVideoProxy::ChannelId) << u"page"_s << true;
        QTest::newRow("a topic channel")
            << u"https://v.invalid/channel/"_s + QString::fromLatin1(FakeVideoProxy::TopicChannelId)
            << u"topic"_s << true;
        QTest::newRow("an unknown channel") << u"@nobody"_s << u"missing"_s << true;
        QTest::newRow("an unusable reference")
            << u"https://v.invalid/user/x"_s << u"missing"_s << false;
    }
    void channelLookups()
    {
        QFETCH(QString, reference);
        QFETCH(QString, outcome);
        QFETCH(bool, sends);
        BvRig rig;
        QVERIFY(rig.started);
        const Outcome<Json> result = run(rig.service<NewpipeDioService>().channelDetail(reference));
        QCOMPARE(rig.proxy.requests().size(), sends ? 1 : 0);
        if (outcome == u"page"_s) {
            QCOMPARE(jt((*result.value)["name"]), jt(Json("Channel")));
            return;
        }
        const std::optional<NewpipeChannelException> error
            = result.errorAs<NewpipeChannelException>();
        QVERIFY(error);
        // Topic and missing channels fail with the same exception type, so its flag is the only
        // thing that tells them apart.
        QCOMPARE(error->isTopicChannel(), outcome == u"topic"_s);
    }

    // A 503 gives a successful, empty object, unlike an unknown channel, which is reported as an
    // error. Callers must therefore expect a page without a name or videos.
    void channelServerFailureGivesAnEmptyPage()
    {
        BvRig rig;
        QVERIFY(rig.started);
        const QString path
            = u"/newpipe/v1/channel/"_s + QString::fromLatin1(FakeVideoProxy::ChannelId);
        rig.proxy.answer("GET", path, 503, "{}");
        const Outcome<Json> result = run(rig.service<NewpipeDioService>().channelDetail(
            QString::fromLatin1(FakeVideoProxy::ChannelId)));
        QVERIFY(!result.failed());
        QCOMPARE(jt(*result.value), jt(Json::object()));
    }

    void channelContinuation()
    {
        BvRig rig;
        QVERIFY(rig.started);
        auto &proxy = rig.service<NewpipeDioService>();
        const QString id = QString::fromLatin1(FakeVideoProxy::ChannelId);
        const Outcome<Json> first = run(proxy.channelDetail(id));
        // The nextPage record of the first reply is passed on whole and becomes the request body.
        const Outcome<Json> more = run(proxy.channelDetailMore(id, (*first.value)["nextPage"]));
        QCOMPARE(jt((*more.value)["videos"][0]["id"]), jt(Json("c2")));
        QCOMPARE(
            jt(rig.proxy.lastRequest().json()), jt(js("{'body':'cursor-1','ids':[],'url':'u'}")));

        // The proxy's refusal, an unusable reference and a record without keys.
        QCOMPARE(jt(*run(proxy.channelDetailMore(id, js("{'body':'other'}"))).value),
            jt(Json::object()));
        // Earlier calls are forgotten first, so the empty list below proves that the unusable
        // reference sent nothing.
        rig.proxy.clearRequests();
        QCOMPARE(jt(*run(proxy.channelDetailMore(u"a/b/c"_s, Json::object())).value),
            jt(Json::object()));
        QVERIFY(rig.proxy.requests().isEmpty());
        (void)run(proxy.channelDetailMore(id, Json::object()));
        // A missing ids key is filled in with an empty list, while missing body and url keys are
        // left out.
        QCOMPARE(jt(rig.proxy.lastRequest().json()), jt(js("{'ids':[]}")));
    }
};

// Q_OBJECT is used in a source file here, so the moc include at the end is needed to supply the
// class's meta-object code.
ORVIA_TEST(NewpipeServicesTest)

} // namespace orvia::test

#include "newpipe_services_test.moc"
