/*
 * Loads the equaliser pages' QML in a test window and follows them from the fake streamer to what
 * is shown, and back to what is written when the user saves or leaves. EqualizerScreenRig hands
 * one DeviceSettingsScreens the streamer, store, clock, toasts, dialogs and router; the pages are
 * made from it, and tests reach their logic through the page's `view` property. The router keeps
 * the route stack, while the page under test is loaded into the window separately. Tests wait for
 * the load first and then step the animations, since the knob turns to a mode once it is known.
 */
#include "accessibility_walk.h"
#include "core/detach.h"
#include "equalizer_streamer_rig.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/device_settings/bloc/equalizer_detail_view.h"
#include "orvia_one/features/device_settings/bloc/equalizer_view.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "qml_screen_fixture.h"
#include "services_streamer/streamer_test_support.h"
#include "stepped_animation_driver.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "ui_kit/control_theme.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace streamer_test_support;

namespace {
namespace ORVIA_UNIT {

// The detail page with the app's dialogs drawn over it, as the shell draws them.
const QByteArray DetailWithDialogs = R"(
import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

Item {
    id: scene

    required property DeviceSettingsScreens deviceSettingsScreens
    required property DialogService dialogs
    required property int pageKey

    EqualizerDetailScreen {
        objectName: "detailPage"
        anchors.fill: parent
        deviceSettingsScreens: scene.deviceSettingsScreens
        pageKey: scene.pageKey
    }

    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
}
)";

// The equaliser pages over the fake streamer, in the setting branch of a router of the app's
// routes.
struct EqualizerScreenRig : EqualizerStreamerRig
{
    EqualizerScreenRig()
    {
        // The screens get plain pointers to the rig's parts. These come from the base or are
        // declared before `screens`, apart from the clock's users further down, so they outlive
        // it.
        screens.setInputs({.equalizer = &eq,
            .equalizerStore = &store,
            .clock = &clock,
            .toasts = &toasts,
            .dialogs = &dialogs,
            .router = &router});
        // Animations go on when a test steps this driver, so a turn ends after a known number of
        // steps and not after some real time.
        QAnimationDriver *driver = &animations;
        driver->install();
    }
    ~EqualizerScreenRig()
    {
        // The pages go first: what their holders still send reaches the fake.
        screen.root.reset();
        // Runs what the closing pages have queued while the streamer, store and router still
        // exist; the members go after this body.
        QmlScreenFixture::settle();
        animations.uninstall();
    }

    ToastBloc toasts{clock};
    DialogService dialogs;
    // Starts on the equaliser's own route, so a pushed detail page has somewhere to return to.
    UrlRouter router{createAppRouteTable(), u"/setting/equalizer"_s, {}};
    DeviceSettingsScreens screens;
    SteppedAnimationDriver animations;
    QmlScreenFixture screen{u"equalizer_"_s, clock};

    [[nodiscard]] PageStackNavigator *settingStack() const
    {
        return router.branchNavigator(ShellBranchIndex::Setting);
    }
    // Pushes the band detail page and answers its page key.
    int pushDetail()
    {
        // The push is not awaited; settling lets it finish, and only then is the top of the stack
        // the detail page. Its key ties the page loaded in the window to that entry.
        detach(router.push(u"/setting/equalizer/detail"_s), u"test.push"_s);
        QmlScreenFixture::settle();
        return settingStack()->top()->key;
    }
    // Lets the knob's turn end.
    void settleTurns()
    {
        // Settling before each step lets a turn begin that a queued change has just asked for. The
        // 30 steps of 20 make 600 in all, which a turn must not outlast.
        for (int i = 0; i < 30; ++i) {
            QmlScreenFixture::settle();
            animations.step(20);
        }
        QmlScreenFixture::settle();
    }
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Each data row or test builds its own rig where it needs one, so routes, dialogs and recorded
// writes start fresh.
class EqualizerScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The table of pages is there before setInputs has been called.
    void bothScreensHaveTheirPages()
    {
        DeviceSettingsScreens screens;
        const auto pages = screens.screenPages();
        QVERIFY(pages.contains(u"EqualizerScreen"_s));
        QVERIFY(pages.contains(u"EqualizerDetailScreen"_s));
    }

    void aFixedPresetShowsTheKnobOnIt()
    {
        EqualizerScreenRig rig;
        rig.state().eqMode = 7;
        rig.state().eqEnabled = true;
        rig.state().eqGains[7] = {10, 15, 13, 10, 8, 6};
        QQuickItem *page = rig.screen.loadScreenPage(
            rig.screens.screenPages(), u"EqualizerScreen"_s, {}, {1100, 640});
        QVERIFY(page);
        auto *view = page->property("view").value<EqualizerView *>();
        QVERIFY(view);
        // Mode 7 is not the holder's starting mode, so this passes once the streamer's answer is
        // in. Stepping the animations before that would end the wrong turn.
        QVERIFY(rig.waitUntil([view] { return view->bloc()->state().eqMode == 7; }));
        rig.settleTurns();
        // The knob turned from 0 to Rock's 150 degrees.
        QObject *knob = page->findChild<QObject *>(u"equalizerKnobController"_s);
        QVERIFY(knob);
        QCOMPARE(knob->property("selectedType").toInt(), 7);
        QCOMPARE(knob->property("currentAngle").toDouble(), 150.0);
        rig.screen.grab(u"rock"_s);
        QQuickItem *bar = rig.screen.find(u"equalizerSaveResetBar"_s);
        QVERIFY(bar);
        // The bar exists for a fixed preset too and is merely hidden, so finding it is not enough.
        QVERIFY(!bar->isVisible());
        QCOMPARE(view->gainRows()->rows().at(2).label, u"200Hz"_s);
        // Position 15 is shown as 15 - 10 = 5 dB.
        QCOMPARE(view->gainRows()->rows().at(1).valueText, u"5 dB"_s);
        // The first row's fill is not its own gain, which would be 10 / 20 = 0.5, but the highest
        // of the other five: 15 / 20 = 0.75.
        QCOMPARE(view->gainRows()->rows().at(0).fill, 0.75);
    }

    // In a window of the default size the page's title begins at the bar's own spacing from
    // the page's edge: the shell already keeps the side gap.
    void titlesBeginAtThePagesEdge_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addRow("equaliser") << u"EqualizerScreen"_s;
        QTest::addRow("its settings") << u"EqualizerDetailScreen"_s;
    }
    void titlesBeginAtThePagesEdge()
    {
        QFETCH(QString, screen);
        EqualizerScreenRig rig;
        QQuickItem *page = rig.screen.loadScreenPage(rig.screens.screenPages(), screen, {},
            shellContentSize({runner::DefaultWindowWidth, runner::DefaultWindowHeight}));
        QVERIFY(page);
        rig.settleTurns();
        QCOMPARE(appBarTitleInset(page), qreal(ControlTheme::appBarTitleSpacing()));
    }

    // Mode 3 is a custom one, which can be saved and reset, so the bar shows.
    void aCustomModeShowsTheSaveAndResetBar()
    {
        EqualizerScreenRig rig;
        rig.state().eqMode = 3;
        rig.state().eqGains[3] = {12, 14, 9, 7, 11, 16};
        QQuickItem *page = rig.screen.loadScreenPage(
            rig.screens.screenPages(), u"EqualizerScreen"_s, {}, {1100, 640});
        QVERIFY(page);
        auto *view = page->property("view").value<EqualizerView *>();
        // The last gain is 10 until the load ends, so 16 can only be the streamer's value.
        QVERIFY(rig.waitUntil([view] { return view->bloc()->state().gainValue.at(5) == 16; }));
        rig.settleTurns();
        rig.screen.grab(u"custom1"_s);
        QQuickItem *bar = rig.screen.find(u"equalizerSaveResetBar"_s);
        QVERIFY(bar && bar->isVisible());
        // A screen reader names every control of the page.
        const QStringList unnamed = unnamedInteractiveItems(rig.screen.window.contentItem());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // Its save: one explicit save of the mode, and the toast.
        QVERIFY(run(view->saveAndTell()).value.value_or(false));
        // Values written back by the load are of other types, so this counts the explicit save
        // alone.
        QCOMPARE(rig.writes(3).size(), 1);
        QCOMPARE(rig.writes(3).first().value("eqMode", -1), 3);
        // The toast holds the text's key, not a translation.
        QCOMPARE(rig.toasts.state().message, u"save_complete"_s);
    }

    // Opening the detail waits for that page to close and then loads again, so the equaliser picks
    // up edits made there.
    void theSettingActionOpensTheDetailAndReloadsAfterIt()
    {
        EqualizerScreenRig rig;
        rig.state().eqMode = 4;
        QQuickItem *page = rig.screen.loadScreenPage(
            rig.screens.screenPages(), u"EqualizerScreen"_s, {}, {1100, 640});
        auto *view = page->property("view").value<EqualizerView *>();
        QVERIFY(rig.waitUntil([view] { return !view->bloc()->state().isLoading; }));
        view->openDetail();
        QmlScreenFixture::settle();
        QCOMPARE(rig.router.path(), u"/setting/equalizer/detail"_s);
        // What the detail page keeps for the mode shows when it closes.
        EqualizerLocalSnapshot kept = *rig.store.load();
        // The first load has kept a snapshot of mode 4, so this copy counts for the reload. The
        // streamer still has a flat last gain; 18 can come from the store alone.
        kept.gainValue = {10, 10, 10, 10, 10, 18};
        QVERIFY(!run(rig.store.save(kept)).failed());
        // Popped straight from the stack: the detail page is not loaded in the window, so there is
        // no edit to ask about.
        rig.settingStack()->pop();
        QVERIFY(rig.waitUntil([view] { return view->bloc()->state().gainValue.at(5) == 18; }));
    }

    void theDetailPageShowsTheBands()
    {
        EqualizerScreenRig rig;
        rig.state().eqMode = 5;
        rig.state().eqFreqs[5] = {5, 25, 55, 70, 88};
        rig.state().eqWidths[5] = {1.0, 2.4, 4.0, 6.2, 9.8};
        const int key = rig.pushDetail();
        QQuickItem *page = rig.screen.loadScreenPage(rig.screens.screenPages(),
            u"EqualizerDetailScreen"_s, {{u"pageKey"_s, key}}, {900, 760});
        QVERIFY(page);
        auto *view = page->property("view").value<EqualizerDetailView *>();
        QVERIFY(view);
        QVERIFY(rig.waitUntil([view] { return !view->bloc()->state().isLoading; }));
        QmlScreenFixture::settle();
        rig.screen.grab(u"detail"_s);
        const QStringList unnamed = unnamedInteractiveItems(rig.screen.window.contentItem());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // Position 55 of the third band reads as 1.5kHz.
        QCOMPARE(view->widthRows()->rows().at(2).label, u"1.5kHz"_s);
        QCOMPARE(view->track()->handles()->count(), 5);
        // Leaving without a change pops at once.
        rig.router.back();
        QmlScreenFixture::settle();
        QCOMPARE(rig.router.path(), u"/setting/equalizer"_s);
        QCOMPARE(rig.dialogs.openCount(), 0);
        // Loading the detail writes nothing back, and leaving it unchanged saves nothing.
        QCOMPARE(rig.writeCount(), 0);
    }

    // Leaving after a change: a custom mode saves at once on this computer; a fixed mode asks
    // for one of the three custom modes first.
    void leavingAfterAChange_data()
    {
        // `picked` is the option to confirm, or -1 to cancel or where no dialog comes. `savedAs`
        // is the mode the streamer is asked to store, or -1 for none.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("savedAs");
        QTest::newRow("custom mode: no dialog") << 4 << -1 << -1;
        // The second option, index 1, stands for mode 4.
        QTest::newRow("Rock, Custom 2 confirmed") << 7 << 1 << 4;
        // Cancelling still leaves the page. The edit is kept here under Rock's own mode 7, and no
        // preset is saved.
        QTest::newRow("Rock, cancelled") << 7 << -1 << -1;
    }
    void leavingAfterAChange()
    {
        QFETCH(int, mode);
        QFETCH(int, picked);
        QFETCH(int, savedAs);
        EqualizerScreenRig rig;
        rig.state().eqMode = mode;
        const int key = rig.pushDetail();
        QQuickItem *scene = rig.screen.loadText(DetailWithDialogs,
            QUrl(u"qrc:/test/DetailWithDialogs.qml"_s),
            {{u"deviceSettingsScreens"_s, QVariant::fromValue<QObject *>(&rig.screens)},
                {u"dialogs"_s, QVariant::fromValue<QObject *>(&rig.dialogs)}, {u"pageKey"_s, key}},
            {900, 760});
        QVERIFY(scene);
        auto *view
            = rig.screen.find(u"detailPage"_s)->property("view").value<EqualizerDetailView *>();
        QVERIFY(rig.waitUntil([view] { return !view->bloc()->state().isLoading; }));
        // The change makes the page count as edited. The commit sends a preview, so there is at
        // least one write in every row, saved or not.
        view->blocToChangeFreq(1, 33);
        view->blocToCommitFreq();
        // The dialog's texts are translated when it opens, as in the app.
        AppTranslator *translator
            = installAppTranslations(&rig.screen.engine, AppLocale(u"en"_s, u"US"_s));
        rig.router.back();
        QmlScreenFixture::settle();
        // The labels below are still English after this: they were made when the dialog opened.
        // Removing the translator now keeps it from reaching the tests that follow.
        QCoreApplication::removeTranslator(translator);
        if (EqualizerState::isCustomMode(mode)) {
            // Leaving waits for the save on this computer, so the path changes a little after the
            // back.
            QVERIFY(rig.waitUntil([&rig] { return rig.router.path() == u"/setting/equalizer"_s; }));
            QCOMPARE(rig.dialogs.openCount(), 0);
        } else {
            QCOMPARE(rig.dialogs.openCount(), 1);
            OrviaDialogRequest *dialog = rig.dialogs.topDialog();
            QCOMPARE(
                dialog->optionLabels(), (QStringList{u"Custom 1"_s, u"Custom 2"_s, u"Custom 3"_s}));
            // The first option is chosen beforehand, so confirming without a choice would take
            // Custom 1.
            QCOMPARE(dialog->selectedIndex(), 0);
            // A second back while it asks changes nothing.
            rig.router.back();
            QmlScreenFixture::settle();
            QCOMPARE(rig.dialogs.openCount(), 1);
            if (picked == 1)
                rig.screen.grab(u"custom_dialog"_s);
            if (picked >= 0) {
                // Selecting does not close the dialog; the answer counts once it is confirmed.
                dialog->select(picked);
                dialog->confirm();
            } else {
                dialog->cancel();
            }
            QVERIFY(rig.waitUntil([&rig] { return rig.router.path() == u"/setting/equalizer"_s; }));
        }
        QVERIFY(rig.waitUntil([&rig] { return rig.writeCount() > 0; }));
        // One more exchange with the fake gives a save that is still on its way time to be
        // recorded. Without it, a count of 0 could just mean too early.
        static_cast<void>(run(rig.eq.fetchVisibility()));
        const QList<Json> saves = rig.saves();
        QCOMPARE(saves.size(), savedAs < 0 ? 0 : 1);
        if (savedAs >= 0)
            QCOMPARE(saves.first().value("eqMode", -1), savedAs);
        // The edit survives on each way out: under the picked mode after a confirm, otherwise
        // under the mode it was made in.
        QCOMPARE(rig.store.load()->eqMode, savedAs < 0 ? mode : savedAs);
        QCOMPARE(rig.store.load()->bandFreqArr.at(1), 33);
    }
};

} // namespace orvia::test

using orvia::test::EqualizerScreensTest;
ORVIA_TEST(EqualizerScreensTest)

#include "equalizer_screens_test.moc"
