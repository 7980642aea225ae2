/*
 * The tests check which addresses the cloud services are given, and how the member's account is
 * written to and read from a streamer. The address tests compare CloudBases values built from Env,
 * first alone and then as held by the services of a CloudRig. The account tests send real requests
 * to fake streamers on loopback addresses and look at what arrived, what the shared client's
 * interceptor and log saw, and what came back to the caller.
 */
#include "cloud_test_support.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_test_support;

// Where the cloud services send: Env's bases, the fake's origin, and the streamer account
// write that bypasses the shared chain.
class CloudWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An origin is taken only when it is https, has a loopback number as its host and carries no
    // path. Each refused row breaks one of these rules, except the last, which gives no origin.
    void cloudOriginIsTakenOnlyForLoopbackHttps_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("taken");
        QTest::addRow("loopback https") << u"https://127.0.0.5:8443"_s << true;
        QTest::addRow("plain http") << u"http://127.0.0.5:8443"_s << false;
        QTest::addRow("a named host") << u"https://cloud.example.invalid"_s << false;
        QTest::addRow("a LAN address") << u"https://10.0.0.1:8443"_s << false;
        // The bases are made by adding paths to the origin, so this one would end in /v1/v1.
        QTest::addRow("with a path") << u"https://127.0.0.5:8443/v1"_s << false;
        QTest::addRow("nothing") << QString() << false;
    }

    void cloudOriginIsTakenOnlyForLoopbackHttps()
    {
        QFETCH(QString, origin);
        QFETCH(bool, taken);
        const Env production(BuildType::Production);
        const CloudBases bases = CloudBases::of(Env(BuildType::Production, origin));
        if (!taken) {
            // A refused origin is not an error: the bases are the same as if none had been given.
            QCOMPARE(bases, CloudBases::of(production));
            return;
        }
        QCOMPARE(bases.cloud, origin + u"/v1"_s);
        QCOMPARE(bases.radioCloud, origin + u"/radio/v2"_s);
        QCOMPARE(bases.radioRest, origin + u"/v2"_s);
        QCOMPARE(bases.store, origin);
    }

    void everyCloudServiceFollowsTheConfiguredBases()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        // Built just as the rig's constructor builds it, so the comparison holds only for services
        // that configureCloudServices really reached.
        const CloudBases expected = CloudBases::of(Env(BuildType::Production, rig.cloud.origin()));
        DioServices &services = rig.services;
        // The list is written by hand. A new cloud service has to be added here and to the count
        // below, or its bases stay unchecked.
        const QList<const CloudDioService *> cloudServices{&services.orviaAppUpdate,
            &services.orviaAuth, &services.orviaFriend, &services.orviaMember, &services.orviaEvent,
            &services.orviaRating, &services.ziruzIruzPlay, &services.orviaClassic,
            &services.orviaRecent, &services.orviaPlaylist, &services.orviaFavorite,
            &services.orviaLibraryFolder, &services.orviaShare, &services.dudovOrade,
            &services.orviaSocialFeed, &services.orviaMemberDevice, &services.vuruzIrido,
            &services.radio, &services.ziruzIruzMember};
        QCOMPARE(cloudServices.size(), 19);
        for (const CloudDioService *cloud : cloudServices)
            QCOMPARE(cloud->bases(), expected);
    }

    // The streamer learns the member's account on a connection of its own: no interceptor
    // (and so no log) sees it, and its length is the body's own.
    void accountWriteGoesOnItsOwnConnection()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        // Must come before the write: with logging off, the empty log at the end would prove
        // nothing.
        rig.networkLog.setEnabled(true);
        // setOrviaUserInfo returns no value, so done supplies one; run can then report success as
        // a filled optional.
        QVERIFY(run(done(rig.service<OrviaAuthDioService>().setOrviaUserInfo(
            rig.streamerAddress(), rig.token(), rig.member->email, u"Mina"_s))));
        QCOMPARE(rig.streamer.requestCount(), 1);
        const TestHttpRequest &request = rig.streamer.requests().first();
        QCOMPARE(request.path, u"/set_orvia_user_info"_s);
        const Json expected = Json{{"accesskey", toStd(rig.token())},
            {"email", toStd(rig.member->email)}, {"userName", "Mina"}};
        QCOMPARE(toJsonText(request.json().value_or(Json())), toJsonText(expected));
        QCOMPARE(request.header("Content-Length"), QByteArray::number(request.body.size()));
        QVERIFY(!request.hasHeader("Authorization"));
        // The rig adds this recorder to the shared client, so an empty list means that the write
        // did not pass through that client.
        QVERIFY(rig.sent->sent.isEmpty());
        QVERIFY(rig.networkLog.entries().isEmpty());
    }

    // The member's token is believed only from a streamer whose chain was verified.
    void streamerAccountTokenComesOnlyOverHttps()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        // Both streamers answer with this same account, so any difference in the results comes
        // from the connection.
        const Json account
            = Json{{"accesskey", "K1"}, {"email", "e@example.invalid"}, {"code", "200"}};
        rig.streamer.route("POST", u"/get_orvia_user_info"_s, TestHttpServer::json(200, account));
        TestHttpServer secure;
        // The rig's plain streamer already holds port 9283 on its own address, so the second one
        // needs another address to use the same port.
        const QHostAddress address = nextLoopbackAddress();
        // Issued by the rig's test CA, the one the client trusts, and for this very address, so
        // that the chain and the host both pass verification.
        const TestCertificate certificate = rig.ca.issue(address.toString(), {}, {address});
        secure.setTls(certificate.certificate, certificate.key, certificate.chain);
        QVERIFY(secure.listen(address, 9283));
        secure.route("POST", u"/get_orvia_user_info"_s, TestHttpServer::json(200, account));
        auto &auth = rig.service<OrviaAuthDioService>();

        const auto plain = run(auth.getOrviaUserInfo(rig.streamerAddress()));
        QVERIFY(plain && plain->data);
        // Only the access key is withheld over plain http. The e-mail still arrives, so the answer
        // as a whole is not rejected.
        QCOMPARE(plain->data->accessKey, std::nullopt);
        QCOMPARE(plain->data->email, std::optional(u"e@example.invalid"_s));
        const auto verified = run(auth.getOrviaUserInfo(secure.baseUrl()));
        QVERIFY(verified && verified->data);
        QCOMPARE(verified->data->accessKey, std::optional(u"K1"_s));
    }

    void accountWriteFailsToItsCaller()
    {
        CloudRig rig;
        QVERIFY(rig.started);
        // Replaces the rig's fallback, which answers 200 with an empty object and would let the
        // write succeed.
        rig.streamer.route("POST", u"/set_orvia_user_info"_s, TestHttpServer::closeConnection());
        std::exception_ptr error;
        // Both signs of failure are checked: run gives no value, and the exception it caught is
        // copied into error.
        QVERIFY(!run(done(rig.service<OrviaAuthDioService>().setOrviaUserInfo(
                         rig.streamerAddress(), rig.token(), rig.member->email, u"Mina"_s)),
            &error));
        QVERIFY(error);
    }
};

ORVIA_TEST(CloudWiringTest)

} // namespace orvia::test

#include "cloud_wiring_test.moc"
