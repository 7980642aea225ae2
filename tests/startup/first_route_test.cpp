/*
 * Checks which screen the app opens on, given whether the intro was seen and which streamer
 * address was saved. The table test asks resolveInitialLocation directly; the other runs the whole
 * start-up and reads the route its dependencies hold. An unseen intro comes before a saved
 * streamer, and a saved streamer before the search screen.
 */
#include "core/device_connection.h"
#include "core/intro_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class FirstRouteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRoute_data()
    {
        QTest::addColumn<bool>("introSeen");
        QTest::addColumn<QString>("savedIp");
        QTest::addColumn<QString>("route");

        QTest::addRow("intro not seen, streamer saved")
            << false << u"192.168.0.20"_s << u"/intro"_s;
        QTest::addRow("intro not seen, nothing saved") << false << u""_s << u"/intro"_s;
        QTest::addRow("saved streamer") << true << u"192.168.0.20"_s << u"/home"_s;
        // Blanks around an address do not matter, while an address of blanks alone, as in the next
        // row, counts as nothing saved.
        QTest::addRow("saved address with blanks around") << true << u" 10.0.0.7 "_s << u"/home"_s;
        QTest::addRow("saved address of blanks") << true << u"   "_s << u"/search"_s;
        QTest::addRow("nothing saved") << true << u""_s << u"/search"_s;
    }

    void firstRoute()
    {
        QFETCH(bool, introSeen);
        QFETCH(QString, savedIp);
        QFETCH(QString, route);
        TempPreferences prefs;
        if (introSeen)
            QVERIFY(QCoro::waitFor(prefs->setBool(u"intro.seen"_s, true)));
        DeviceConnection saved;
        // Without an address the connection stays as constructed, as when nothing was ever saved.
        if (!savedIp.isEmpty())
            saved.ip = savedIp;
        QCOMPARE(AppDependencies::resolveInitialLocation(IntroStore(*prefs), saved), route);
    }

    // The composition root decides from what was saved before anything is loaded.
    void bootstrapChoosesTheFirstRoute()
    {
        {
            StartupRig rig;
            AppStartUp &startUp = rig.run();
            QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
            QCOMPARE(startUp.dependencies()->initialLocation(), u"/intro"_s);
        }
        {
            StartupRig rig;
            // Stored before the run, since the route is chosen during the start-up. This block has
            // a rig of its own, apart from the first block's, where the intro was unseen.
            QVERIFY(QCoro::waitFor(rig.prefs->setBool(u"intro.seen"_s, true)));
            AppStartUp &startUp = rig.run();
            QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
            QCOMPARE(startUp.dependencies()->initialLocation(), u"/search"_s);
        }
    }
};

ORVIA_TEST(FirstRouteTest)

} // namespace orvia::test

#include "first_route_test.moc"
