/*
 * Loads a small QML scene, drags its list with simulated mouse events and checks how the pull
 * controller, the indicator's disc and the refresh requests respond. A test calls `open()` on its
 * `Rig` first, then pairs `pullDown()` with a `letGo()` of the same distance. The button stays
 * pressed between the two, which lets a test look at the state in mid-pull. A request is expected
 * only on release, and the refresh then lasts until the test calls `finish()`.
 */
#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/pull_refresh_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace pull_refresh_detail {

// A list far longer than its 400 x 300 view with the indicator over its top.
const QByteArray Scene = R"(
import QtQuick
import Ui.Kit
Item {
    id: root
    property bool pullEnabled: true
    Flickable {
        id: list
        objectName: "list"
        anchors.fill: parent
        contentHeight: 2000
        boundsBehavior: Flickable.DragOverBounds
    }
    PullRefreshIndicator {
        objectName: "pull"
        anchors.top: parent.top
        width: parent.width
        flickable: list
        pullEnabled: root.pullEnabled
    }
}
)";

// `root` and `pull` are plain pointers that this struct does not delete; they are usable only
// after `open()` has returned true. Members are destroyed in reverse order, so the spy goes before
// `qml`.
struct Rig
{
    QmlFixture qml;
    QQuickItem *root = nullptr;
    PullRefreshController *pull = nullptr;
    std::unique_ptr<QSignalSpy> requests;

    bool open(bool enabled = true)
    {
        root = qml.load(Scene, {400, 300}, {{u"pullEnabled"_s, enabled}});
        if (!root)
            return false;
        pull = qml.find(u"pull"_s)->property("controller").value<PullRefreshController *>();
        requests = std::make_unique<QSignalSpy>(pull, &PullRefreshController::refreshRequested);
        return pull != nullptr;
    }
    QQuickItem *disc() const { return qml.find(u"pullRefreshDisc"_s); }
    QQuickItem *list() const { return qml.find(u"list"_s); }
    // How far the list's top is below the view's top.
    [[nodiscard]] qreal overshoot() const
    {
        // Positive while the content is pulled down: with an origin of 0, a `contentY` of -120
        // gives 120.
        return list()->property("originY").toReal() - list()->property("contentY").toReal();
    }

    // Presses in the middle of the list and drags it down by `by`, holding it there.
    void pullDown(int by)
    {
        const QPoint from(200, 60);
        QTest::mousePress(&qml.window(), Qt::LeftButton, {}, from);
        // The travel is split into twelve moves so that the list sees a drag and not one jump.
        // Integer division rounds the points between (50 gives 4, 8, 12, 16, 20, 25 and so on),
        // but the last step lands exactly on `by`.
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(&qml.window(), from + QPoint(0, by * step / 12), 16);
        qml.settle();
    }
    void letGo(int by)
    {
        // `by` must match the preceding `pullDown()`, so that the button comes up where the
        // pointer already is.
        QTest::mouseRelease(&qml.window(), Qt::LeftButton, {}, QPoint(200, 60 + by), 16);
        qml.settle();
    }
};

} // namespace pull_refresh_detail

using namespace pull_refresh_detail;

class PullRefreshTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPullPastTheDistanceRefreshesOnceLetGo_data()
    {
        QTest::addColumn<int>("by");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("refreshes");
        QTest::addRow("short of the distance") << 50 << true << false;
        QTest::addRow("past the distance") << 160 << true << true;
        QTest::addRow("past it, but pulling is off") << 160 << false << false;
    }

    void aPullPastTheDistanceRefreshesOnceLetGo()
    {
        QFETCH(int, by);
        QFETCH(bool, enabled);
        QFETCH(bool, refreshes);
        Rig rig;
        QVERIFY(rig.open(enabled));
        QVERIFY(!rig.disc()->isVisible());

        rig.pullDown(by);
        // This holds for the disabled row too: the list still stretches, so the progress of 0
        // below comes from the switch and not from a drag that never took hold.
        QVERIFY(rig.overshoot() > 0);
        // The expectation uses the measured overshoot and not `by`, because a Flickable starts to
        // follow the pointer only after a drag threshold. Progress is capped at 1 however far the
        // list goes.
        const qreal expected
            = enabled ? std::min<qreal>(1, rig.overshoot() / PullRefreshController::Distance) : 0;
        QCOMPARE(rig.pull->progress(), expected);
        QCOMPARE(
            rig.pull->isArmed(), enabled && rig.overshoot() >= PullRefreshController::Distance);
        QCOMPARE(rig.disc()->isVisible(), enabled);
        // Even an armed pull requests nothing while it is held.
        QCOMPARE(rig.requests->count(), 0);

        rig.letGo(by);
        QCOMPARE(rig.requests->count(), refreshes ? 1 : 0);
        QCOMPARE(rig.pull->isRefreshing(), refreshes);
        // Progress drops to 0 on release in each row, so a disc that stays visible is there for
        // the refresh and not for the pull.
        QCOMPARE(rig.pull->progress(), 0.0);
        QCOMPARE(rig.disc()->isVisible(), refreshes);
    }

    // The indicator rests and turns until its owner says the refresh is over; pulls meanwhile
    // start nothing, and neither does disabling end it.
    void aRefreshHoldsTheIndicatorUntilFinished()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.pullDown(160);
        rig.letGo(160);
        QCOMPARE(rig.requests->count(), 1);
        // The list springs back; the disc stays where it rests.
        QTRY_COMPARE(rig.overshoot(), 0.0);
        QVERIFY(rig.disc()->isVisible());
        // Read after the list has sprung back, so this is the resting place that the second pull
        // must not shift.
        const qreal rest = rig.disc()->y();
        QVERIFY(rest > 0);
        rig.qml.grab(u"pull_refresh_running"_s);

        rig.pullDown(160);
        QCOMPARE(rig.pull->progress(), 0.0);
        QCOMPARE(rig.disc()->y(), rest);
        rig.letGo(160);
        rig.root->setProperty("pullEnabled", false);
        QCOMPARE(rig.requests->count(), 1);
        QVERIFY(rig.pull->isRefreshing());

        rig.pull->finish();
        QVERIFY(!rig.pull->isRefreshing());
        QVERIFY(!rig.disc()->isVisible());
        rig.root->setProperty("pullEnabled", true);
        // The second pull may have left the list still springing back; waiting for 0 lets the next
        // drag start from rest.
        QTRY_COMPARE(rig.overshoot(), 0.0);
        rig.pullDown(160);
        rig.letGo(160);
        QCOMPARE(rig.requests->count(), 2);
    }

    // Only the user's drag pulls: the list put past its top by program shows nothing.
    void aScrollByProgramIsNoPull()
    {
        Rig rig;
        QVERIFY(rig.open());
        // Gives the list an overshoot without any mouse event, so a controller that looked at the
        // position alone would report progress here.
        rig.list()->setProperty("contentY", -120);
        rig.qml.settle();
        QCOMPARE(rig.pull->progress(), 0.0);
        QVERIFY(!rig.disc()->isVisible());
        QCOMPARE(rig.requests->count(), 0);
    }
};

ORVIA_TEST(PullRefreshTest)

} // namespace orvia::test

#include "pull_refresh_test.moc"
