#include "core/search_history_store.h"
#include "orvia_one/app_state/developer/developer_mode_tap_target.h"
#include "orvia_one/features/settings/bloc/app_info_view.h"
#include "orvia_one/features/settings/bloc/search_history_option_bloc.h"
#include "settings_rig.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using settings_rig::SettingsRig;

// The app information pane with its developer options, the licences page, and the search
// history pane.
class AppInfoTest : public QObject
{
    Q_OBJECT

    static AppInfoView *infoOf(QQuickItem *page)
    {
        return page ? page->property("view").value<AppInfoView *>() : nullptr;
    }

private Q_SLOTS:
    void theVersionsShowADashWithoutAStreamer()
    {
        SettingsRig rig;
        AppInfoView *view = infoOf(rig.open(u"AppInfoScreen"_s));
        QVERIFY2(view, qPrintable(rig.fixture.errors));
        QCOMPARE(view->appVersion(), u"1.2.3"_s);
        QCOMPARE(view->deviceVersion(), u"-"_s);
        QVERIFY(!rig.shown(u"developerOptions"_s));
        // The licences row is an arrow row.
        QVERIFY(rig.shown(u"openSourceRow"_s)->property("trailingPart").toInt() == 2);

        SettingsRig connected;
        connected.connection = DeviceConnection{.ip = u"127.0.0.42"_s, .version = u" 4.1.20 "_s};
        AppInfoView *withStreamer = infoOf(connected.open(u"AppInfoScreen"_s));
        QCOMPARE(withStreamer->deviceVersion(), u"4.1.20"_s);
    }

    // Ten quick taps and the password show the developer options; locking hides them and
    // stops the network log.
    void tenTapsAndThePasswordUnlockAndLockingStopsTheLog()
    {
        SettingsRig rig;
        AppInfoView *view = infoOf(rig.open(u"AppInfoScreen"_s));
        QVERIFY(view && view->tapTarget());
        for (int tap = 0; tap < 10; ++tap) {
            rig.click(rig.shown(u"appVersionRow"_s));
            rig.clock.advance(500);
        }
        QVERIFY(view->tapTarget()->prompt()->isOpen());
        QVERIFY(rig.inWindow(u"developerPasswordField"_s));
        view->confirmPassword(u"wrong"_s);
        QCOMPARE(rig.toast(), u"incorrect_password"_s);
        QVERIFY(view->tapTarget()->prompt()->isOpen());
        view->confirmPassword(u"open sesame"_s);
        QVERIFY(waitForFake([&] { return view->isDeveloperUnlocked(); }));
        rig.settle();
        QVERIFY(rig.shown(u"developerOptions"_s));
        QCOMPARE(rig.toast(), u"developer_mode_activated"_s);
        rig.grab(u"app_info_developer"_s);

        QCoro::waitFor(rig.developerMode.setLogEnabled(true));
        QVERIFY(rig.networkLog.isEnabled());
        rig.click(rig.shown(u"developerModeOffRow"_s));
        QVERIFY(waitForFake([&] { return !view->isDeveloperUnlocked(); }));
        rig.settle();
        QVERIFY(!rig.developerMode.isLogEnabled());
        QVERIFY(!rig.networkLog.isEnabled());
        QVERIFY(!rig.shown(u"developerOptions"_s));
        QCOMPARE(rig.toast(), u"developer_mode_deactivated"_s);
    }

    void theLicencesListEveryShippedLibrary()
    {
        const OpenSourceLicenceModel licences(
            QString::fromLatin1(OpenSourceLicenceModel::ResourcePath));
        const QStringList names = licences.names();
        for (const QString &library :
            {u"Qt 6"_s, u"QCoro"_s, u"OpenSSL"_s, u"zlib"_s, u"QtKeychain"_s, u"Pretendard"_s}) {
            QVERIFY2(names.contains(library), qPrintable(library));
        }
        QVERIFY(names.size() >= 8);
        for (int row = 0; row < licences.rowCount(); ++row)
            QVERIFY(!licences.data(licences.index(row), OpenSourceLicenceModel::TextRole)
                         .toString()
                         .isEmpty());
        SettingsRig rig;
        auto *model = new OpenSourceLicenceModel(
            QString::fromLatin1(OpenSourceLicenceModel::ResourcePath), &rig.dialogs);
        QVERIFY(rig.openFile(QUrl(QString::fromLatin1(SettingsScreens::LicencePageFile)),
            {{u"licences"_s, QVariant::fromValue<QObject *>(model)},
                {u"appVersion"_s, u"1.2.3"_s}}));
        QVERIFY(!rig.all(u"licenceName"_s).isEmpty());
        rig.grab(u"licences"_s);
    }

    void toggleTwiceRestoresRecordingAndKeepsTheQueries()
    {
        SettingsRig rig;
        const SearchHistoryStore store(rig.preferences.prefs());
        QCoro::waitFor(store.add(u"miles davis"_s));
        QQuickItem *page = rig.open(u"SearchHistoryOptionScreen"_s);
        auto *view = page->property("view").value<SearchHistoryOptionView *>();
        QVERIFY(view);
        QVERIFY(view->historyEnabled());
        rig.grab(u"search_history"_s);
        rig.click(rig.shown(u"historyNotUseRow"_s));
        QVERIFY(waitForFake([&] { return !view->historyEnabled(); }));
        QVERIFY(!store.isEnabled());
        QVERIFY(waitForFake([&] { return rig.toast() == u"stop_search_history"_s; }));
        rig.click(rig.shown(u"historyNotUseRow"_s));
        QVERIFY(waitForFake([&] { return view->historyEnabled(); }));
        QVERIFY(store.isEnabled());
        QVERIFY(waitForFake([&] { return rig.toast() == u"start_search_history"_s; }));
        QCOMPARE(store.load(), QStringList({u"miles davis"_s}));
    }

    void clearingAnEmptyHistoryStillConfirms()
    {
        SettingsRig rig;
        const SearchHistoryStore store(rig.preferences.prefs());
        QQuickItem *page = rig.open(u"SearchHistoryOptionScreen"_s);
        QVERIFY(page);
        rig.click(rig.shown(u"historyDeleteRow"_s));
        QCOMPARE(rig.dialogs.openCount(), 1);
        rig.dialogs.topDialog()->confirm();
        QVERIFY(waitForFake([&] { return rig.toast() == u"search_history_delete_toast"_s; }));
        QVERIFY(store.load().isEmpty());
        // A cancelled confirmation deletes nothing.
        QCoro::waitFor(store.add(u"kind of blue"_s));
        rig.clock.advance(5000);
        rig.settle();
        QCOMPARE(rig.toast(), QString());
        rig.click(rig.shown(u"historyDeleteRow"_s));
        rig.dialogs.topDialog()->cancel();
        rig.settle();
        QCOMPARE(store.load(), QStringList({u"kind of blue"_s}));
    }
};

} // namespace orvia::test

using orvia::test::AppInfoTest;
ORVIA_TEST(AppInfoTest)
#include "app_info_test.moc"
