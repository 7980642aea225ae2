#include "bugs/bugs_test_support.h"
#include "data/stores/bugs_user_store.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "sources/bugs/bugs_login.h"
#include "sources/bugs/bugs_source.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The Bugs login and source as the composition root builds them: the streamer's login read
// into the app by the start-up account sync, and the source every Bugs item is played by.
class BugsWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStreamersBugsLoginIsReadAtStart()
    {
        FakeStreamer streamer;
        const BugsUser held = bugs_test_support::storedUser();
        streamer.state().serviceSessions.insert(u"bugs"_s, held.toSessionItem());
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();

        QVERIFY(rig.settleUntil([&] { return root.bugsLogin().currentUser().has_value(); }));
        QCOMPARE(root.bugsLogin().currentUser(), std::optional(held));
        QCOMPARE(BugsUserStore(root.preferences()).load(), std::optional(held));

        // Every Bugs tag plays through the one Bugs source, which the cloud home's Bugs items
        // use as well.
        for (const QString &tag : {u"BUGS"_s, u"bugs_video"_s, u"BUGS_MV"_s}) {
            ContentRepository *source = root.contentRepositoryFor(tag);
            QCOMPARE(source, static_cast<ContentRepository *>(&root.bugsSource()));
            QCOMPARE(source->providerId(), u"bugs"_s);
            QVERIFY(source->as<ItemsQueueable>() && source->as<ProgressPlayable>());
        }
        QCOMPARE(root.bugsSource().token(), held.accessToken);
    }
};

} // namespace orvia::test

using orvia::test::BugsWiringTest;
ORVIA_TEST(BugsWiringTest)
#include "bugs_wiring_test.moc"
