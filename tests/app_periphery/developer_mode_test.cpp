#include "core/orvia_preferences.h"
#include "failure_of.h"
#include "fake_clock.h"
#include "orvia_one/app_state/developer/developer_mode_controller.h"
#include "orvia_one/app_state/developer/developer_mode_tap_target.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace developer_mode_detail {

// Made up for the tests; the build's own digest comes from its configuration.
const QByteArray Salt = "test-salt"_ba;
const QString Password = u"abcdef12!?"_s;

struct DeveloperRig
{
    FakeClock clock;
    TempPreferences prefs;
    NetworkLog log;
    DeveloperModeController controller{*prefs, log, DeveloperPassword::make(Salt, Password)};
    QStringList toasts;
    DeveloperModeTapTarget target{{.controller = controller,
        .clock = clock,
        .toast = [this](const QString &key) { toasts.append(key); }}};

    void tap(int times, qint64 gapMs = 100)
    {
        for (int i = 0; i < times; ++i) {
            if (i > 0)
                clock.advance(gapMs);
            target.blocToTap();
            clock.settle();
        }
    }
};

} // namespace developer_mode_detail

using namespace developer_mode_detail;

class DeveloperModeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tenQuickTapsOpenThePasswordDialog_data()
    {
        QTest::addColumn<QList<qint64>>("gaps"); // before each tap after the first
        QTest::addColumn<bool>("opens");

        const QList<qint64> nineQuick(8, 100);
        QTest::addRow("ten quick taps") << (nineQuick + QList<qint64>{100}) << true;
        QTest::addRow("nine taps") << nineQuick << false;
        QTest::addRow("a gap of exactly two seconds keeps the run")
            << (QList<qint64>(4, 100) + QList<qint64>{2'000} + QList<qint64>(4, 100)) << true;
        QTest::addRow("a longer gap starts a new run")
            << (QList<qint64>(4, 100) + QList<qint64>{2'001} + QList<qint64>(4, 100)) << false;
        QTest::addRow("nine, a pause, nine more")
            << (nineQuick + QList<qint64>{2'500} + nineQuick) << false;
        QTest::addRow("nine, a pause, ten more")
            << (nineQuick + QList<qint64>{2'500} + nineQuick + QList<qint64>{100}) << true;
    }

    void tenQuickTapsOpenThePasswordDialog()
    {
        QFETCH(QList<qint64>, gaps);
        QFETCH(bool, opens);
        DeveloperRig rig;
        rig.target.blocToTap();
        for (const qint64 gap : gaps) {
            rig.clock.advance(gap);
            rig.target.blocToTap();
        }
        rig.clock.settle();
        QCOMPARE(rig.target.prompt()->isOpen(), opens);
        QCOMPARE(rig.target.isDialogOpen(), opens);
        if (opens)
            QCOMPARE(rig.target.counter().count(), 0);
        rig.target.prompt()->blocToCancel();
        rig.clock.settle();
    }

    void theRightPasswordUnlocksAndIsRemembered()
    {
        DeveloperRig rig;
        QSignalSpy changes(&rig.controller, &DeveloperModeController::changed);
        rig.tap(10);
        QVERIFY(rig.target.prompt()->isOpen());

        QCOMPARE(rig.target.prompt()->blocToConfirm(u"abcdef12!? "_s), u"incorrect_password"_s);
        QCOMPARE(rig.target.prompt()->blocToConfirm(u"ABCDEF12!?"_s), u"incorrect_password"_s);
        QVERIFY(rig.target.prompt()->isOpen());
        QVERIFY(!rig.controller.isUnlocked());

        QCOMPARE(rig.target.prompt()->blocToConfirm(Password), QString());
        rig.clock.settle();
        QVERIFY(!rig.target.prompt()->isOpen());
        QVERIFY(!rig.target.isDialogOpen());
        QVERIFY(rig.controller.isUnlocked());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(rig.toasts, QStringList{u"developer_mode_activated"_s});
        QVERIFY(rig.prefs.flush());
        rig.prefs.restart();
        QVERIFY(rig.prefs->getBool(PreferenceKeys::SettingsDeveloperModeUnlocked));
        // Unlocking leaves the log as it was.
        QVERIFY(!rig.log.isEnabled());

        // Once unlocked, taps do nothing.
        rig.tap(10);
        QVERIFY(!rig.target.prompt()->isOpen());
    }

    void cancelLeavesEverythingLocked()
    {
        DeveloperRig rig;
        rig.tap(10);
        rig.target.prompt()->blocToCancel();
        rig.clock.settle();
        QVERIFY(!rig.controller.isUnlocked());
        QVERIFY(!rig.target.isDialogOpen());
        QCOMPARE(rig.target.counter().count(), 0);
        QVERIFY(rig.toasts.isEmpty());
        QVERIFY(!rig.prefs->containsKey(PreferenceKeys::SettingsDeveloperModeUnlocked));
        // The gesture works again.
        rig.tap(10);
        QVERIFY(rig.target.prompt()->isOpen());
        rig.target.prompt()->blocToCancel();
        rig.clock.settle();
    }

    void aDialogThatGoesAwayFailsItsWaiter()
    {
        DeveloperRig rig;
        auto prompt = std::make_unique<DeveloperModePasswordPrompt>(rig.controller);
        QCoro::Task<bool> asked = prompt->ask();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)prompt->ask());
        prompt.reset();
        QVERIFY(
            !QCoro::waitFor(failureTextOf<AbandonedCompleterError>(std::move(asked))).isEmpty());
    }

    void loadReadsTheStoredSettings_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<NetworkLogDetailMode>("mode");

        QTest::addRow("basic") << qint64(1) << NetworkLogDetailMode::Basic;
        QTest::addRow("full") << qint64(4) << NetworkLogDetailMode::Full;
        QTest::addRow("response body") << qint64(3) << NetworkLogDetailMode::ResponseBody;
        QTest::addRow("zero") << qint64(0) << NetworkLogDetailMode::Basic;
        QTest::addRow("seven") << qint64(7) << NetworkLogDetailMode::Basic;
    }

    void loadReadsTheStoredSettings()
    {
        QFETCH(qint64, stored);
        QFETCH(NetworkLogDetailMode, mode);
        DeveloperRig rig;
        QCoro::waitFor(rig.prefs->setInt(PreferenceKeys::SettingsNetworkLogDetailMode, stored));
        QCoro::waitFor(rig.prefs->setBool(PreferenceKeys::SettingsNetworkLogEnabled, true));
        QCoro::waitFor(rig.prefs->setBool(PreferenceKeys::SettingsDeveloperModeUnlocked, true));
        QSignalSpy changes(&rig.controller, &DeveloperModeController::changed);
        QCoro::waitFor(rig.controller.load());
        QCOMPARE(rig.controller.logDetailMode(), mode);
        QCOMPARE(rig.log.detailMode(), mode);
        QVERIFY(rig.controller.isLogEnabled());
        QVERIFY(rig.log.isEnabled());
        QVERIFY(rig.controller.isUnlocked());
        QCOMPARE(changes.count(), 0);
    }

    void lockSwitchesRecordingOff()
    {
        DeveloperRig rig;
        QCoro::waitFor(rig.controller.unlock());
        QCoro::waitFor(rig.controller.setLogEnabled(true));
        QCoro::waitFor(rig.controller.setLogDetailMode(NetworkLogDetailMode::Full));
        QVERIFY(rig.log.isEnabled());
        QCOMPARE(rig.prefs->getInt(PreferenceKeys::SettingsNetworkLogDetailMode), 4);

        QSignalSpy changes(&rig.controller, &DeveloperModeController::changed);
        QCoro::waitFor(rig.controller.lock());
        QCOMPARE(changes.count(), 1);
        QVERIFY(!rig.controller.isUnlocked());
        QVERIFY(!rig.controller.isLogEnabled());
        QVERIFY(!rig.log.isEnabled());
        QVERIFY(rig.prefs.flush());
        rig.prefs.restart();
        QVERIFY(!rig.prefs->getBool(PreferenceKeys::SettingsNetworkLogEnabled, true));
        QVERIFY(!rig.prefs->getBool(PreferenceKeys::SettingsDeveloperModeUnlocked, true));
    }

    // No password is compiled into this build: without a configured digest nothing unlocks.
    void anUnconfiguredBuildAcceptsNoPassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QString();
        QTest::addRow("the test password") << Password;
    }

    void anUnconfiguredBuildAcceptsNoPassword()
    {
        QFETCH(QString, text);
        const DeveloperPassword unconfigured;
        QVERIFY(!unconfigured.isConfigured());
        QVERIFY(!unconfigured.accepts(text));
        QVERIFY(DeveloperPassword::make(Salt, Password).accepts(Password));
        QVERIFY(!DeveloperPassword::make("other"_ba, Password).accepts(u"abcdef12!"_s));
    }
};

ORVIA_TEST(DeveloperModeTest)

} // namespace orvia::test

#include "developer_mode_test.moc"
