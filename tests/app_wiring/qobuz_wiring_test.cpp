#include "app_error_key.h"
#include "data/stores/qobuz_user_store.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/content_repository.h"
#include "sources/qobuz/qobuz_login.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The Qobuz login and the Qobuz content source as the composition root builds them: the
// streamer's login read into the app by the start-up account sync, and the source that the
// cloud home hands its Qobuz items to.
class QobuzWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStreamersQobuzLoginIsReadAtStart()
    {
        FakeStreamer streamer;
        const QobuzUser held{.authToken = u"streamer-token"_s,
            .refreshToken = u"r-1"_s,
            .expiresIn = 3600,
            .userId = u"4711"_s,
            .email = u"mina@mail.invalid"_s};
        streamer.state().serviceSessions.insert(
            u"qobuz"_s, Json{{"QOBUZ_LoginUserItem", held.toLoginUserItem()}});
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();

        QVERIFY(rig.settleUntil([&] { return root.qobuzLogin().currentUser().has_value(); }));
        const QobuzUser user = root.qobuzLogin().currentUser().value_or(QobuzUser{});
        QCOMPARE(user.authToken, u"streamer-token"_s);
        QCOMPARE(user.userId, u"4711"_s);
        QCOMPARE(user.email, u"mina@mail.invalid"_s);
        QCOMPARE(user.expiresIn, qint64(3600));
        QCOMPARE(QobuzUserStore(root.preferences()).load(), std::optional(user));
    }

    void theCloudHomesQobuzItemsPlayThroughTheQobuzSource()
    {
        FakeStreamer streamer;
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        // Connected, and the start-up's own reads of the streamer's logins done.
        QVERIFY(rig.settleUntil(
            [&] { return root.connection().isConnected() && startUpSessionReadsDone(streamer); }));

        ContentRepository *qobuz = root.contentRepositoryFor(u" qobuz "_s);
        QVERIFY(qobuz);
        QCOMPARE(qobuz->providerId(), u"qobuz"_s);
        QVERIFY(qobuz->as<ItemsQueueable>());
        QVERIFY(qobuz->as<ProgressPlayable>());

        // The Qobuz source reads the streamer's Qobuz login back before it asks Qobuz; the
        // streamer holds none, so the play needs the login.
        ContentRepository *home = root.contentRepositoryFor(u"ORVIA_HOME"_s);
        QVERIFY(home);
        const qsizetype readsBefore = streamer.requestsTo(u"/qobuz_get_session_info"_s).size();
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"77"_s,
            .title = u"Album"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json{{"id", "77"}, {"source", "QOBUZ"}}};
        const auto outcome = streamer_test_support::run(home->play(album, QueuePlayMode::replace));
        QCOMPARE(appErrorKey(outcome.error), u"qobuz_login_required"_s);
        QCOMPARE(streamer.requestsTo(u"/qobuz_get_session_info"_s).size(), readsBefore + 1);
        QVERIFY(streamer.requestsTo(u"/qobuz_set_queue"_s).isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::QobuzWiringTest;
ORVIA_TEST(QobuzWiringTest)
#include "qobuz_wiring_test.moc"
