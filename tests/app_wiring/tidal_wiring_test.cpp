#include "data/stores/tidal_user_store.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "sources/tidal/tidal_login.h"
#include "sources/tidal/tidal_source.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Tidal as the composition root builds it: its content source found by both Tidal tags, and
// the streamer's Tidal login read into the app by the start-up account sync.
class TidalWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStreamersTidalLoginIsReadAtStart()
    {
        FakeStreamer streamer;
        // A whole record: nothing needs completing from Tidal itself.
        streamer.state().serviceSessions.insert(u"tidalPlay"_s,
            Json{{"sessionId", "s-1"}, {"userId", 4711}, {"refresh_token", "r-1"},
                {"country_code", "SE"}, {"user_id_name", "mina"},
                {"authorization_token", "streamer-token"}, {"soundQuality", 2},
                {"highestSoundQuality", 2}});
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();

        TidalSource &tidal = root.tidalSource();
        QCOMPARE(root.contentRepositoryFor(u"tidal"_s), static_cast<ContentRepository *>(&tidal));
        QCOMPARE(root.contentRepositoryFor(u" TIDAL_VIDEO "_s),
            static_cast<ContentRepository *>(&tidal));

        QVERIFY(rig.settleUntil([&] { return root.tidalLogin().currentUser().has_value(); }));
        const TidalUser user = root.tidalLogin().currentUser().value_or(TidalUser{});
        QCOMPARE(user.authToken, u"streamer-token"_s);
        QCOMPARE(user.userId, qint64(4711));
        QCOMPARE(user.countryCode, u"SE"_s);
        QCOMPARE(TidalUserStore(root.preferences()).load(), std::optional(user));
        QVERIFY(!streamer.requestsTo(u"/tidalPlay_get_session_info"_s).isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::TidalWiringTest;
ORVIA_TEST(TidalWiringTest)
#include "tidal_wiring_test.moc"
