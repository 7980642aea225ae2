/*
 * Starts the app's dependencies against a fake streamer that already holds a Kugou session, then
 * checks that the login reaches both the app's memory and its preferences, and that the content
 * source is found by its id. The session is put into the fake before the start-up steps run, so
 * that it is there to be read.
 */
#include "data/stores/kugou_user_store.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_source.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Kugou as the composition root builds it: the streamer's login read into the app by the
// start-up account sync, and the content source answering for "KUGOU".
class KugouWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStreamersKugouLoginIsReadAtStart()
    {
        FakeStreamer streamer;
        streamer.state().serviceSessions.insert(u"kugou"_s,
            Json{{"KUGOU_LoginUserItem",
                Json{{"userId", "7001"}, {"token", "streamer-token"}, {"expire", 1800}}}});
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();

        // The login may arrive after the start-up run has returned, so the test polls for it.
        QVERIFY(rig.settleUntil([&] { return root.kugouLogin().currentUser().has_value(); }));
        const KugouUser user = root.kugouLogin().currentUser().value_or(KugouUser{});
        QCOMPARE(user.token, u"streamer-token"_s);
        QCOMPARE(user.userId, u"7001"_s);
        QCOMPARE(user.expire, qint64(1800));
        // A new store over the same preferences gives back the same user, so the login was saved
        // and not just held in memory.
        QCOMPARE(KugouUserStore(root.preferences()).load(), std::optional(user));

        ContentRepository *source = root.contentRepositoryFor(u"kugou"_s);
        QVERIFY(source);
        // Compares addresses: the lookup has to give the root's own source, not a second instance.
        QCOMPARE(source, static_cast<ContentRepository *>(&root.kugouSource()));
        QCOMPARE(source->providerId(), u"kugou"_s);
        QVERIFY(source->as<ItemsQueueable>());
    }
};

} // namespace orvia::test

using orvia::test::KugouWiringTest;
ORVIA_TEST(KugouWiringTest)
#include "kugou_wiring_test.moc"
