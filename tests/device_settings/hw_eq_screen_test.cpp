/*
 * Drives the hardware-equaliser page from end to end: QML scene, view, router and leave guard run
 * against a fake streamer, and the tests read back the writes that streamer recorded.
 * `HwEqScreenRig` holds that setup; a test first changes the streamer's state, then calls `open`,
 * then acts through view methods, mouse events or dialogs. Results arrive asynchronously, so
 * checks poll with `waitForFake` before they compare. The last tests need no page and try the
 * guard and its route handling alone.
 */
#include "core/detach.h"
#include "device_control/device_control_rig.h"
#include "dio_services_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_graph.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_view.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/router/url_router.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "ui_kit/control_theme.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/equalizer_use_cases.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The page with the app's dialogs drawn over it, as the shell draws them.
const QByteArray PageWithDialogs = R"(
import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

Item {
    id: scene

    required property DeviceSettingsScreens deviceSettingsScreens
    required property DialogService dialogs
    required property int pageKey
    required property string location

    HwEqualizerScreen {
        objectName: "hwEqPage"
        anchors.fill: parent
        deviceSettingsScreens: scene.deviceSettingsScreens
        pageKey: scene.pageKey
        location: scene.location
    }

    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
}
)";

// Makes the streamer's JSON for the bands, with the first `enabled` of them on and gains of
// alternating sign. Braced lists are evaluated left to right, so `isEnabled` sees the old `i` and
// `gain` the raised one. With a gain of 4, band 1 gets 4, band 2 gets -4 and band 6 gets -4; with
// `enabled` at 5, bands 1 to 5 are on.
Json wireBands(double gain, int enabled = 10)
{
    Json bands = Json::array();
    int i = 0;
    for (const double freq : hwEqBandFreqs) {
        bands.push_back(Json{{"isEnabled", i++ < enabled}, {"type", 3}, {"freq", freq},
            {"gain", gain * (i % 2 ? 1 : -1)}, {"q", 1.0}});
    }
    return bands;
}

// The hardware-equaliser page over the fake streamer, in the setting branch of a router of
// the app's routes, with the app's one leave guard.
struct HwEqScreenRig : DeviceControlRig
{
    // Starts from an enabled equaliser on preset 7, the first user slot, with ten enabled bands at
    // plus or minus 4 dB. The page reads this as it loads, so a test that needs another start must
    // change `state()` before `open`.
    HwEqScreenRig()
    {
        state().hwEnable = true;
        state().hwPresetIndex = 7;
        state().hwCustomBands[7] = wireBands(4);
        screens.setInputs({.clock = &clock,
            .toasts = &toasts,
            .dialogs = &dialogs,
            .router = &router,
            .hwEqualizer = &hw,
            .leaveGuard = &guard});
    }
    // The order matters: open questions are dismissed first, then the scene goes while the router,
    // guard and services it uses still exist, and the fake streamer stops last.
    ~HwEqScreenRig()
    {
        while (dialogs.topDialog())
            dialogs.topDialog()->dismiss();
        screen.root.reset();
        QmlScreenFixture::settle();
        // The condition is never true, so this simply runs the event loop for the full 100 ms and
        // lets detached work finish.
        waitForFake([] { return false; }, std::chrono::milliseconds(100));
        streamer.fake.stop();
    }

    // Members are destroyed in reverse order, so `screen` has to stay below the objects that its
    // scene points to.
    HwEqualizerUseCases hw{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    ToastBloc toasts{clock};
    DialogService dialogs;
    UrlRouter router{createAppRouteTable(), u"/setting"_s, {}};
    HwEqLeaveGuard guard;
    DeviceSettingsScreens screens;
    QmlScreenFixture screen{u"hw_eq_"_s, clock};

    [[nodiscard]] PageStackNavigator *settingStack() const
    {
        return router.branchNavigator(ShellBranchIndex::Setting);
    }

    // Pushes the page's route, shows the page for it and waits for its load.
    HwEqualizerView *open(const QString &location = u"/setting/hw_equalizer"_s)
    {
        // The push is not awaited, because its task may stay open as long as the page does;
        // settling is enough to bring the new page to the top of the stack.
        detach(router.push(location), u"test.push"_s);
        QmlScreenFixture::settle();
        // The scene is loaded by hand, not by the router. Handing it the key of the pushed page
        // ties the view to that stack entry, which the tests of going back depend on.
        const int key = settingStack()->top()->key;
        QQuickItem *scene = screen.loadText(PageWithDialogs, QUrl(u"hw_eq_scene.qml"_s),
            {{u"deviceSettingsScreens"_s, QVariant::fromValue(&screens)},
                {u"dialogs"_s, QVariant::fromValue(&dialogs)}, {u"pageKey"_s, key},
                {u"location"_s, location}},
            {1100, 900});
        // Each failed step gives null instead of stopping the test, so callers check the result
        // with QVERIFY before they use it.
        if (!scene)
            return nullptr;
        auto *view = screen.find(u"hwEqPage"_s)->property("view").value<HwEqualizerView *>();
        auto *plot = qobject_cast<HwEqGraphPlot *>(screen.find(u"hwEqGraphPlot"_s));
        // Loaded, and the graph laid out with the bands read.
        if (!view || !plot || !waitForFake([view, plot] {
                // Settling inside the poll lets layout and bindings catch up between tries. The
                // DSP page skips the check on the plot, and its chain settings may still be
                // loading when this returns.
                QmlScreenFixture::settle();
                const HwEqualizerState &state = view->bloc()->state();
                return !state.isLoading
                    && (view->isDspPage() || (plot->width() > 0 && plot->bands() == state.bands));
            }))
            return nullptr;
        return view;
    }

    // Turns each recorded write into a short word: "set" when its path ends in `_set`, otherwise
    // "apply", followed by the body's `type`, or -1 if there is none. A released band drag reads
    // "apply 1" and a stored slot "set 3". Comparing the whole list checks the number and order of
    // the writes as well.
    [[nodiscard]] QStringList writeKinds()
    {
        QStringList kinds;
        for (const Json &write : std::as_const(state().hwWrites)) {
            const QString path = write.at("path").get<QString>();
            kinds.append((path.endsWith(u"_set"_s) ? u"set "_s : u"apply "_s)
                + QString::number(write.at("body").value("type", -1)));
        }
        return kinds;
    }
    // Waits for at least `count` writes. It returns as soon as they are there, so a test that
    // means "exactly" waits a little longer and then compares `writeKinds`.
    [[nodiscard]] bool waitForWrites(int count)
    {
        return waitForFake([this, count] { return state().hwWrites.size() >= count; });
    }
    [[nodiscard]] bool dialogOpens()
    {
        return waitForFake([this] { return dialogs.topDialog() != nullptr; });
    }
    // Scrolls the page until `item` shows and clicks its centre.
    void click(QQuickItem *item)
    {
        // The item's centre is taken in the coordinates of the scroller's content, and the page is
        // scrolled to put it mid-view. A centre at 700 in a scroller 500 high gives a `contentY`
        // of 450; one near the top would give a negative value and is held at 0.
        QQuickItem *scroller = screen.find(u"hwEqScroller"_s);
        const QPointF inContent = item->mapToItem(
            scroller->childItems().first(), QPointF(item->width() / 2, item->height() / 2));
        scroller->setProperty("contentY", std::max(0.0, inContent.y() - scroller->height() / 2));
        QmlScreenFixture::settle();
        // The scroll has moved the item, so its place in the window is worked out only now.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QmlScreenFixture::settle();
    }
    // A band drag on the graph, from band `id`'s handle by `by`.
    void dragBand(HwEqualizerView *view, int id, QPointF by)
    {
        // Talks to the plot directly instead of sending mouse events, so the scroller cannot take
        // over the drag. The handle comes from the band's current state, which lets a test drag
        // the same band again.
        auto *plot = qobject_cast<HwEqGraphPlot *>(screen.find(u"hwEqGraphPlot"_s));
        QVERIFY(plot);
        // Band ids begin at 1 and the list at 0.
        const HwEqBand band = view->bloc()->state().bands.at(id - 1);
        const QPointF from = hw_eq_graph::handleCentre(band, plot->size());
        QVERIFY(plot->pressAt(from));
        // The move is split into fifths: for {80, -60} the plot sees {16, -12}, {32, -24} and so
        // on, ending exactly at `by`.
        for (int step = 1; step <= 5; ++step)
            plot->moveTo(from + by * step / 5);
        plot->release();
        QmlScreenFixture::settle();
    }
};

// The outcome of a leave question, once it came.
std::optional<bool> answerOf(QCoro::Task<bool> task)
{
    // The result lives on the heap and is shared with the coroutine, so an answer that comes after
    // the wait has run out still has a valid place to go. In that case the caller gets an empty
    // optional.
    auto answer = std::make_shared<std::optional<bool>>();
    // The lambda captures nothing and takes its data as parameters, because parameters are kept in
    // the coroutine's frame while captures would be lost with the lambda object.
    auto keep = [](QCoro::Task<bool> t, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
        *out = co_await std::move(t);
    };
    detach(keep(std::move(task), answer), u"test.answer"_s);
    waitForFake([answer] { return answer->has_value(); });
    return *answer;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class HwEqScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theScreenHasItsPage()
    {
        DeviceSettingsScreens screens;
        // A grid tile's position doubles as its preset number, so a row moved in the table would
        // make tiles select the wrong preset.
        QVERIFY(screens.screenPages().contains(u"HwEqualizerScreen"_s));
        // The preset grid's tiles stand in the table's order.
        for (int i = 0; i < HwEqualizerView::presetCount(); ++i)
            QCOMPARE(hwEqPresetDefs().at(i).index, i);
    }

    void presetModeAndTheBandEditor()
    {
        HwEqScreenRig rig;
        // Must come before `open`, since the page reads the slot while loading.
        rig.state().hwCustomBands[7] = wireBands(4, 5);
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        // The graph: five enabled bands, band 1 selected.
        auto *plot = qobject_cast<HwEqGraphPlot *>(rig.screen.find(u"hwEqGraphPlot"_s));
        QVERIFY(plot);
        // Only enabled bands get a handle, so an index into `handles` equals band id minus 1 only
        // while all the bands before it are on.
        QCOMPARE(plot->picture().handles.size(), 5);
        // The title begins at the bar's own spacing: the shell already keeps the side gap.
        QCOMPARE(appBarTitleInset(rig.screen.find(u"hwEqPage"_s)),
            qreal(ControlTheme::appBarTitleSpacing()));
        QCOMPARE(view->customLabel(), u"hw_eq_preset_custom_1"_s);
        // A user slot can be initialised at once, while saving stays inactive until there is an
        // edit.
        QVERIFY(view->initActive());
        QVERIFY(!view->saveActive());
        rig.screen.grab(u"custom_mode"_s);
        view->showPresets();
        QmlScreenFixture::settle();
        QVERIFY(rig.screen.find(u"hwEqPresetGrid"_s)->isVisible());
        rig.screen.grab(u"preset_mode"_s);
        // A tile of the grid selects its preset on the streamer.
        QQuickItem *rock = rig.screen.findWhere([](QQuickItem *item) {
            return item->objectName() == u"hwEqPresetTile"_s
                && item->property("index").toInt() == 8;
        });
        QVERIFY(rock);
        rig.click(rock);
        // The click leads to a request to the streamer, so the new index is waited for. Preset 8
        // is a fixed one, and initialising is no longer offered.
        QVERIFY(waitForFake([view] { return view->bloc()->state().presetIndex == 8; }));
        QCOMPARE(view->customLabel(), u"hw_eq_preset_rock"_s);
        QVERIFY(!view->initActive());
    }

    void aDragReachesTheStreamerOnceOnRelease()
    {
        HwEqScreenRig rig;
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        // Goes to the preset grid first, so that the check for custom mode below shows the grab
        // itself switching back.
        view->showPresets();
        rig.dragBand(view, 6, {80, -60});
        // Grabbing a band opened its editor; the drag went out once, as it was let go.
        QVERIFY(view->isCustomMode());
        QCOMPARE(view->bloc()->state().selectedBandId, 6);
        QVERIFY(rig.waitForWrites(1));
        // `waitForWrites` stops at the first write; this extra time gives a second one the chance
        // to show up before the list is compared.
        waitForFake([] { return false; }, std::chrono::milliseconds(100));
        QCOMPARE(rig.writeKinds(), QStringList{u"apply 1"_s});
        // The wire counts bands from 0, so band 6 is sent as index 5.
        QCOMPARE(rig.state().hwWrites.first().at("body").value("bandIndex", -1), 5);
        QVERIFY(view->bloc()->state().bands.at(5).freq > 1000);
        QCOMPARE(view->bloc()->state().bands.at(5).gain, 4.0); // from -4 dB, 60 px up
        QVERIFY(view->saveActive());
        QVERIFY(view->showsCancel());
    }

    // Each frequency label stands under its frequency on the graph's logarithmic axis: centred
    // on it, or against the edge it would cross.
    void theFrequencyLabelsStandUnderTheirFrequencies()
    {
        HwEqScreenRig rig;
        QVERIFY(rig.open());
        auto *plot = qobject_cast<HwEqGraphPlot *>(rig.screen.find(u"hwEqGraphPlot"_s));
        QVERIFY(plot);
        QList<QQuickItem *> labels;
        // The predicate always returns false, which makes the search walk through every item while
        // it collects the labels on the way.
        rig.screen.findWhere([&](QQuickItem *item) {
            if (item->objectName() == u"hwEqFreqTick"_s)
                labels.append(item);
            return false;
        });
        // Order in the item tree is not relied on; sorting by x pairs each label with its entry in
        // `expected`.
        std::sort(labels.begin(), labels.end(),
            [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
        const QList<std::pair<QString, double>> expected{{u"20"_s, 20}, {u"50"_s, 50},
            {u"100"_s, 100}, {u"200"_s, 200}, {u"500"_s, 500}, {u"1k"_s, 1000}, {u"2k"_s, 2000},
            {u"5k"_s, 5000}, {u"10k"_s, 10000}, {u"20k"_s, 20000}};
        QCOMPARE(labels.size(), expected.size());
        for (qsizetype i = 0; i < labels.size(); ++i) {
            QQuickItem *label = labels.at(i);
            QCOMPARE(label->property("text").toString(), expected.at(i).first);
            const double left = plot->mapFromItem(label, QPointF(0, 0)).x();
            // The label's left edge is its frequency's x less half its width, kept within the
            // plot. A label 30 px wide whose frequency lies at x = 5 would begin at -10, so it is
            // expected at 0.
            const double want
                = std::clamp(freqToX(expected.at(i).second, plot->width()) - label->width() / 2,
                    0.0, plot->width() - label->width());
            QVERIFY2(std::abs(left - want) < 1.0,
                qPrintable(u"%1 at %2, not %3"_s.arg(expected.at(i).first).arg(left).arg(want)));
        }
    }

    // A press on a handle drags the band and keeps the page still; a press beside every
    // handle scrolls the page.
    void onlyAPressNearAHandleIsTheGraphs()
    {
        HwEqScreenRig rig;
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        auto *plot = qobject_cast<HwEqGraphPlot *>(rig.screen.find(u"hwEqGraphPlot"_s));
        QQuickItem *scroller = rig.screen.find(u"hwEqScroller"_s);
        QWindow *window = &rig.screen.window;
        // Sends real mouse events through the window, unlike `dragBand`, so the graph and the
        // scroller compete for the press as they do for a user. The ten small timed moves let the
        // scroller recognise a drag.
        const auto drag = [&](QPointF from, QPointF by) {
            QTest::mousePress(window, Qt::LeftButton, {}, from.toPoint());
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, (from + by * step / 10).toPoint(), 10);
            QTest::mouseRelease(window, Qt::LeftButton, {}, (from + by).toPoint(), 10);
            QmlScreenFixture::settle();
        };
        // All ten bands are on here, so handle 2 belongs to band 3, which starts at 4 dB and must
        // rise above that.
        const QPointF handle = plot->mapToScene(plot->picture().handles.at(2).centre);
        drag(handle, {0, -60});
        QCOMPARE(scroller->property("contentY").toDouble(), 0.0);
        QVERIFY(rig.waitForWrites(1));
        QVERIFY(view->bloc()->state().bands.at(2).gain > 4);
        // 60 px below band 10's handle, far from every other one.
        const QPointF beside
            = plot->mapToScene(plot->picture().handles.at(9).centre + QPointF(0, 60));
        drag(beside, {0, -120});
        QVERIFY(waitForFake([&] { return scroller->property("contentY").toDouble() > 0; }));
        // Still the one write of the first drag: the second press moved the page and no band.
        QCOMPARE(rig.state().hwWrites.size(), 1);
    }

    void savingOnAFixedPresetAsksForASlot()
    {
        HwEqScreenRig rig;
        // Preset 3 is a fixed one, so there is no slot of its own to save into or to initialise;
        // `reset` then opens no question.
        rig.state().hwPresetIndex = 3;
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        QVERIFY(!view->initActive());
        view->reset();
        QmlScreenFixture::settle();
        QVERIFY(!rig.dialogs.topDialog());
        rig.dragBand(view, 2, {0, -30});
        QVERIFY(rig.waitForWrites(1));
        // Edited bands no longer are the preset they came from, so the label changes even though
        // nothing is stored yet.
        QCOMPARE(view->customLabel(), u"CUSTOM"_s);
        // The chooser offers the five slots with slot 1 chosen; cancelling sends nothing.
        view->save();
        QVERIFY(rig.dialogOpens());
        QCOMPARE(rig.dialogs.topDialog()->optionLabels().size(), 5);
        QCOMPARE(rig.dialogs.topDialog()->selectedIndex(), 0);
        rig.dialogs.topDialog()->cancel();
        // Gives a wrongly sent store time to arrive, so that the unchanged list below means
        // something.
        waitForFake([] { return false; }, std::chrono::milliseconds(100));
        QCOMPARE(rig.writeKinds(), QStringList{u"apply 1"_s});
        // Confirming stores the bands into slot 1.
        view->save();
        QVERIFY(rig.dialogOpens());
        rig.dialogs.topDialog()->confirm();
        QVERIFY(rig.waitForWrites(2));
        QCOMPARE(rig.writeKinds().last(), u"set 3"_s);
        // The chooser's option 0 is user slot 1, whose preset number is 7. The state moves to that
        // preset once the store is done.
        QCOMPARE(rig.state().hwWrites.last().at("body").value("presetIndex", -1), 7);
        QVERIFY(waitForFake([view] { return view->bloc()->state().presetIndex == 7; }));
        // The toast follows the store's answer, which may resume a turn after the new state.
        QVERIFY(waitForFake([&] { return rig.toasts.state().message == u"save_complete"_s; }));
    }

    void savingOnAUserSlotConfirmsFirst()
    {
        HwEqScreenRig rig;
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        rig.dragBand(view, 3, {20, 20});
        QVERIFY(rig.waitForWrites(1));
        view->save();
        QVERIFY(rig.dialogOpens());
        // No options means a plain confirmation: the bands go back into the slot that is already
        // selected.
        QVERIFY(rig.dialogs.topDialog()->optionLabels().isEmpty());
        rig.dialogs.topDialog()->confirm();
        QVERIFY(rig.waitForWrites(2));
        QCOMPARE(rig.writeKinds(), (QStringList{u"apply 1"_s, u"set 3"_s}));
        // The drag was applied but not stored, and it is the successful store that clears this
        // mark.
        QVERIFY(waitForFake([view] { return !view->bloc()->state().bandsAppliedUnsaved; }));
    }

    // Back with unsaved edits: "no" restores and leaves, "yes" stores and leaves only when
    // the streamer took it, a dismissal stays.
    void backWithUnsavedEdits_data()
    {
        QTest::addColumn<int>("answer"); // 1 yes, 0 no, -1 dismissed
        QTest::addColumn<bool>("refuseStore");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("lastWrite");
        // Restoring is a "set 3" too, since it writes the slot's earlier bands back. The last
        // write alone therefore does not tell "no" from "yes".
        QTest::newRow("no") << 0 << false << true << u"set 3"_s;
        QTest::newRow("yes") << 1 << false << true << u"set 3"_s;
        QTest::newRow("yes, refused") << 1 << true << false << u"set 3"_s;
        QTest::newRow("dismissed") << -1 << false << false << u"apply 1"_s;
    }
    void backWithUnsavedEdits()
    {
        QFETCH(int, answer);
        QFETCH(bool, refuseStore);
        QFETCH(bool, leaves);
        QFETCH(QString, lastWrite);
        HwEqScreenRig rig;
        // Refusals are keyed with the same words that `writeKinds` gives. The drag's "apply 1"
        // still succeeds, so only the store fails.
        if (refuseStore)
            rig.state().hwRefusals.insert(u"set 3"_s, 9);
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        // Kept from before going back, since a different key on top is how the test sees that the
        // page has left.
        const int key = rig.settingStack()->top()->key;
        rig.dragBand(view, 4, {-40, 30});
        QVERIFY(rig.waitForWrites(1));
        QmlScreenFixture::settle();
        // The dismissed question is the one grabbed: its texts are made as it opens.
        AppTranslator *translator = answer < 0
            ? installAppTranslations(&rig.screen.engine, AppLocale(u"en"_s, u"US"_s))
            : nullptr;
        // A polite pop (the shell's back) is refused and asks instead.
        QVERIFY(!rig.settingStack()->maybePop());
        QVERIFY(rig.dialogOpens());
        if (answer == 1) {
            rig.dialogs.topDialog()->confirm();
        } else if (answer == 0) {
            rig.dialogs.topDialog()->cancel();
        } else {
            // The dialog already holds its translated texts, so the translator can go before the
            // picture is taken. Leaving it installed would turn the raw keys that other tests
            // compare into real words.
            QCoreApplication::removeTranslator(translator);
            rig.screen.grab(u"unsaved_dialog"_s);
            rig.dialogs.topDialog()->dismiss();
        }
        // The wait comes first on purpose: after a dismissal it runs until it times out, so a
        // stray second write would be there for the comparison of the last write.
        QVERIFY(rig.waitForWrites(2) || answer < 0);
        // The answer has been acted on: the page left or kept, a refusal shown.
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return (rig.settingStack()->top()->key != key) == leaves
                && rig.writeKinds().last() == lastWrite
                && (!refuseStore || rig.toasts.state().message == u"hw_eq_command_failed"_s);
        }));
        QCOMPARE(rig.settingStack()->top()->key != key, leaves);
        QCOMPARE(rig.writeKinds().last(), lastWrite);
        if (answer == 0)
            QCOMPARE(rig.state().hwWrites.last().at("body").value("presetIndex", -1), 7);
        // A refused store says so, and the bands stay as the state holder holds them.
        if (refuseStore) {
            QCOMPARE(rig.toasts.state().message, u"hw_eq_command_failed"_s);
            QVERIFY(view->bloc()->state().bandsAppliedUnsaved);
        }
    }

    void withTheEqualiserOffTheGraphAndPanelsTakeNoInput()
    {
        HwEqScreenRig rig;
        rig.state().hwEnable = false;
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        for (const char *name : {"hwEqGraphCard", "hwEqModeRow", "hwEqLowerPanel"}) {
            QQuickItem *item = rig.screen.find(QString::fromLatin1(name));
            QVERIFY2(item && !item->isEnabled() && item->opacity() < 0.5, name);
        }
        // A real click is used because calling the view's method would bypass the disabled items.
        // Custom mode staying on shows that the click had no effect.
        rig.click(rig.screen.find(u"hwEqPresetButton"_s));
        QVERIFY(view->isCustomMode());
        // The switch stays live.
        QVERIFY(rig.screen.find(u"hwEqSwitch"_s)->isEnabled());
        rig.screen.grab(u"off"_s);
    }

    void aTypedValueGoesThroughTheDialog()
    {
        HwEqScreenRig rig;
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        // With `false` the frequency is edited, here that of band 1, which is selected after
        // loading; hence the draft's "31".
        view->editBandValue(false);
        QVERIFY(rig.dialogOpens());
        OrviaDialogRequest *dialog = rig.dialogs.topDialog();
        auto *draft = qobject_cast<HwEqBandValueDraft *>(
            dialog->contentProperties().value(u"draft"_s).value<QObject *>());
        QVERIFY(draft);
        QCOMPARE(draft->text(), u"31"_s);
        // A sign without digits is no number, so confirming must leave the very same request open.
        draft->setText(u"-"_s);
        dialog->confirm();
        QmlScreenFixture::settle();
        QCOMPARE(rig.dialogs.topDialog(), dialog); // a lone "-" keeps it open
        // The comma is read as a thousands separator: "1,250" becomes 1250, not 1.25.
        draft->setText(u"1,250"_s);
        dialog->confirm();
        QVERIFY(waitForFake([view] { return view->bloc()->state().bands.at(0).freq == 1250; }));
        QVERIFY(rig.waitForWrites(1));
    }

    void theChainKeepsThresholdTwoAboveThresholdOne()
    {
        HwEqScreenRig rig;
        // Both the chain and its compressor stage have to be on before `open`, or the sliders
        // looked for below would not be shown.
        rig.state().hwDspEnable = true;
        rig.state().hwAdvanced = Json{{"drc",
            Json{{"isEnabled", true}, {"tc", 100.0}, {"atc", 10.0}, {"rtc", 100.0}, {"d1", -80.0},
                {"d2", -70.0}, {"r1", 1.0}, {"r2", 2.0}, {"o1", 0.0}, {"o2", 0.0}}}};
        HwEqualizerView *view = rig.open(u"/setting/hw_equalizer?dsp=1"_s);
        QVERIFY(view);
        QVERIFY(view->isDspPage() && view->showsAdvanced());
        // `open` does not wait for the chain on the DSP page, so its arrival is awaited here
        // before anything reads `advanced`.
        QVERIFY(waitForFake([view] { return view->bloc()->state().advanced.has_value(); }));
        QmlScreenFixture::settle();
        QVERIFY(rig.screen.find(u"hwEqParam_drcD2"_s));
        rig.screen.grab(u"dsp_compressor"_s);
        // Previews while the slider moves send nothing; the release sends one apply.
        view->previewChain(u"drcD1"_s, -65.4);
        view->previewChain(u"drcD1"_s, -60.2);
        QmlScreenFixture::settle();
        // Threshold two started at -70. Moving threshold one to -60.2, rounded to -60, pushes it
        // up to one above, -59. The slider's lower limit follows, so it cannot be dragged below
        // that either.
        QCOMPARE(view->bloc()->state().advanced->drc.d2, -59.0);
        const HwEqChainSliderModel *drc = view->chainSections()->sliders(2);
        QCOMPARE(drc->rows().at(4).min, -59.0);
        QCOMPARE(drc->rows().at(4).value, -59.0);
        waitForFake([] { return false; }, std::chrono::milliseconds(100));
        QVERIFY(rig.state().hwWrites.isEmpty());
        view->commitChain(u"drcD1"_s, -60.2);
        QVERIFY(rig.waitForWrites(1));
        waitForFake([] { return false; }, std::chrono::milliseconds(100));
        QCOMPARE(rig.writeKinds(), QStringList{u"apply 0"_s});
        // The body carries the rounded value, not the -60.2 that was passed in.
        QCOMPARE(rig.state().hwWrites.first().at("body").at("drc").value("d1", 0.0), -60.0);
        // Turning the stage off hides its sliders.
        view->toggleChainStage(u"drcEnabled"_s, false);
        QVERIFY(waitForFake([&rig] {
            QmlScreenFixture::settle();
            return !rig.screen.find(u"hwEqParam_drcD2"_s);
        }));
    }

    void backOnTheDspPageClosesTheChainThenLeaves()
    {
        HwEqScreenRig rig;
        HwEqualizerView *view = rig.open(u"/setting/hw_equalizer?dsp=1"_s);
        QVERIFY(view);
        // The shell's back is the page's one: the bar has none of its own, its title at the
        // bar's own spacing.
        QmlScreenFixture::settle();
        QCOMPARE(appBarTitleInset(rig.screen.find(u"hwEqPage"_s)),
            qreal(ControlTheme::appBarTitleSpacing()));
        const int key = rig.settingStack()->top()->key;
        view->previewChain(u"balance"_s, 0.3);
        // As with the bands, the pop is refused at first, because the chain has to be closed on
        // the streamer before the page may go.
        QVERIFY(!rig.settingStack()->maybePop());
        QVERIFY(waitForFake([&] { return rig.settingStack()->top()->key != key; }));
        // The tried chain was restored on the streamer; nobody was asked about bands.
        QCOMPARE(rig.writeKinds(), QStringList{u"apply 2"_s});
        QVERIFY(!rig.dialogs.topDialog());
    }

    void leavingTheDspPageClosesTheChainWithoutAskingAboutBands()
    {
        HwEqScreenRig rig;
        HwEqualizerView *view = rig.open(u"/setting/hw_equalizer?dsp=1"_s);
        QVERIFY(view);
        view->previewChain(u"gain"_s, 3.5);
        // Asks through the guard, without a pop, and must close the chain in the same way. An
        // unsaved chain is restored without a question, so the answer is yes with no dialog to
        // serve.
        QCOMPARE(answerOf(rig.guard.confirm()), true);
        QVERIFY(!view->bloc()->state().advancedOpen);
        QCOMPARE(rig.writeKinds(), QStringList{u"apply 2"_s});
        QVERIFY(!rig.dialogs.topDialog());
    }

    void theGuardAsksTheViewShownLast()
    {
        // The guard belongs to the rig and has no handler until a page is opened.
        HwEqScreenRig rig;
        // No view: leaving is allowed at once.
        QCOMPARE(answerOf(rig.guard.confirm()), true);
        HwEqualizerView *view = rig.open();
        QVERIFY(view);
        rig.dragBand(view, 5, {30, 30});
        QVERIFY(rig.waitForWrites(1));
        // The first question shows the dialog; a second one meanwhile is refused at once.
        auto first = std::make_shared<std::optional<bool>>();
        auto keep
            = [](QCoro::Task<bool> t, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            *out = co_await std::move(t);
        };
        // Started without waiting, since `answerOf` would sit there until the dialog is answered
        // and the second question could not be asked meanwhile.
        detach(keep(rig.guard.confirm(), first), u"test.first"_s);
        QVERIFY(rig.dialogOpens());
        QCOMPARE(answerOf(rig.guard.confirm()), false);
        QCOMPARE(rig.dialogs.openCount(), 1);
        // Cancel is the "no" to saving: the bands are restored and leaving is allowed, so the
        // first question ends in true.
        rig.dialogs.topDialog()->cancel();
        QVERIFY(waitForFake([first] { return first->has_value(); }));
        QCOMPARE(**first, true);
        QVERIFY(!rig.guard.isConfirming());
    }

    void anOlderViewGoingKeepsTheNewerHandler()
    {
        HwEqLeaveGuard guard;
        int asked = 0;
        const auto handler = [&asked](bool answer) {
            // This lambda is no coroutine itself; it calls one and returns its task. Its captures
            // are used only during the call and need not outlive it.
            return [&asked, answer]() -> QCoro::Task<bool> {
                ++asked;
                return answer ? answerYes() : answerNo();
            };
        };
        // Each registration gives back its own token. Removing the older one must not touch the
        // newer handler, as when one view replaces another and is destroyed only afterwards.
        // `asked` ending at 1 shows that the older handler was never called.
        const int older = guard.registerHandler(handler(true));
        const int newer = guard.registerHandler(handler(false));
        guard.unregisterHandler(older);
        QVERIFY(guard.hasHandler());
        QCOMPARE(answerOf(guard.confirm()), false);
        guard.unregisterHandler(newer);
        QVERIFY(!guard.hasHandler());
        QCOMPARE(asked, 1);
    }

    void aFailingHandlerKeepsTheUserAndClearsTheQuestion()
    {
        HwEqLeaveGuard guard;
        // The handler fails through its task, so the guard meets the exception when it awaits. It
        // must turn that into "stay" and end the question, or later ones would be refused as if
        // one were still open.
        guard.registerHandler([]() -> QCoro::Task<bool> { return failing(); });
        QCOMPARE(answerOf(guard.confirm()), false);
        QVERIFY(!guard.isConfirming());
    }

    void popFromLeavesTheFirstPage()
    {
        UrlRouter router{createAppRouteTable(), u"/setting/hw_equalizer"_s, {}};
        PageStackNavigator *stack = router.branchNavigator(ShellBranchIndex::Setting);
        // The equaliser is the stack's only page here, and the first page is never popped, so the
        // call changes nothing.
        HwEqLeaveGuard::popFrom(stack);
        QCOMPARE(stack->pages().size(), 1);
        QVERIFY(HwEqLeaveGuard::isRoute(*stack->top()));
        detach(router.push(u"/setting/app_info"_s), u"test.push"_s);
        detach(router.push(u"/setting/hw_equalizer"_s), u"test.push"_s);
        detach(router.push(u"/setting/hw_equalizer?dsp=1"_s), u"test.push"_s);
        // The stack holds equaliser, app info, equaliser and equaliser with `dsp=1`. The upper two
        // go and popping stops at app info, which leaves 2 pages although the first one is an
        // equaliser page as well.
        HwEqLeaveGuard::popFrom(stack);
        QCOMPARE(stack->pages().size(), 2);
        QVERIFY(!HwEqLeaveGuard::isRoute(*stack->top()));
        RoutePage named;
        // A page without a name is no equaliser page, while the one below counts although its path
        // has another prefix and a suffix.
        QVERIFY(!HwEqLeaveGuard::isRoute(named));
        named.pageName = u"/other/hw_equalizer_x"_s;
        QVERIFY(HwEqLeaveGuard::isRoute(named));
    }

private:
    static QCoro::Task<bool> answerYes() { co_return true; }
    static QCoro::Task<bool> answerNo() { co_return false; }
    static QCoro::Task<bool> failing()
    {
        // Thrown inside a coroutine, the exception is stored in the task and comes out where that
        // is awaited. The `co_return` after it is never reached but is what makes this function a
        // coroutine; without it the call itself would throw.
        throw std::runtime_error("the view went");
        co_return true;
    }
};

} // namespace orvia::test

using orvia::test::HwEqScreenTest;
// Registers the class with the test runner; the moc output below is needed for its Q_OBJECT.
ORVIA_TEST(HwEqScreenTest)
#include "hw_eq_screen_test.moc"
