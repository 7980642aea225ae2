#include "core/detach.h"
#include "fakes/fake_streamer_control.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_graph.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_view.h"
#include "orvia_one/router/shell_branches.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "window_clicks.h"

#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The hardware equaliser as the running app reaches it on a TK721A: the player's equaliser
// icon opens it, a dragged band reaches the streamer once as it is let go, and the side
// navigation asks before it leaves unsaved bands.
class HwEqualizerWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePlayersIconOpensItAndLeavingAsksFirst()
    {
        ShownApp shown(
            u"hw_eq_app_"_s, [](FakeStreamerState &state) { state.deviceType = u"TK721A"_s; });
        QVERIFY(shown.started);
        FakeStreamerControl control{shown.streamer, shown.rig.clock};
        control.state().hwEnable = true;
        control.state().hwPresetIndex = 3;
        const auto until = [&](const std::function<bool()> &condition) {
            return shown.rig.settleUntil([&] {
                QmlScreenFixture::settle();
                return condition();
            });
        };

        // The streamer saved before the start names no model: connect to it again as device
        // search does, with the model it announces.
        const DeviceConnection saved = shown.root().connection();
        shown.root().connectionBloc().add(ConnectionConnectEvent{.ip = saved.ip.value_or(QString()),
            .orviaToken = saved.orviaToken,
            .name = saved.name,
            .type = u"TK721A"_s,
            .deviceId = saved.deviceId,
            .useHttps = saved.useHttps,
            .apiVersion = saved.apiVersion,
            .refreshDeviceInfo = false});
        QVERIFY(until([&] { return shown.root().connection().type == u"TK721A"_s; }));

        detach(shown.router().push(u"/player"_s), u"test.player"_s);
        QQuickItem *icon = nullptr;
        QVERIFY(until([&] {
            icon = shown.screen->findWhere([](QQuickItem *item) {
                return item->objectName() == u"equalizerShortcut"_s && item->isVisible();
            });
            return icon != nullptr;
        }));
        clickWhenStill(shown.screen->window, icon, until);
        QQuickItem *page = shown.shownPage(u"HwEqualizerScreen"_s, "deviceSettingsScreens");
        QVERIFY(page);
        QCOMPARE(shown.router().path(), u"/setting/hw_equalizer"_s);
        auto *view = page->property("view").value<HwEqualizerView *>();
        QVERIFY(view);
        // The streamer's preset and its bands show.
        HwEqGraphPlot *plot = nullptr;
        QVERIFY(until([&] {
            plot = qobject_cast<HwEqGraphPlot *>(shown.screen->findWhere([](QQuickItem *item) {
                return item->objectName() == u"hwEqGraphPlot"_s && item->isVisible();
            }));
            return plot && !view->bloc()->state().isLoading
                && view->bloc()->state().presetIndex == 3 && plot->picture().handles.size() == 10;
        }));
        shown.screen->grab(u"classic"_s);

        // A drag of band 6's handle with the mouse: one live apply, on release. The press is
        // made once the page stands still: its stack's transition over, the scroll view at
        // rest, and the handle where two drawn frames in a row put it. (A press taken from the
        // layout of a frame not yet drawn lands beside the handle, and the scroll view below it
        // takes the drag.)
        QWindow *window = &shown.screen->window;
        QQuickItem *scroller = shown.screen->findWhere([](QQuickItem *item) {
            return item->objectName() == u"hwEqScroller"_s && item->isVisible();
        });
        QVERIFY(scroller);
        waitForStacksStill(plot, until);
        std::optional<QPointF> handle;
        QVERIFY(until([&] {
            (void)shown.screen->window.grabWindow();
            const QPointF now = plot->mapToScene(plot->picture().handles.at(5).centre);
            const bool still = handle && *handle == now && !scroller->property("moving").toBool();
            handle = now;
            return still;
        }));
        const QPointF from = *handle;
        QTest::mousePress(window, Qt::LeftButton, {}, from.toPoint());
        const int grabbed = plot->draggingBandId();
        const QPointF pressedAt = plot->mapToScene(QPointF(0, 0));
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(window, (from + QPointF(10 * step, -8 * step)).toPoint());
        QmlScreenFixture::settle();
        QVERIFY2(grabbed == 6 && plot->draggingBandId() == 6,
            qPrintable(
                u"grabbed %1, dragging %2, plot at %3,%4 then %5,%6, enabled %7, band 6 at %8 Hz"_s
                    .arg(grabbed)
                    .arg(plot->draggingBandId())
                    .arg(pressedAt.x())
                    .arg(pressedAt.y())
                    .arg(plot->mapToScene(QPointF(0, 0)).x())
                    .arg(plot->mapToScene(QPointF(0, 0)).y())
                    .arg(plot->isEnabled())
                    .arg(view->bloc()->state().bands.at(5).freq)));
        QVERIFY(control.state().hwWrites.isEmpty());
        const qsizetype askedBefore = shown.streamer.requests().size();
        QTest::mouseRelease(window, Qt::LeftButton, {}, (from + QPointF(60, -48)).toPoint());
        const bool written = until([&] { return !control.state().hwWrites.isEmpty(); });
        QStringList asked;
        for (const FakeStreamerRequest &request : shown.streamer.requests().mid(askedBefore))
            asked.append(request.request.path);
        QVERIFY2(written,
            qPrintable(u"dragging %1 after the release, bands unsaved %2; asked since: %3"_s
                           .arg(plot->draggingBandId())
                           .arg(view->bloc()->state().bandsAppliedUnsaved)
                           .arg(asked.join(u", "_s))));
        QCOMPARE(control.state().hwWrites.size(), 1);
        QCOMPARE(control.state().hwWrites.first().at("path").get<QString>(),
            u"/remote_equalizer_hw_apply"_s);
        QCOMPARE(control.state().hwWrites.first().at("body").value("bandIndex", -1), 5);
        QVERIFY(view->bloc()->state().bandsAppliedUnsaved);
        QCOMPARE(view->customLabel(), u"CUSTOM"_s);

        // A branch click in the side navigation asks first; the shell stays meanwhile.
        QQuickItem *other = shown.screen->findWhere([](QQuickItem *item) {
            return item->objectName() == u"sideNavItem"_s && item->isVisible()
                && !item->property("isSelected").toBool();
        });
        QVERIFY(other);
        clickWhenStill(shown.screen->window, other, until);
        auto *dialogs = qobject_cast<DialogService *>(
            shown.app->rootProperties().value(u"dialogService"_s).value<QObject *>());
        QVERIFY(dialogs);
        QVERIFY(until([&] { return dialogs->topDialog() != nullptr; }));
        QCOMPARE(shown.router().currentBranch(), int(ShellBranchIndex::Setting));
        shown.screen->grab(u"leave_dialog"_s);
        // "No" restores the stored preset, then the switch happens and the page leaves.
        dialogs->topDialog()->cancel();
        QVERIFY(until([&] { return shown.router().currentBranch() != ShellBranchIndex::Setting; }));
        QVERIFY(until([&] {
            shown.rig.clock.advance(20);
            const PageStackNavigator *setting
                = shown.router().branchNavigator(ShellBranchIndex::Setting);
            return setting && setting->top() && setting->top()->pageName.isEmpty();
        }));
        QCOMPARE(control.state().hwWrites.last().at("body").value("presetIndex", -1), 3);
    }
};

} // namespace orvia::test

using orvia::test::HwEqualizerWiringTest;
ORVIA_TEST(HwEqualizerWiringTest)
#include "hw_equalizer_wiring_test.moc"
