/*
 * Tests the app settings at two levels: the bloc, the picker and the view built directly on
 * temporary preferences, and the real page opened in a rig's window where rows and dialogs are
 * clicked. A change enters through a view call, a bloc event or a confirmed dialog, and is checked
 * where it comes out: in the stored preferences, on the event bus and in the visible texts.
 * Changes made through the view or the page finish later, so the tests wait for an event count or
 * a state before they read the stores.
 */
#include "core/cover_grid_store.h"
#include "core/shell_layout_store.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/settings/bloc/app_setting_bloc.h"
#include "orvia_one/features/settings/bloc/app_setting_view.h"
#include "settings_rig.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using settings_rig::SettingsRig;

// The app settings pane: what it reads from the preferences, what each change writes and
// announces, the cover-size dialog's columns, and the language switch of the running window.
class AppSettingTest : public QObject
{
    Q_OBJECT

    static AppSettingView *viewOf(QQuickItem *page)
    {
        // Null when the page did not open, and also when its `view` property holds something else,
        // because QVariant::value then yields a default-constructed pointer.
        return page ? page->property("view").value<AppSettingView *>() : nullptr;
    }

private Q_SLOTS:
    void aFreshInstallationShowsTheDefaults()
    {
        TempPreferences preferences;
        const AppSettingState state = AppSettingBloc::readState(preferences.prefs());
        // Ties the fallbacks of readState to the initial values of the state struct. The checks
        // below pin those values themselves, since the comparison alone would still pass if both
        // sides changed together.
        QVERIFY(state == AppSettingState{});
        QVERIFY(state.musicCoverSize == MusicCoverSize::Large);
        QVERIFY(state.currentPlayTrackShow);
        QVERIFY(!state.autoDeviceWake);
        QVERIFY(state.lockScreenPlaybackControl);
    }

    // A stored index of 0, 1 or 2 decides alone, even against the flag: 0 reads as large although
    // the flag says small. Only an index outside that range, such as 5, leaves the choice to the
    // older flag.
    void theCoverSizeIsReadFromTheIndexOrTheOlderFlag_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("legacyLarge");
        QTest::addColumn<MusicCoverSize>("reads");
        // -1: not stored.
        QTest::newRow("nothing stored") << -1 << -1 << MusicCoverSize::Large;
        QTest::newRow("0 is large") << 0 << 0 << MusicCoverSize::Large;
        QTest::newRow("1 is small") << 1 << 1 << MusicCoverSize::Small;
        QTest::newRow("2 is small") << 2 << 1 << MusicCoverSize::Small;
        QTest::newRow("5 falls back to small") << 5 << 0 << MusicCoverSize::Small;
        QTest::newRow("5 falls back to large") << 5 << 1 << MusicCoverSize::Large;
    }
    void theCoverSizeIsReadFromTheIndexOrTheOlderFlag()
    {
        QFETCH(int, index);
        QFETCH(int, legacyLarge);
        QFETCH(MusicCoverSize, reads);
        TempPreferences preferences;
        // A negative value skips the write, so the key is really absent instead of holding -1. The
        // flag below works the same way, where 0 is a stored false and not a missing one.
        if (index >= 0)
            QVERIFY(
                QCoro::waitFor(preferences.prefs().setInt(u"settings.musicCoverSize"_s, index)));
        if (legacyLarge >= 0) {
            QVERIFY(QCoro::waitFor(
                preferences.prefs().setBool(u"settings.isMusicCoverLarge"_s, legacyLarge == 1)));
        }
        QVERIFY(AppSettingBloc::readState(preferences.prefs()).musicCoverSize == reads);
    }

    void theColumnsStayWithinFourToTen()
    {
        // The constructor clamps what it is given: 2 columns become 4 here, and 12 become 10
        // below. A step beyond either end leaves the count as it is.
        MusicCoverSizePicker low(MusicCoverSize::Small, 2);
        QCOMPARE(low.columns(), 4);
        QVERIFY(!low.canDecrease());
        QVERIFY(low.canIncrease());
        low.step(-1);
        QCOMPARE(low.columns(), 4);
        MusicCoverSizePicker high(MusicCoverSize::Small, 12);
        QCOMPARE(high.columns(), 10);
        QVERIFY(!high.canIncrease());
        high.step(1);
        QCOMPARE(high.columns(), 10);
        // One step down from the clamped 10 gives 9, not 11 as it would if the picker still
        // counted from the 12 passed in.
        high.step(-1);
        QVERIFY(high.result() == (MusicCoverSizePicker::Result{MusicCoverSize::Small, 9}));
        // Choosing large drops the column count from the result, so whoever stores it can tell "no
        // new count" from a real one.
        high.selectSmall(false);
        QVERIFY(
            high.result() == (MusicCoverSizePicker::Result{MusicCoverSize::Large, std::nullopt}));
    }

    void aNewCoverSizeIsStoredAndAnnounced()
    {
        SettingsRig rig;
        int announced = 0;
        const EventSubscription heard = rig.events.subscribe<MusicCoverSizeChangedEvent>(
            &rig.events, [&announced](const MusicCoverSizeChangedEvent &) { ++announced; });
        AppSettingView view({.preferences = rig.preferences.prefs(), .events = rig.events});
        const CoverGridStore store(rig.preferences.prefs());
        view.blocToChangeMusicCoverSize({MusicCoverSize::Small, 8});
        // The stores are read right after the event with no further wait, so the bloc has to
        // finish its writes before it announces them. Listeners that reload on the event depend on
        // that order.
        QVERIFY(waitForFake([&] { return announced == 1; }));
        QVERIFY(store.coverSize() == MusicCoverSize::Small);
        QVERIFY(!store.isCoverLarge());
        QCOMPARE(store.smallColumns(), 8);
        QCOMPARE(rig.preferences.prefs().getInt(u"settings.musicCoverSize"_s, -1), 1);
        // Large keeps the saved columns.
        view.blocToChangeMusicCoverSize({MusicCoverSize::Large, std::nullopt});
        QVERIFY(waitForFake([&] { return announced == 2; }));
        QVERIFY(store.coverSize() == MusicCoverSize::Large);
        QCOMPARE(store.smallColumns(), 8);
        QCOMPARE(view.coverSizeLabel(), u"music_cover_size_large"_s);
    }

    void theCoverSizeDialogConfirmsWhatItShows()
    {
        SettingsRig rig;
        // Stored before the page opens, and above the upper limit of 10, so the dialog must start
        // at 10 with its plus button disabled. Two presses of minus then lead to 9 and 8.
        QVERIFY(QCoro::waitFor(
            rig.preferences.prefs().setInt(u"settings.musicCoverSmallColumns"_s, 12)));
        QQuickItem *page = rig.open(u"AppSettingScreen"_s);
        QVERIFY2(page, qPrintable(rig.fixture.errors));
        AppSettingView *view = viewOf(page);
        QVERIFY(view);
        // Each control is pressed once it is laid out where it stays, and each count read once
        // it is shown: on a busy machine the dialog may not have been placed yet.
        QVERIFY(rig.clickWhenShown(u"musicCoverSizeRow"_s));
        QVERIFY(waitForFake([&] { return rig.dialogs.openCount() == 1; }));
        QVERIFY(rig.clickWhenShown(u"coverSizeSmall"_s));
        QCOMPARE(rig.textWhenShown(u"coverColumnsCount"_s), u"10"_s);
        QQuickItem *plus = rig.inWindow(u"coverColumnsPlus"_s);
        QVERIFY(plus);
        QVERIFY(!plus->isEnabled());
        QVERIFY(rig.clickWhenShown(u"coverColumnsMinus"_s));
        // Waits for the count that this press leads to before pressing again, so both presses are
        // seen to take effect one by one.
        QVERIFY(waitForFake([&] { return rig.textWhenShown(u"coverColumnsCount"_s) == u"9"_s; }));
        QVERIFY(rig.clickWhenShown(u"coverColumnsMinus"_s));
        QVERIFY(waitForFake([&] { return rig.textWhenShown(u"coverColumnsCount"_s) == u"8"_s; }));
        rig.grab(u"cover_size_dialog"_s);
        QVERIFY(rig.dialogs.topDialog());
        // Confirms through the dialog request and not by a click on a button. What gets stored
        // must be the size and count the dialog shows at this moment, here small with 8 columns.
        rig.dialogs.topDialog()->confirm();
        QVERIFY(waitForFake(
            [&] { return view->bloc().state().musicCoverSize == MusicCoverSize::Small; }));
        QVERIFY(waitForFake(
            [&] { return CoverGridStore(rig.preferences.prefs()).smallColumns() == 8; }));
    }

    void eachToggleIsStoredAndTheLayoutsAreAnnounced()
    {
        SettingsRig rig;
        int layouts = 0;
        const EventSubscription heard = rig.events.subscribe<AppMinimizedChangedEvent>(
            &rig.events, [&layouts](const AppMinimizedChangedEvent &) { ++layouts; });
        AppSettingView view({.preferences = rig.preferences.prefs(), .events = rig.events});
        const ShellLayoutStore layout(rig.preferences.prefs());
        view.blocToToggleMinimizeHome();
        view.blocToToggleMinimizeLibrary();
        // This toggle goes to the bloc as an event, while the two before it go through the view.
        // All three count as layout changes, hence the 3 awaited next.
        view.bloc().add(AppSettingMinimizeAppToggled{});
        QVERIFY(waitForFake([&] { return layouts == 3; }));
        QVERIFY(layout.minimizeHome() && layout.minimizeLibrary() && layout.minimizeApp());
        view.blocToToggleAutoDeviceWake();
        view.blocToToggleCurrentPlayTrackShow();
        view.blocToToggleLockScreenPlaybackControl();
        // Each fallback is the opposite of the expected value, so a key that was never written
        // keeps the condition false instead of passing by its default.
        QVERIFY(waitForFake([&] {
            return rig.preferences.prefs().getBool(u"settings.autoDeviceWake"_s, false)
                && !rig.preferences.prefs().getBool(u"settings.currentPlayTrackShow"_s, true)
                && !rig.preferences.prefs().getBool(u"settings.lockScreenPlaybackControl"_s, true);
        }));
        // Only the layouts are announced.
        rig.settle();
        QCOMPARE(layouts, 3);
        // Opening the pane again reads what was stored.
        AppSettingView again({.preferences = rig.preferences.prefs(), .events = rig.events});
        // Compares the whole state, so a field that the first view changed in memory but did not
        // store would show up here.
        QVERIFY(again.bloc().state() == view.bloc().state());
    }

    // For Chinese the country decides: HK gives the traditional name and CN the simplified one.
    // Japanese is found without any country, and a language with no name of its own reads as
    // English instead of staying empty.
    void aLocaleShowsItsLanguagesNativeName_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        QTest::newRow("Korean") << u"ko_KR"_s << u"한국어"_s;
        QTest::newRow("Brazilian Portuguese falls back to English") << u"pt_BR"_s << u"English"_s;
        QTest::newRow("Hong Kong reads traditional Chinese") << u"zh_HK"_s << u"繁體中文"_s;
        QTest::newRow("simplified Chinese") << u"zh_CN"_s << u"中文"_s;
        QTest::newRow("Japanese without a country") << u"ja"_s << u"日本語"_s;
    }
    void aLocaleShowsItsLanguagesNativeName()
    {
        QFETCH(QString, locale);
        QFETCH(QString, name);
        QCOMPARE(languageNameFor(AppLocale::fromText(locale)), name);
    }

    // The whole window takes the new language at once, with no restart; the choice is saved,
    // also when it is the language already shown.
    void aNewLanguageChangesTheShownTextsAtOnce()
    {
        SettingsRig rig;
        QQuickItem *page = rig.open(u"AppSettingScreen"_s);
        QVERIFY(page);
        AppSettingView *view = viewOf(page);
        // Sets English explicitly while the page is already open, because the texts checked next,
        // and the picker's starting option, depend on the language in use.
        installAppTranslations(&rig.fixture.engine, AppLocale(u"en"_s, u"US"_s));
        rig.settle();
        QVERIFY(rig.fixture.visibleTexts().contains(u"Language"_s));
        QVERIFY(rig.fixture.visibleTexts().contains(u"English"_s));

        rig.click(rig.shown(u"currentLanguageRow"_s));
        QCOMPARE(rig.dialogs.openCount(), 1);
        OrviaDialogRequest *picker = rig.dialogs.topDialog();
        QCOMPARE(picker->optionLabels().size(), 11);
        QCOMPARE(picker->optionLabels().first(), u"Korean ( 한국어 )"_s);
        // With English showing, the picker starts at index 1, so selecting 0 is a real change to
        // Korean.
        QCOMPARE(picker->selectedIndex(), 1);
        picker->select(0);
        picker->confirm();
        // Only the first Korean text is waited for. The others are checked at once, as the page
        // has to switch as a whole and keep no English label.
        QVERIFY(waitForFake([&] { return rig.fixture.visibleTexts().contains(u"언어"_s); }));
        QVERIFY(rig.fixture.visibleTexts().contains(u"앱 설정"_s));
        QVERIFY(!rig.fixture.visibleTexts().contains(u"Language"_s));
        QCOMPARE(view->languageName(), u"한국어"_s);
        QCOMPARE(rig.preferences.prefs().getString(u"settings.appLanguage"_s).value_or(QString()),
            u"ko_KR"_s);

        // The language already shown is saved again all the same.
        QVERIFY(
            QCoro::waitFor(rig.preferences.prefs().setString(u"settings.appLanguage"_s, u""_s)));
        // The stored value was overwritten just above, so the ko_KR read next can only come from
        // this call and not from the picker's earlier save.
        QCoro::waitFor(view->applyLanguage(AppLocale(u"ko"_s, u"KR"_s)));
        QCOMPARE(rig.preferences.prefs().getString(u"settings.appLanguage"_s).value_or(QString()),
            u"ko_KR"_s);
        rig.grab(u"app_setting_korean"_s, AppLocale(u"ko"_s, u"KR"_s));
        rig.grab(u"app_setting"_s);
    }
};

} // namespace orvia::test

using orvia::test::AppSettingTest;
// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
ORVIA_TEST(AppSettingTest)
#include "app_setting_test.moc"
