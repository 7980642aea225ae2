/*
 * Checks the JSON, paths and flags that two services send, and how their replies are read.
 * RerovovePlayDioService talks to the streamer at the control address passed into each call, while
 * RerovoveApiDioService talks to the outside fake. Each test that makes a call starts a fresh
 * BvRig, and then looks at the request from two sides: what the server received and what the
 * client recorded in rig.sent, including flags that do not travel over the wire. Outside replies
 * come as an optional inside an Outcome, so a test must rule out failure and then absence before
 * it reads the JSON.
 */
#include "bv_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bv_test_support;

// The classical video service's calls: the streamer's play queue and subtitles, and the outside
// registration, entitlement and media calls against their fake.
class RerovoveServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The premium flag picks the path, and a token that is not empty adds orviaToken to the body.
    // The entries go out unchanged as tracks.
    void queueBodies_data()
    {
        QTest::addColumn<bool>("premium");
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<bool>("defaults");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("free items, defaults, no token")
            << false << std::optional<QString>() << true << u"/ruzadev_music_set_queue"_s
            << sq("{'playType':15,'shuffle':0,'tracks':[{'id':'v1'}],'currentPosition':0}");
        // An empty token is treated like a missing one: the premium path is still used, but the
        // orviaToken key is absent.
        QTest::newRow("premium items, empty token")
            << true << std::optional<QString>(u""_s) << false
            << u"/dovarude_vozezav_music_set_queue"_s
            << sq("{'playType':12,'shuffle':0,'tracks':[{'id':'v1'}],'currentPosition':3}");
        QTest::newRow("premium items with a token")
            << true << std::optional<QString>(u"dt"_s) << false
            << u"/dovarude_vozezav_music_set_queue"_s
            << sq("{'playType':12,'shuffle':0,'tracks':[{'id':'v1'}],'currentPosition':3,"
                  "'orviaToken':'dt'}");
    }
    void queueBodies()
    {
        QFETCH(bool, premium);
        QFETCH(std::optional<QString>, token);
        QFETCH(bool, defaults);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        BvRig rig;
        QVERIFY(rig.started);
        auto &play = rig.service<RerovovePlayDioService>();
        const Json entries = js("[{'id':'v1'}]");
        // The first branch leaves out the last two arguments so that the declared defaults are
        // tested: position 0 and play type 15. The second passes 3 and 12, in that order, which
        // appear as currentPosition 3 and playType 12.
        const Outcome<Done> outcome = defaults
            ? run(play.setQueue(rig.streamer.controlBase(), premium, token, entries))
            : run(play.setQueue(rig.streamer.controlBase(), premium, token, entries, 3, 12));
        QVERIFY(!outcome.failed());
        // Exactly one request proves that the queue is not also sent to the other path.
        QCOMPARE(rig.streamer.requests().size(), 1);
        QCOMPARE(jt(rig.received(path).json()), jt(parseJson(body)));
    }

    // An empty list of entries counts as success without any request, even with premium set and a
    // token at hand, so a caller cannot use it to clear the streamer's queue.
    void emptyQueueSendsNothing()
    {
        BvRig rig;
        QVERIFY(rig.started);
        QVERIFY(!run(rig.service<RerovovePlayDioService>().setQueue(
                         rig.streamer.controlBase(), true, u"dt"_s, Json::array()))
                     .failed());
        QVERIFY(rig.sent->sent.isEmpty());
    }

    void subtitleChoiceIsSentAsARecord()
    {
        BvRig rig;
        QVERIFY(rig.started);
        rig.streamer.route(streamer_port::Control, "POST", u"/dovarude_vozezav_set_subtitle"_s,
            TestHttpServer::json(200, Json::object()));
        // The empty url must still appear in the body as '', not be dropped.
        const RerovoveSubtitleItem item{.label = u"English"_s, .language = u"en"_s, .url = {}};
        QVERIFY(!run(
            rig.service<RerovovePlayDioService>().setSubtitle(rig.streamer.controlBase(), item))
                     .failed());
        QCOMPARE(jt(rig.received(u"/dovarude_vozezav_set_subtitle"_s).json()),
            jt(js("{'subtitle':{'label':'English','language':'en','url':''}}")));
    }

    // Two items that differ only in url must be unequal. Equal items must have equal hashes, or
    // lookups in a QHash would miss them; the reverse is not checked, since different items may
    // share a hash.
    void subtitleItemsCompareAndHashOverAllFields()
    {
        const RerovoveSubtitleItem a{.label = u"L"_s, .language = u"l"_s, .url = u"u1"_s};
        RerovoveSubtitleItem b = a;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.url = u"u2"_s;
        QVERIFY(a != b);
        QCOMPARE(jt(a.toJson()), jt(js("{'label':'L','language':'l','url':'u1'}")));
    }

    // The model is optional: it is trimmed first, and if nothing is left the deviceModel key is
    // omitted, so "  " gives the same body as no model at all.
    void deviceRegistration_data()
    {
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a model, trimmed")
            << std::optional<QString>(u" N150 "_s)
            << sq("{'email':'m@example.invalid','deviceUuid':'id-1','deviceName':'Den',"
                  "'deviceModel':'N150'}");
        QTest::newRow("white space only") << std::optional<QString>(
            u"  "_s) << sq("{'email':'m@example.invalid','deviceUuid':'id-1','deviceName':'Den'}");
        QTest::newRow("no model")
            << std::optional<QString>()
            << sq("{'email':'m@example.invalid','deviceUuid':'id-1','deviceName':'Den'}");
    }
    void deviceRegistration()
    {
        QFETCH(std::optional<QString>, model);
        QFETCH(QByteArray, body);
        BvRig rig;
        QVERIFY(rig.started);
        // The arguments run model, name, id, address, which is not the order of the body's keys.
        // The last three are all plain strings, so swapping them would still compile and only the
        // body comparison would notice.
        const Outcome<std::optional<Json>> outcome
            = run(rig.service<RerovoveApiDioService>().registerPremiumDevice(
                model, u"Den"_s, u"id-1"_s, u"m@example.invalid"_s));
        QCOMPARE(jt((**outcome.value)["access"]["playable"]), jt(Json(true)));
        QCOMPARE(jt(rig.rerovove.lastRequest().json()), jt(parseJson(body)));
        // The app's own sign-in must not reach an outside service. The header is checked where it
        // arrives, the flag where the request was made.
        QVERIFY(!rig.rerovove.lastRequest().hasHeader("Authorization"));
        QVERIFY(rig.sent->last().extra.isTrue(u"skipOrviaAuth"_s));
    }

    // Follows the two calls in the order a player needs them: the entitlement reply supplies the
    // media token, and without the right one the media call fails.
    void freeVideoIsEntitledAndFetched()
    {
        BvRig rig;
        QVERIFY(rig.started);
        auto &api = rig.service<RerovoveApiDioService>();
        const Outcome<std::optional<Json>> entitlement = run(
            api.checkEntitlement(u"asset-9"_s, QString::fromLatin1(FakeRerovove::MemberToken)));
        // The member token travels in the body under credentials. As the body holds a secret, the
        // request must also be flagged to stay out of the network log.
        QCOMPARE(jt(rig.rerovove.lastRequest().json()),
            jt(js("{'provider':'cleeng','credentials':{'token':'rv-member-token'},"
                  "'asset':{'id':'asset-9'}}")));
        QVERIFY(rig.sent->last().extra.isTrue(u"networkLogExclude"_s));
        QVERIFY(rig.sent->last().extra.isTrue(u"skipOrviaAuth"_s));
        // Failure and absence are ruled out before the double dereference below, and the error
        // text is printed if the call failed.
        QVERIFY2(!entitlement.failed(), qPrintable(errorText(entitlement)));
        QVERIFY(entitlement.value->has_value());
        QCOMPARE(jt((**entitlement.value)["entitled"]), jt(Json(true)));
        const QString mediaToken = fromStd((**entitlement.value)["token"].get<std::string>());

        const Outcome<std::optional<Json>> media = run(api.fetchJwPlayerMedia(u"m1"_s, mediaToken));
        QCOMPARE(rig.rerovove.lastRequest().target, "/v2/media/m1?token=rv-media-token");
        QVERIFY2(!media.failed(), qPrintable(errorText(media)));
        QVERIFY(media.value->has_value());
        QCOMPARE(int((**media.value)["playlist"][0]["sources"].size()), 1);
        // The media id is one path segment.
        (void)run(api.fetchJwPlayerMedia(u"../m/1"_s, mediaToken));
        QCOMPARE(rig.rerovove.lastRequest().target, "/v2/media/..%2Fm%2F1?token=rv-media-token");
        QVERIFY(run(api.fetchJwPlayerMedia(u"m1"_s, u"wrong"_s)).failed());
    }

    // A 200 reply that is valid JSON but not a map gives a successful outcome with an empty
    // optional. Callers have to check for that separately from failure.
    void outsideRepliesOfAnotherShapeAreAbsent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("registration list") << u"/api/devices/register"_s << QByteArray("[]");
        QTest::newRow("entitlement text") << u"/entitlement"_s << QByteArray("\"yes\"");
    }
    void outsideRepliesOfAnotherShapeAreAbsent()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        BvRig rig;
        QVERIFY(rig.started);
        rig.rerovove.answer("POST", path, 200, body);
        auto &api = rig.service<RerovoveApiDioService>();
        // The path in the row selects the call, so it must match the endpoint whose answer was
        // replaced above.
        const Outcome<std::optional<Json>> outcome = path == u"/entitlement"_s
            ? run(api.checkEntitlement(u"a"_s, u"t"_s))
            : run(api.registerPremiumDevice(std::nullopt, u"n"_s, u"i"_s, u"e"_s));
        QVERIFY(!outcome.failed());
        QVERIFY(!outcome.value->has_value());
    }
};

ORVIA_TEST(RerovoveServicesTest)

} // namespace orvia::test

#include "rerovove_services_test.moc"
