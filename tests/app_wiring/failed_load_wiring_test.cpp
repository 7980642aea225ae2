#include "core/env.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace failed_load_wiring_test_detail {

// How the remote a pane loads from fails its load.
enum class Failure {
    ServerError, // it answers 500
    NoConnection, // it cannot be reached: the cloud refuses the connection, the streamer cuts it
};

// Which remote a pane's load goes to.
enum class Remote { Streamer, Cloud };

// One pane that loads from a device or a service: where it is opened, the request its load
// makes, what it seeds first, and the item it shows once loaded.
struct Pane
{
    QString route;
    QString screen; // the pane's object name
    Remote remote = Remote::Streamer;
    QString path; // the load's request
    QString loaded; // an item shown only with the loaded content
    std::function<void(FakeCloud &)> seed = {};
    std::function<void(FakeStreamer &)> seedStreamer = {};
};

} // namespace failed_load_wiring_test_detail

using namespace failed_load_wiring_test_detail;

} // namespace orvia::test

Q_DECLARE_METATYPE(orvia::test::Failure)
Q_DECLARE_METATYPE(orvia::test::Pane)

namespace orvia::test {

// A failed load says why and offers a retry, in every pane that loads from a device or a
// service: each pane is opened in the running app while its remote answers 500 or cannot be
// reached; the pane shows the failure's words and a Retry (never "The list is empty." or a
// default value), and the Retry, clicked once the remote answers again, shows the content.
class FailedLoadWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFailedLoadSaysSoAndItsRetryLoads_data()
    {
        QTest::addColumn<Pane>("pane");
        QTest::addColumn<Failure>("failure");
        const QList<std::pair<QString, Pane>> panes{
            {u"video settings"_s,
                Pane{.route = u"/setting/video"_s,
                    .screen = u"videoSettingScreen"_s,
                    .remote = Remote::Streamer,
                    .path = u"/get_video_setting_value"_s,
                    .loaded = u"vlcRow"_s,
                    .seedStreamer =
                        [](FakeStreamer &streamer) {
                            streamer.route(streamer_port::Control, "POST",
                                u"/get_video_setting_value"_s,
                                TestHttpServer::json(200,
                                    Json{{"isVLC", true}, {"isInstallVlc", true},
                                        {"curDisplaySize", 0}}));
                        }}},
            {u"events"_s,
                Pane{.route = u"/setting/event"_s,
                    .screen = u"eventListScreen"_s,
                    .remote = Remote::Cloud,
                    .path = u"/v1/event"_s,
                    .loaded = u"eventBanner"_s,
                    .seed =
                        [](FakeCloud &cloud) {
                            cloud.events() = Json::array({Json{{"eventKey", "WINTER"},
                                {"contentAlias", "Winter listening"}, {"eventUrl", ""},
                                {"listFile", toStd(cloud.origin() + u"/images/winter.png"_s)},
                                {"detailFile", Json::array()}}});
                        }}},
            {u"radio countries"_s,
                Pane{.route = u"/radio"_s,
                    .screen = u"RadioScreen"_s,
                    .remote = Remote::Cloud,
                    .path = u"/v2/rest/orvia/IF_VURUZIRIDO_002"_s,
                    .loaded = u"radioCardGrid"_s}},
            {u"internet radio home"_s,
                Pane{.route = u"/vuruzirido"_s,
                    .screen = u"VuruzIridoScreen"_s,
                    .remote = Remote::Cloud,
                    .path = u"/radio/v2/popular"_s,
                    .loaded = u"vuruzIridoSectionList"_s}},
            {u"app store"_s,
                Pane{.route = u"/dudovorade"_s,
                    .screen = u"dudovOradeScreen"_s,
                    .remote = Remote::Cloud,
                    .path = u"/v2/store/apps/ota-match"_s,
                    .loaded = u"dudovOradeName"_s}},
        };
        for (const auto &[name, pane] : panes) {
            QTest::addRow("%s, 500", qPrintable(name)) << pane << Failure::ServerError;
            QTest::addRow("%s, no connection", qPrintable(name)) << pane << Failure::NoConnection;
        }
    }

    void aFailedLoadSaysSoAndItsRetryLoads()
    {
        QFETCH(Pane, pane);
        QFETCH(Failure, failure);
        TestCa ca;
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        if (pane.seed)
            pane.seed(cloud);
        const Env env(BuildType::Production, cloud.origin());
        ShownApp shown(
            u"failed_load_"_s + pane.screen + u'_', {}, member_cloud_rig::overCloud(cloud, env));
        QVERIFY(shown.started);
        if (pane.seedStreamer)
            pane.seedStreamer(shown.streamer);

        TestHttpServer &server = pane.remote == Remote::Cloud
            ? cloud.server()
            : shown.streamer.server(streamer_port::Control);
        if (failure == Failure::ServerError)
            server.failRequests(pane.path, TestHttpServer::reply(500, "{}", "application/json"));
        else if (pane.remote == Remote::Cloud)
            QVERIFY(server.setRefusing(true));
        else
            server.failRequests(pane.path, TestHttpServer::closeConnection());

        shown.router().go(pane.route);
        const auto shownNamed = [&](const QString &name) {
            QmlScreenFixture::settle();
            return !shown.visibleNamed(name).isEmpty();
        };
        QVERIFY2(shown.rig.settleUntil([&] { return shownNamed(pane.screen); }),
            qPrintable(shown.router().location()));
        // A connection that cannot be made is tried again after pauses on the app's clock.
        QVERIFY(shown.rig.settleUntil([&] {
            shown.rig.clock.advance(500);
            return shownNamed(u"loadFailedRetry"_s);
        }));
        const QStringList texts = shown.screen->visibleTexts();
        QVERIFY2(texts.contains(qtTrId("load_failed")), qPrintable(texts.join(u" | "_s)));
        QVERIFY(!texts.contains(qtTrId("list_empty")));
        QVERIFY(shown.visibleNamed(pane.loaded).isEmpty());
        shown.screen->grab(failure == Failure::ServerError ? u"500"_s : u"no_connection"_s);

        const auto asked = [&] {
            int count = 0;
            for (const TestHttpRequest &request : server.requests())
                count += request.path == pane.path ? 1 : 0;
            return count;
        };
        const int askedBefore = asked();
        server.clearFailures();
        QVERIFY(server.setRefusing(false));
        shown.click(shown.visibleNamed(u"loadFailedRetry"_s).first());
        QVERIFY2(shown.rig.settleUntil([&] { return shownNamed(pane.loaded); }),
            qPrintable(shown.screen->visibleTexts().join(u" | "_s) + u" asked "_s
                + QString::number(asked()) + u" then "_s + QString::number(askedBefore)));
        QVERIFY(shown.visibleNamed(u"loadFailedRetry"_s).isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::FailedLoadWiringTest;
ORVIA_TEST(FailedLoadWiringTest)
#include "failed_load_wiring_test.moc"
