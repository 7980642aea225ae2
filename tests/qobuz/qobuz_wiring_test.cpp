#include "data/stores/qobuz_user_store.h"
#include "fakes/fake_streamer.h"
#include "interceptors/qobuz/qobuz_interceptor.h"
#include "orvia_one/app/app_dependencies.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The Qobuz login as the composition root builds it: the streamer's login read into the app by
// the start-up account sync.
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

        QVERIFY(rig.settleUntil([&] { return root.qobuzInterceptor().currentUser().has_value(); }));
        const QobuzUser user = root.qobuzInterceptor().currentUser().value_or(QobuzUser{});
        QCOMPARE(user.authToken, u"streamer-token"_s);
        QCOMPARE(user.userId, u"4711"_s);
        QCOMPARE(user.email, u"mina@mail.invalid"_s);
        QCOMPARE(user.expiresIn, qint64(3600));
        QCOMPARE(QobuzUserStore(root.preferences()).load(), std::optional(user));
    }
};

} // namespace orvia::test

using orvia::test::QobuzWiringTest;
ORVIA_TEST(QobuzWiringTest)
#include "qobuz_wiring_test.moc"
