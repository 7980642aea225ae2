#include "core/env.h"
#include "data/stores/orvia_user_store.h"
#include "demo_data.h"
#include "demo_services.h"
#include "fakes/failing_reads.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "own_profile_folders.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace feed_failures_wiring_test_detail {

// The service origins of the environment lines the demo's services give the app.
ServiceOrigins originsOf(const QStringList &environment)
{
    ServiceOrigins origins;
    const QList<std::pair<QString, QString *>> names{{u"ORVIA_TIDAL_ORIGIN"_s, &origins.tidal},
        {u"ORVIA_QOBUZ_ORIGIN"_s, &origins.qobuz}, {u"ORVIA_BUGS_ORIGIN"_s, &origins.bugs},
        {u"ORVIA_APPLE_MUSIC_ORIGIN"_s, &origins.appleMusic},
        {u"ORVIA_KUGOU_ORIGIN"_s, &origins.kugou}, {u"ORVIA_REROVOVE_ORIGIN"_s, &origins.rerovove}};
    for (const QString &line : environment) {
        for (const auto &[name, origin] : names) {
            if (line.startsWith(name + u'='))
                *origin = line.mid(name.size() + 1);
        }
    }
    return origins;
}

// The running app over the fake cloud and the demo's streaming services, with the demo's
// rows, the cloud's member signed in and the streamer holding a login of every service. Every
// fake fails every request from the start, so no feed loads before its row opens it.
struct EveryFeedApp
{
    EveryFeedApp()
    {
        const std::optional<Json> data = demoData(QLatin1StringView("demo_services.json"));
        if (!data || !cloud.start() || !services.start(nextLoopbackAddress(), *data))
            return;
        member = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        // The member played an album lately: the cloud home's first row.
        cloud.recent(u"album"_s)
            .push_back(Json{{"recentId", 1},
                {"album", Json{{"id", 801}, {"title", "Harbour Lights"}, {"type", "MUSIC"}}}});
        cloud.host().answerJson("GET", u"/v1/member/external/token"_s, 200,
            Json{{"token", DemoServices::appleDeveloperToken().toStdString()}});
        env.emplace(BuildType::Production, cloud.origin(), originsOf(services.environment()));
        for (TestHttpServer *server : fakes()) {
            if (!failReads(*server, QString(), ReadFailure::serverError))
                return;
        }
        shown.emplace(
            u"feed_failures_"_s,
            [this](FakeStreamerState &state) {
                for (const auto &[key, login] : DemoServices::streamerLogins())
                    state.serviceSessions.insert(key, login);
                state.orviaUser = Json{{"accesskey", toStd(member->token)},
                    {"email", toStd(member->email)}, {"userName", toStd(member->name)}};
            },
            [this](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
                steps.bootstrap.env = &*env;
                steps.loadSecurityContext
                    = [roots = QList<QSslCertificate>{cloud.caCertificate(),
                           services.caCertificate(), streamer.caCertificate()},
                          root = streamer.caCertificate()] {
                          return member_cloud_rig::trustOf(roots, root);
                      };
                // The member signed in on this PC before the start.
                QCoro::waitFor(OrviaUserStore(*steps.bootstrap.preferences)
                                   .save(OrviaUser{.accessToken = member->token,
                                       .email = member->email,
                                       .userName = member->name,
                                       .orviaId = QString::number(member->id)}));
            });
        started = shown->started;
    }

    // The cloud's server, then each service's.
    QList<TestHttpServer *> fakes()
    {
        QList<TestHttpServer *> all{&cloud.server()};
        for (const auto &[name, server] : services.servers())
            all.append(server);
        return all;
    }
    TestHttpServer *fake(const QString &name)
    {
        if (name == u"cloud"_s)
            return &cloud.server();
        for (const auto &[own, server] : services.servers()) {
            if (name == QLatin1StringView(own))
                return server;
        }
        return nullptr;
    }

    // Settles the scene, the app's clock a little on each look (its retries' pauses), until
    // `done`.
    bool settled(const std::function<bool()> &done)
    {
        return shown->rig.settleUntil([&] {
            shown->rig.clock.advance(250);
            QmlScreenFixture::settle();
            return done();
        });
    }
    bool showsNamed(const QString &name) { return !shown->visibleNamed(name).isEmpty(); }

    TestCa ca;
    FakeCloud cloud{&ca};
    DemoServices services;
    const FakeCloud::Account *member = nullptr;
    std::optional<Env> env;
    std::optional<ShownApp> shown;
    bool started = false;
};

// One feed of the app: its route, the fakes it reads (every one fails until the Retry), the
// item it shows once loaded, and the item whose texts are read (none: the whole window; a
// screen whose other tabs are drawn beside the shown one names its tab).
struct Feed
{
    QString route;
    QStringList fakes;
    QString loaded = u"feedList"_s;
    QString tab = {};
};

} // namespace feed_failures_wiring_test_detail

using namespace feed_failures_wiring_test_detail;

} // namespace orvia::test

Q_DECLARE_METATYPE(orvia::test::Feed)

namespace orvia::test {

// Every home feed of the running app, its services failing every read: the feed shows the
// failure's words and a Retry (never the empty words), and a click on the Retry once the
// services answer again shows its rows. One app serves every row, in turn: each row opens a
// feed no earlier row loaded (the cloud home loads at the start) and fails the cloud again
// beside its service, since every service's feed also shows the cloud's rows.
class FeedFailuresWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The feeds' stored copies go with the table (m_folders): a feed shown from a copy an
        // earlier test of this program stored would not fail.
        m_app = std::make_unique<EveryFeedApp>();
        QVERIFY(m_app->started);
    }
    void cleanupTestCase() { m_app.reset(); }

    void aFailedFeedSaysSoAndItsRetryLoads_data()
    {
        QTest::addColumn<Feed>("feed");
        QTest::newRow("the cloud home") << Feed{.route = u"/home"_s, .fakes = {u"cloud"_s}};
        for (const char *service : {"tidal", "qobuz", "bugs", "kugou", "apple-music"}) {
            const QString name = QString::fromLatin1(service);
            QTest::newRow(service) << Feed{
                .route = u"/"_s + QString(name).replace(u'-', u'_'), .fakes = {u"cloud"_s, name}};
        }
        QTest::newRow("the internet radio") << Feed{.route = u"/vuruzirido"_s,
            .fakes = {u"cloud"_s},
            .loaded = u"vuruzIridoSectionList"_s,
            .tab = u"vuruzIridoHomeTab"_s};
    }
    void aFailedFeedSaysSoAndItsRetryLoads()
    {
        QFETCH(Feed, feed);
        EveryFeedApp &app = *m_app;
        ShownApp &shown = *app.shown;
        for (const QString &name : std::as_const(feed.fakes)) {
            QVERIFY(app.fake(name));
            QVERIFY(failReads(*app.fake(name), QString(), ReadFailure::serverError));
        }
        shown.router().go(feed.route);
        // The feed's own Retry, once the stack's transition is over: until then the page the
        // route replaced shows its own, and a click reaches neither.
        const auto read = [&]() -> QQuickItem * {
            return feed.tab.isEmpty() ? shown.screen->root.get()
                                      : shown.visibleNamed(feed.tab).value(0);
        };
        const auto retry
            = [&] { return QmlScreenFixture::findShownIn(read(), u"loadFailedRetry"_s); };
        const auto settled = [&](const std::function<bool()> &done) { return app.settled(done); };
        QVERIFY2(
            settled([&] { return retry() != nullptr; }), qPrintable(shown.router().location()));
        waitForStacksStill(retry(), settled);
        QVERIFY2(settled([&] { return retry() != nullptr; }),
            qPrintable(
                shown.router().location() + u": "_s + shown.screen->visibleTexts().join(u" | "_s)));
        const QStringList texts = QmlScreenFixture::visibleTextsIn(read());
        QVERIFY2(texts.contains(qtTrId("load_failed")), qPrintable(texts.join(u" | "_s)));
        QVERIFY2(!texts.contains(qtTrId("list_empty")), qPrintable(texts.join(u" | "_s)));
        QVERIFY(!QmlScreenFixture::findShownIn(read(), feed.loaded));
        shown.screen->grab(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));

        // A reload of the app's own (the streamer's account sync, say) may be failing again
        // just now: the Retry is clicked once it shows, right as the services heal.
        QVERIFY(app.settled([&] { return retry() != nullptr; }));
        const auto asked = [&] {
            QStringList counts;
            for (const QString &name : std::as_const(feed.fakes))
                counts.append(name + u' ' + QString::number(app.fake(name)->requests().size()));
            return counts.join(u", "_s);
        };
        const QString askedBefore = asked();
        for (const QString &name : std::as_const(feed.fakes))
            QVERIFY(healReads(*app.fake(name), ReadFailure::serverError));
        // Nothing lies over the Retry (Apple Music's playlist notice waits for a home that
        // loaded).
        QVERIFY(!app.showsNamed(u"playlistNotice"_s));
        shown.click(retry());
        QVERIFY2(app.settled([&] { return QmlScreenFixture::findShownIn(read(), feed.loaded); }),
            qPrintable(shown.screen->visibleTexts().join(u" | "_s) + u"; asked "_s + askedBefore
                + u", then "_s + asked()));
        QVERIFY(!retry());
    }

private:
    OwnProfileFolders m_folders;
    std::unique_ptr<EveryFeedApp> m_app;
};

} // namespace orvia::test

using orvia::test::FeedFailuresWiringTest;
ORVIA_TEST(FeedFailuresWiringTest)
#include "feed_failures_wiring_test.moc"
