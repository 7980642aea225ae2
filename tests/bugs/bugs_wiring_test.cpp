#include "data/stores/bugs_user_store.h"
#include "fakes/fake_streamer.h"
#include "interceptors/bugs/bugs_content_interceptor.h"
#include "interceptors/bugs/bugs_interceptor.h"
#include "orvia_one/app/app_dependencies.h"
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
        const BugsUser held{.accessToken = u"streamer-token"_s,
            .refreshToken = u"r-1"_s,
            .expiresIn = 3600,
            .tokenType = u"bearer"_s,
            .scope = u"s"_s,
            .nickname = u"Mina"_s,
            .productName = u"Premium"_s,
            .productDisplayEndDt = u"2027.01.31"_s,
            .streamingYn = true,
            .flacPremiumYn = false,
            .adultYn = true};
        streamer.state().serviceSessions.insert(u"bugs"_s, held.toSessionItem());
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();

        QVERIFY(rig.settleUntil([&] { return root.bugsInterceptor().currentUser().has_value(); }));
        QCOMPARE(root.bugsInterceptor().currentUser(), std::optional(held));
        QCOMPARE(BugsUserStore(root.preferences()).load(), std::optional(held));

        // Every Bugs tag plays through the one Bugs source, which the cloud home's Bugs items
        // use as well.
        for (const QString &tag : {u"BUGS"_s, u"bugs_video"_s, u"BUGS_MV"_s}) {
            ContentRepository *source = root.contentRepositoryFor(tag);
            QCOMPARE(source, static_cast<ContentRepository *>(&root.bugsContentInterceptor()));
            QCOMPARE(source->providerId(), u"bugs"_s);
            QVERIFY(source->as<ItemsQueueable>() && source->as<ProgressPlayable>());
        }
        QCOMPARE(root.bugsContentInterceptor().token(), u"streamer-token"_s);
    }
};

} // namespace orvia::test

using orvia::test::BugsWiringTest;
ORVIA_TEST(BugsWiringTest)
#include "bugs_wiring_test.moc"
