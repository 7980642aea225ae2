/*
 * Drives the settings tab through SettingsRig and checks which section is selected and which pane
 * is loaded for it. Changes come in by a sidebar click, a call on the PcSettingsScreen controller,
 * the shared nav, the device session or a published event. The rig is settled after a change
 * before the result is read; rig.click does this itself, the other ways need an explicit settle.
 * The last test builds the controller on its own, without a page.
 */
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/settings/bloc/pc_settings_screen.h"
#include "orvia_one/router/shell_branches.h"
#include "settings_rig.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using settings_rig::SettingsRig;

// The settings tab: the sidebar, the pane of the selected section as the router's page for
// its route, open requests from elsewhere, a change of streamer and the tab refresh.
class SettingsScreenTest : public QObject
{
    Q_OBJECT

    // A stand-in for the page another feature registers for a section's route.
    static QHash<QString, UrlRouter::ScreenPage> standInPages(const QTemporaryDir &dir)
    {
        const QString file = dir.filePath(u"StandInPane.qml"_s);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        // The marker is required and comes from the page's registered properties. The others are
        // declared so that values passed along with the page can be set and read back.
        out.write("import QtQuick\nRectangle {\n    required property string marker\n"
                  "    property string screen\n    property string route\n"
                  "    property string location\n    property string parametersText\n"
                  "    property int pageKey\n    objectName: \"standInPane\"\n"
                  "    color: \"darkslategray\"\n}\n");
        out.close();
        // The rig inserts this map over the pages of the settings screens, so an entry here wins
        // for its screen name. The file is read when the pane loads, so the temporary directory
        // must outlive the rig; the tests declare it first for that.
        return {{u"SettingsMediaLibraryScreen"_s,
            {QUrl::fromLocalFile(file).toString(), {{u"marker"_s, u"media library"_s}}}}};
    }

    // Gives null for a null page, and also when the property holds no PcSettingsScreen.
    static PcSettingsScreen *controllerOf(QQuickItem *page)
    {
        return page ? page->property("controller").value<PcSettingsScreen *>() : nullptr;
    }

    // Reads the item currently held by the visible pane loader, or null if there is none. Call it
    // again after a change of section, since the loader may then hold another item.
    static QQuickItem *paneOf(SettingsRig &rig)
    {
        QQuickItem *loader = rig.shown(u"settingsPane"_s);
        return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
    }

private Q_SLOTS:
    void theTabOpensAtMyDevicesAndATapSelects()
    {
        QTemporaryDir dir;
        SettingsRig rig(standInPages(dir));
        QQuickItem *page = rig.open(u"SettingsScreen"_s);
        QVERIFY2(page, qPrintable(rig.fixture.errors));
        PcSettingsScreen *screen = controllerOf(page);
        QVERIFY(screen);
        QCOMPARE(rig.all(u"settingsSidebarEntry"_s).size(), 14);
        QCOMPARE(screen->selected(), PcSettingsSection::Mydevice);
        // The streamer's own devices pane is not built yet: the router's placeholder stands in.
        QQuickItem *pane = paneOf(rig);
        QVERIFY(pane);
        QCOMPARE(pane->property("screen").toString(), u"MyDeviceScreen"_s);
        QCOMPARE(pane->property("location").toString(), u"/setting/mydevice"_s);
        rig.grab(u"tab_mydevice"_s);

        // The entry is picked by the section's index, so this relies on the sidebar entries being
        // found in section order.
        rig.click(rig.all(u"settingsSidebarEntry"_s).at(indexOf(PcSettingsSection::AppSetting)));
        QCOMPARE(screen->selected(), PcSettingsSection::AppSetting);
        // The screen and the shared nav must agree after a tap, as other code may read the
        // selection from the nav.
        QCOMPARE(rig.nav.selected(), PcSettingsSection::AppSetting);
        QCOMPARE(paneOf(rig)->objectName(), u"appSettingScreen"_s);
        // A pane in the tab draws its title, not a page's app bar.
        QVERIFY(rig.shown(u"settingsSectionTitle"_s));
        QVERIFY(!rig.shown(u"settingsAppBar"_s));
        rig.grab(u"tab_app_setting"_s);

        for (const PcSettingsSection section :
            {PcSettingsSection::SearchHistory, PcSettingsSection::AppInfo}) {
            rig.click(rig.all(u"settingsSidebarEntry"_s).at(indexOf(section)));
            QCOMPARE(rig.nav.selected(), section);
            rig.grab(u"tab_"_s + pcSettingsSectionInfo(section).name + u""_s);
        }
        // The loop ends on AppInfo, so that is the pane expected here.
        QCOMPARE(paneOf(rig)->objectName(), u"appInfoScreen"_s);
    }

    void aSectionOfAnotherFeatureShowsThatFeaturesPage()
    {
        QTemporaryDir dir;
        SettingsRig rig(standInPages(dir));
        QQuickItem *page = rig.open(u"SettingsScreen"_s);
        QVERIFY(page);
        // Selects through the controller and not by a click, hence the settle that follows.
        controllerOf(page)->blocToSelect(indexOf(PcSettingsSection::Medialibrary));
        rig.settle();
        QQuickItem *pane = paneOf(rig);
        QVERIFY(pane);
        // The object name shows that the registered page was used and not the placeholder, the
        // marker that its own properties arrived, and the route that the router's values were
        // added to them.
        QCOMPARE(pane->objectName(), u"standInPane"_s);
        QCOMPARE(pane->property("marker").toString(), u"media library"_s);
        QCOMPARE(pane->property("route").toString(), u"/setting/medialibrary"_s);
        rig.grab(u"tab_medialibrary"_s);
    }

    void anOpenRequestSelectsOnceTheTabListens()
    {
        SettingsRig rig;
        // The store's update notice while another tab is shown: it goes to the tab, which
        // starts at its first section, then asks for the store.
        QQuickItem *page = rig.open(u"SettingsScreen"_s);
        PcSettingsScreen *screen = controllerOf(page);
        QVERIFY(screen);
        QCOMPARE(screen->selected(), PcSettingsSection::Mydevice);
        // The page is already open at this point, so the screen has to react to a change in the
        // nav.
        rig.nav.open(PcSettingsSection::Dudovorade);
        rig.settle();
        QCOMPARE(screen->selected(), PcSettingsSection::Dudovorade);
        QCOMPARE(paneOf(rig)->property("screen").toString(), u"DudovOradeScreen"_s);
        // This location does not lie under /setting, so it must come from the section's route and
        // cannot be built from the section's name.
        QCOMPARE(paneOf(rig)->property("location").toString(), u"/dudovorade"_s);
    }

    void aNewStreamerRebuildsThePaneAndKeepsTheSection()
    {
        SettingsRig rig;
        QQuickItem *page = rig.open(u"SettingsScreen"_s);
        PcSettingsScreen *screen = controllerOf(page);
        screen->blocToSelect(indexOf(PcSettingsSection::AppSetting));
        rig.settle();
        // A QPointer, because the rebuild may delete the old pane; it then turns null where a
        // plain pointer would dangle.
        QPointer<QQuickItem> before = paneOf(rig);
        QVERIFY(before);
        const QString keyBefore = screen->paneKey();
        // Bumping the session must change the pane key while the selected section stays the same.
        rig.session.bump();
        rig.settle();
        QVERIFY(screen->paneKey() != keyBefore);
        QCOMPARE(screen->selected(), PcSettingsSection::AppSetting);
        QQuickItem *after = paneOf(rig);
        QVERIFY(after);
        // Holds whether the old pane is gone, when null is compared with a live item, or still
        // waiting to be deleted, when the two addresses differ.
        QVERIFY(after != before.data());
        QCOMPARE(after->objectName(), u"appSettingScreen"_s);
    }

    // Counts calls of refreshAccount: a resync of the same device leaves 0, another device gives
    // 1, the Setting branch gives 2 and the Music branch leaves it at 2.
    void theTabRefreshesOnItsBranchAndOnAnotherStreamerOnly()
    {
        SettingsRig rig;
        int refreshes = 0;
        // No page is opened here, so the count comes from this one controller. It is declared
        // after the rig and the counter it refers to, and so is destroyed before them.
        PcSettingsScreen screen({.router = &rig.router,
            .nav = &rig.nav,
            .session = &rig.session,
            .events = &rig.events,
            .refreshAccount = [&refreshes] { ++refreshes; }});
        rig.events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        // Settling matters for the events that should do nothing as well, or a refresh that came
        // late would go unnoticed.
        rig.settle();
        QCOMPARE(refreshes, 0);
        rig.events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        rig.settle();
        QCOMPARE(refreshes, 1);
        rig.events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::Setting});
        rig.settle();
        QCOMPARE(refreshes, 2);
        rig.events.publish(BottomTabChangedEvent{.index = ShellBranchIndex::Music});
        rig.settle();
        QCOMPARE(refreshes, 2);
    }
};

} // namespace orvia::test

using orvia::test::SettingsScreenTest;
ORVIA_TEST(SettingsScreenTest)
#include "settings_screen_test.moc"
