/*
 * Opens the settings tab from the side navigation, walks through two of its sections and switches
 * the app to Korean, all in one shown window. Items are found by object name and looked up again
 * when needed, through small lambdas, because pages and texts change along the way. The language
 * is chosen in the real dialog, reached through the app's dialog service. The translator is
 * installed for the whole process, so the test takes it out again at the end.
 */
#include "core/event_controller.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/settings/pc_settings_section.h"
#include "qml_screen_fixture.h"
#include "screenshot.h"
#include "shown_app.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The settings tab in the running app: the side navigation's settings entry opens it at its
// first section, the media library section shows the media library's own page, and choosing
// Korean in the app settings changes the window's texts at once.
class SettingsTabWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSideNavigationOpensTheTabAndKoreanChangesTheTexts()
    {
        ShownApp shown(
            u"wired_settings_"_s, ShownApp::withMenu({u"MUSIC"_s, u"RADIO"_s, u"SETTING"_s}));
        QVERIFY(shown.started);
        shown.announceMenu();
        // The entry is looked up by its text key first and by its Korean label second, so the same
        // lambda finds it before and after the change of language.
        const auto settingsEntry = [&]() -> QQuickItem * {
            QQuickItem *entry = shown.sideNavEntry(u"tab_setting"_s);
            return entry ? entry : shown.sideNavEntry(u"설정"_s);
        };
        const auto click = [&](QQuickItem *item) { shown.click(item); };
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return settingsEntry() != nullptr;
        }));
        click(settingsEntry());
        // Waits for all 14 sidebar entries, because the entries are picked by position below and a
        // half-built list would give the wrong one or none.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().location() == u"/setting"_s
                && shown.visibleNamed(u"settingsSidebarEntry"_s).size() == 14;
        }));
        shown.rig.clock.advance(500);
        QmlScreenFixture::settle();
        // The first section: the streamer's devices.
        QVERIFY(!shown.visibleNamed(u"myDeviceScreen"_s).isEmpty());

        const auto entries = [&] { return shown.visibleNamed(u"settingsSidebarEntry"_s); };
        // Relies on visibleNamed returning the entries in the order of the sections, since indexOf
        // turns a section into a position in that list.
        click(entries().at(indexOf(PcSettingsSection::Medialibrary)));
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return !shown.visibleNamed(u"mediaLibraryScreen"_s).isEmpty();
        }));
        shown.rig.clock.advance(500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"medialibrary"_s);

        click(entries().at(indexOf(PcSettingsSection::AppSetting)));
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return !shown.visibleNamed(u"currentLanguageRow"_s).isEmpty();
        }));
        // Kept across the change of language, so the two texts compared below come from the same
        // item.
        QQuickItem *appEntry = entries().at(indexOf(PcSettingsSection::AppSetting));
        // Collects the texts inside the entry. The callback returns false for every item, so the
        // search does not stop at the first text but visits them all; several texts are joined
        // with a space.
        const auto entryText = [&] {
            QStringList texts;
            QmlScreenFixture::findIn(appEntry, [&](QQuickItem *item) {
                if (item->inherits("QQuickText"))
                    texts.append(item->property("text").toString());
                return false;
            });
            return texts.join(u' ');
        };
        // Must be read before the dialog is confirmed, as the texts change at once after that.
        const QString before = entryText();
        click(shown.visibleNamed(u"currentLanguageRow"_s).first());
        auto *dialogs
            = shown.app->rootProperties().value(u"dialogService"_s).value<DialogService *>();
        QVERIFY(dialogs);
        // The dialog opens some time after the click, and topDialog() is used only once exactly
        // one is open.
        QVERIFY(shown.rig.settleUntil([&] { return dialogs->openCount() == 1; }));
        // Option 0 is Korean, as the texts afterwards show. Selecting and confirming are two
        // separate steps here.
        dialogs->topDialog()->select(0);
        dialogs->topDialog()->confirm();
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return entryText() == u"앱 설정"_s;
        }));
        // Rules out that the entry already had its Korean text before the choice was made.
        QVERIFY(before != entryText());
        // The side navigation too: every text of the window follows.
        QCOMPARE(settingsEntry()->property("tabName").toString(), u"설정"_s);
        saveScreenshot(shown.screen->window.grabWindow(), u"wired_settings_korean"_s);
        // The other tests of the area compare keys.
        QCoreApplication::removeTranslator(installedAppTranslator());
        // Taking the translator out does not by itself rewrite texts already shown; this has the
        // engine evaluate its translated bindings again, so the keys come back.
        shown.screen->engine.retranslate();
    }
};

} // namespace orvia::test

using orvia::test::SettingsTabWiringTest;
ORVIA_TEST(SettingsTabWiringTest)
#include "settings_tab_wiring_test.moc"
