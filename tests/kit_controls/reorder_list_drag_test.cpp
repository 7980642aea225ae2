#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/reorder_list_drag.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ReorderListDragTest : public QObject
{
    Q_OBJECT

    // A list of `rows` rows of 90 filling a 400 x 600 view, with the drag over it. The test ticks
    // the drag itself, frame by frame.
    static inline const QByteArray Scene = R"(
    import QtQuick
    import Ui.Kit
    Item {
        id: root
        property int rows: 50
        property bool horizontal: false
        property bool interactive: true
        readonly property ReorderListDrag drag: ReorderListDrag {
            list: list
            rowCount: list.count
        }
        ListView {
            id: list
            objectName: "list"
            anchors.fill: parent
            interactive: root.interactive
            orientation: root.horizontal ? ListView.Horizontal : ListView.Vertical
            model: root.rows
            delegate: Rectangle {
                required property int index
                width: root.horizontal ? 90 : ListView.view.width
                height: root.horizontal ? ListView.view.height : 90
                color: index % 2 ? "#333" : "#555"
            }
        }
    }
    )";

    // A list of 10 rows of 90 that does not scroll itself, taking its full height in a 400 x
    // 600 page between a 300 high header and a 100 high footer: the page scrolls it (1300 of
    // content, 700 of scrolling).
    static inline const QByteArray PageScene = R"(
    import QtQuick
    import Ui.Kit
    Item {
        id: root
        readonly property ReorderListDrag drag: ReorderListDrag {
            list: list
            rowCount: list.count
        }
        Flickable {
            id: page
            objectName: "page"
            anchors.fill: parent
            contentHeight: column.height
            Column {
                id: column
                width: page.width
                Item { width: 1; height: 300 }
                ListView {
                    id: list
                    objectName: "list"
                    width: parent.width
                    height: contentHeight
                    interactive: false
                    model: 10
                    delegate: Rectangle {
                        required property int index
                        width: ListView.view.width
                        height: 90
                        color: index % 2 ? "#333" : "#555"
                    }
                }
                Item { width: 1; height: 100 }
            }
        }
    }
    )";

    struct Rig
    {
        QmlFixture qml;
        ReorderListDrag *drag = nullptr;
        std::unique_ptr<QSignalSpy> drops;

        bool open(const QVariantMap &properties = {}, const QByteArray &scene = Scene)
        {
            QQuickItem *root = qml.load(scene, {400, 600}, properties);
            if (!root)
                return false;
            drag = root->property("drag").value<ReorderListDrag *>();
            if (!drag)
                return false;
            drops = std::make_unique<QSignalSpy>(drag, &ReorderListDrag::dropped);
            return true;
        }
        QQuickItem *list() const { return qml.find(u"list"_s); }
        // The scroller's: the list's own, or the page's in the page scene.
        [[nodiscard]] qreal contentY() const
        {
            QQuickItem *page = qml.find(u"page"_s);
            return (page ? page : list())->property("contentY").toReal();
        }

        // Presses at `at` and starts a drag of the row there, as the page's handler does once the
        // pointer has moved far enough.
        bool press(QPoint at)
        {
            QTest::mousePress(&qml.window(), Qt::LeftButton, {}, at);
            return drag->begin(at);
        }
        void release(QPoint at) { QTest::mouseRelease(&qml.window(), Qt::LeftButton, {}, at); }
        // Ticks until the drag stops asking for frames; the number of ticks that moved the list.
        int tickToTheEnd()
        {
            int moved = 0;
            for (int i = 0; i < 1000 && drag->isTicking(); ++i) {
                const qreal before = contentY();
                drag->tick();
                moved += contentY() != before;
            }
            return moved;
        }
    };

private Q_SLOTS:
    // Held at the bottom edge, the list scrolls 16 pixels a frame under the row; the drop is
    // where the row is in the content, not where the pointer moved to.
    void dropCountsTheDistanceScrolled()
    {
        Rig rig;
        QVERIFY(rig.open());
        QVERIFY(rig.press({200, 135}));
        QCOMPARE(rig.drag->row(), 1);
        QCOMPARE(rig.drag->rowRect(), QRectF(0, 90, 400, 90));

        rig.drag->moveBy(1000);
        QCOMPARE(rig.drag->rowRect(), QRectF(0, 510, 400, 90));
        QVERIFY(rig.drag->isTicking());
        for (int frame = 0; frame < 10; ++frame)
            rig.drag->tick();
        QCOMPARE(rig.contentY(), 160.0);

        rig.release({200, 599});
        QVERIFY(!rig.drag->isTicking());
        rig.drag->tick();
        QCOMPARE(rig.contentY(), 160.0);
        QCOMPARE(rig.drops->count(), 0);
        rig.drag->end();
        // The row's top is at 510 + 160 = 670 in the content: over row 7.
        QCOMPARE(rig.drops->count(), 1);
        QCOMPARE(rig.drops->at(0), (QVariantList{1, 7}));
        QVERIFY(!rig.drag->isActive());
        rig.drag->end();
        QCOMPARE(rig.drops->count(), 1);
    }

    // Scrolled to the end, the list stops and the frames stop; the drop is the last row.
    void scrollingStopsAtTheEnd()
    {
        Rig rig;
        QVERIFY(rig.open({{u"rows"_s, 10}}));
        QVERIFY(rig.press({200, 135}));
        rig.drag->moveBy(1000);
        // 900 - 600 = 300 pixels: 18 steps of 16 and one of 12.
        QCOMPARE(rig.tickToTheEnd(), 19);
        QCOMPARE(rig.contentY(), 300.0);
        rig.release({200, 599});
        rig.drag->end();
        QCOMPARE(rig.drops->at(0), (QVariantList{1, 9}));
    }

    void scrollsUpToTheStart()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.list()->setProperty("contentY", 200);
        QVERIFY(rig.press({200, 300})); // row 5 (content 500)
        QCOMPARE(rig.drag->row(), 5);
        rig.drag->moveBy(-1000);
        QCOMPARE(rig.drag->rowRect().top(), 0.0);
        QCOMPARE(rig.drag->scrollStep(), -16.0);
        QCOMPARE(rig.tickToTheEnd(), 13);
        QCOMPARE(rig.contentY(), 0.0);
        rig.release({200, 1});
        rig.drag->end();
        QCOMPARE(rig.drops->at(0), (QVariantList{5, 0}));
    }

    // Moved away from the edge, the row stops the scrolling at the next frame.
    void movingAwayStopsTheScrolling()
    {
        Rig rig;
        QVERIFY(rig.open());
        QVERIFY(rig.press({200, 135}));
        rig.drag->moveBy(1000);
        rig.drag->tick();
        rig.drag->moveBy(150);
        QCOMPARE(rig.drag->scrollStep(), 0.0);
        rig.drag->tick();
        QVERIFY(!rig.drag->isTicking());
        QCOMPARE(rig.contentY(), 16.0);
        rig.release({200, 285});
        rig.drag->end();
        // Top at 240 + 16 in the content.
        QCOMPARE(rig.drops->at(0), (QVariantList{1, 3}));
    }

    // A grab taken away or a cancelled pointer ends the drag where it is, without a drop.
    void aDragEndedWithoutReleaseDropsNothing()
    {
        Rig rig;
        QVERIFY(rig.open());
        QVERIFY(rig.press({200, 135}));
        rig.drag->moveBy(1000);
        QVERIFY(rig.drag->isTicking());
        rig.drag->end();
        QVERIFY(!rig.drag->isActive());
        QVERIFY(!rig.drag->isTicking());
        QCOMPARE(rig.drops->count(), 0);
        rig.release({200, 599});
        QCOMPARE(rig.drops->count(), 0);
    }

    // A window torn down under a drag: its teardown's last events still reach the drag's
    // filter after it has stopped being a Quick window, and the drag lets them go by.
    void aWindowTornDownUnderADragIsLetGo()
    {
        Rig rig;
        QVERIFY(rig.open());
        auto window = std::make_unique<QQuickWindow>();
        window->resize(400, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem *root = rig.list()->parentItem();
        root->setParentItem(window->contentItem());
        QTest::mousePress(window.get(), Qt::LeftButton, {}, {200, 135});
        QVERIFY(rig.drag->begin(QPointF(200, 135)));
        window.reset();
        QCOMPARE(rig.drops->count(), 0);
    }

    // Without a scroller to keep it within, the row goes where it is dragged and nothing
    // scrolls.
    void noBoundaryWithoutAScrollingList_data()
    {
        QTest::addColumn<QVariantMap>("properties");

        QTest::addRow("shorter than its view") << QVariantMap{{u"rows"_s, 5}};
        QTest::addRow("horizontal") << QVariantMap{{u"horizontal"_s, true}};
        QTest::addRow("not scrollable by the user") << QVariantMap{{u"interactive"_s, false}};
    }
    void noBoundaryWithoutAScrollingList()
    {
        QFETCH(QVariantMap, properties);
        Rig rig;
        QVERIFY(rig.open(properties));
        QVERIFY(rig.press({135, 135}));
        const QRectF start = rig.drag->rowRect();
        rig.drag->moveBy(1000);
        QCOMPARE(rig.drag->rowRect(), start.translated(0, 1000));
        QVERIFY(!rig.drag->isTicking());
        QCOMPARE(rig.drag->scrollStep(), 0.0);
    }

    // In a page around the list, the row is kept over the list's visible part: dragged above
    // it, at the list's top while the page shows the header above.
    void aPageKeepsTheRowOverTheVisibleList()
    {
        Rig rig;
        QVERIFY(rig.open({}, PageScene));
        QVERIFY(rig.press({200, 435})); // row 1, at 390 in the page
        QCOMPARE(rig.drag->row(), 1);
        QCOMPARE(rig.drag->rowRect(), QRectF(0, 90, 400, 90));
        rig.drag->moveBy(-1000);
        QCOMPARE(rig.drag->rowRect(), QRectF(0, 0, 400, 90));
        QCOMPARE(rig.drag->scrollStep(), 0.0);
        QVERIFY(!rig.drag->isTicking());
        rig.release({200, 1});
        rig.drag->end();
        QCOMPARE(rig.drops->at(0), (QVariantList{1, 0}));
    }

    // Held at the page's bottom edge the page scrolls 16 pixels a frame under the row, which
    // stays where it is on screen and so moves down the list; the drop counts the page's
    // scrolling.
    void aPageScrollsUnderTheRow()
    {
        Rig rig;
        QVERIFY(rig.open({}, PageScene));
        QVERIFY(rig.press({200, 435}));
        rig.drag->moveBy(1000);
        // The bottom of the page's view, 600, in the list (which starts at 300).
        QCOMPARE(rig.drag->rowRect(), QRectF(0, 210, 400, 90));
        QCOMPARE(rig.drag->scrollStep(), 16.0);
        for (int frame = 0; frame < 10; ++frame)
            rig.drag->tick();
        QCOMPARE(rig.contentY(), 160.0);
        QCOMPARE(rig.list()->property("contentY").toReal(), 0.0);
        QCOMPARE(rig.drag->rowRect(), QRectF(0, 370, 400, 90));
        rig.release({200, 599});
        QVERIFY(!rig.drag->isTicking());
        rig.drag->end();
        // The row's top at 370 in the list: over row 4.
        QCOMPARE(rig.drops->at(0), (QVariantList{1, 4}));
    }

    // With the list's start scrolled away above, the page scrolls back up to its start.
    void aPageScrollsUpToItsStart()
    {
        Rig rig;
        QVERIFY(rig.open({}, PageScene));
        rig.qml.find(u"page"_s)->setProperty("contentY", 400);
        QVERIFY(rig.press({200, 215})); // row 3 (270 in the list, 170 on screen)
        QCOMPARE(rig.drag->row(), 3);
        rig.drag->moveBy(-1000);
        QCOMPARE(rig.drag->scrollStep(), -16.0);
        QCOMPARE(rig.tickToTheEnd(), 25);
        QCOMPARE(rig.contentY(), 0.0);
        rig.release({200, 1});
        rig.drag->end();
        QCOMPARE(rig.drops->at(0), (QVariantList{3, 0}));
    }

    void onlyARowStartsADrag()
    {
        Rig rig;
        QVERIFY(rig.open({{u"rows"_s, 3}}));
        QVERIFY(!rig.press({200, 400}));
        QVERIFY(!rig.drag->isActive());
        rig.release({200, 400});
    }
};

ORVIA_TEST(ReorderListDragTest)

} // namespace orvia::test

#include "reorder_list_drag_test.moc"
