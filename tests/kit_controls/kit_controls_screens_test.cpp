/*
 * Tests the controls of the QML kit by loading small scenes, driving them with simulated mouse and
 * keys, and reading back properties, focus and accessibility data. The helpers at the top wrap a
 * QML body in a common root named scene, click items, and look controls up by text or by name.
 * Handlers inside a scene write what happened into properties of that root, such as tapped or
 * picked, and the C++ side reads them from there. Each test loads its scene into its own fixture,
 * checks that a root came back before going on, and settles the fixture after a change before
 * reading the result. Tests of timed or animated behaviour also set up a fake clock or a stepped
 * animation driver ahead of the fixture and move it on by hand.
 */
#include "accessibility_walk.h"
#include "fake_clock.h"
#include "qml_fixture.h"
#include "stepped_animation_driver.h"
#include "test_registry.h"
#include "ui_kit/fast_scroll_thumb_controller.h"
#include "ui_kit/orvia_gesture_detector.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QKeySequence>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Wraps a body of QML in a full document: the imports, and a black root Rectangle with the id
// scene, so a body can write scene.tapped = 3 to hand a value to C++. rootProperties lands inside
// the root before the body. The closing brace of the root is added here, so a body must balance
// its own braces and leave the root open.
QByteArray scene(const QByteArray &body, const QByteArray &rootProperties = {})
{
    // With bound components a delegate must declare what it takes from its model, which is why the
    // delegates in the bodies say "required property int index". In return they may refer to ids
    // outside themselves, such as scene.
    return R"(
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Ui.Kit
Rectangle {
    id: scene
    color: "black"
)" + rootProperties
        + "\n" + body + "\n}\n";
}

// Clicks an item with the left button at a point in the item's own coordinates, then settles the
// fixture so that callers can read the outcome on the next line. The default point stands for the
// centre: an item 100 by 40 is clicked at (50, 20).
void click(QmlFixture &fixture, QQuickItem *item, QPointF at = {-1, -1})
{
    // A null item, as from a text that is not on screen, fails here instead of crashing. The macro
    // leaves only this helper: the calling test is marked as failed but runs on with its next
    // line.
    QVERIFY2(item, "nothing to click");
    // Only x is looked at, so a negative x selects the centre whatever y holds. A point on the
    // left edge, with x = 0, is still taken as given.
    const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
    // The window takes events in its own whole-pixel coordinates, so the local point is mapped to
    // the scene and rounded. A caller comparing the reported position has to allow for that
    // rounding.
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, item->mapToScene(local).toPoint());
    fixture.settle();
}

// Finds a visible text by its exact string. It gives the text element, not the control around it:
// a click on it lands on the control underneath, while a test that needs the control's geometry
// goes on to parentItem(). Text fields are not matched, since their classes do not derive from
// QQuickText.
QQuickItem *textItem(QmlFixture &fixture, const QString &text)
{
    return fixture.findWhere([&text](QQuickItem *item) {
        return item->inherits("QQuickText") && item->property("text").toString() == text
            && item->isVisible();
    });
}

// The scene the arrow keys are tried in: a list of 30 rows (with a header and a footer) in a
// fast-scroll frame, a grid of 10 cells in 3 columns, a tab bar; beside them a scrolling page
// of rows (8 rows, one row of two controls side by side, a last row) in a fast-scroll frame and
// a strip of underlined tabs. A tap records the row or cell; a chosen tab its index (the
// strip's from 10).
QByteArray arrowKeyScene()
{
    // Unbound: Qt 6.4 makes a list's header and footer only from an unbound component.
    return QByteArray(scene(R"(
    property int tapped: -1
    property int chosen: -1
    Row {
        FastScrollable {
            width: 120
            height: 200
            flickable: list
            ListView {
                id: list
                objectName: "list"
                anchors.fill: parent
                clip: true
                model: 30
                header: OrviaInkWell {
                    objectName: "listHeader"
                    width: 100
                    height: 30
                    accessibleName: "Header"
                    onTap: {}
                }
                footer: OrviaInkWell {
                    objectName: "listFooter"
                    width: 100
                    height: 30
                    accessibleName: "Footer"
                    onTap: {}
                }
                delegate: OrviaInkWell {
                    required property int index
                    objectName: "row" + index
                    width: 100
                    height: 40
                    accessibleName: "Row " + index
                    onTap: scene.tapped = index
                }
            }
        }
        EqualColumnGridView {
            width: 300
            height: 200
            columns: 3
            rowExtent: 40
            model: 10
            delegate: OrviaInkWell {
                required property int index
                objectName: "cell" + index
                width: 80
                height: 40
                accessibleName: "Cell " + index
                onTap: scene.tapped = 100 + index
            }
        }
    }
    OrviaTabBar {
        objectName: "bar"
        y: 220
        labels: ["Home", "Social", "Radio"]
        onTabChosen: index => scene.chosen = index
    }
    FastScrollable {
        x: 430
        width: 200
        height: 160
        flickable: pane
        Flickable {
            id: pane
            objectName: "pane"
            anchors.fill: parent
            clip: true
            contentHeight: paneRows.implicitHeight
            Column {
                id: paneRows
                width: pane.width
                Repeater {
                    model: 8
                    OrviaInkWell {
                        required property int index
                        objectName: "paneRow" + index
                        width: 200
                        height: 40
                        accessibleName: "Pane row " + index
                        onTap: scene.tapped = 200 + index
                    }
                }
                Row {
                    OrviaInkWell { objectName: "paneLeft"; width: 100; height: 40; accessibleName: "Left"; onTap: {} }
                    OrviaInkWell { objectName: "paneRight"; width: 100; height: 40; accessibleName: "Right"; onTap: {} }
                }
                OrviaInkWell { objectName: "paneLast"; width: 200; height: 40; accessibleName: "Last"; onTap: {} }
            }
        }
    }
    UnderlineTabBar {
        x: 430
        y: 220
        width: 240
        labels: ["E-mail", "Phone", "Post"]
        selectedIndex: 0
        onSelected: index => scene.chosen = 10 + index
    })"))
        .replace("pragma ComponentBehavior: Bound\n", "");
}

// A control of the arrow-key scene by its name: a row or cell by its object name, a tab as
// "tab<index>".
QString controlName(const QQuickItem *item)
{
    // The tests pass the window's active focus item, which is null when nothing has the focus. A
    // name for that case makes the comparison fail with a readable value rather than crash.
    if (!item)
        return u"(none)"_s;
    // Buttons of the tab bar are told apart by their index property, so index 1 reads as "tab1".
    // The tabs of the underlined strip go by their object names, such as "underlineTab1", which
    // keeps the two sets from clashing.
    if (item->inherits("QQuickTabButton"))
        return u"tab"_s + QString::number(item->property("index").toInt());
    return item->objectName();
}

// The inverse of controlName. It takes just visible items that are Tab stops, because the tests
// put the focus on the result. A list row is found only while its delegate exists, so a row far
// outside the view cannot be used as a starting point.
QQuickItem *namedControl(QmlFixture &fixture, const QString &name)
{
    return fixture.findWhere([&name](QQuickItem *item) {
        return item->isVisible() && item->activeFocusOnTab() && controlName(item) == name;
    });
}

// Tells whether the control draws its focus ring. The search goes down through all descendants, so
// the ring may sit at any depth; a control without one counts as not showing it. isVisible() also
// takes the parents into account, so a ring inside a hidden control does not count either.
bool ringShown(const QQuickItem *item)
{
    const auto *ring = item->findChild<QQuickItem *>(u"focusRing"_s);
    return ring && ring->isVisible();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs each private slot as a test of its own. A slot ending in _data is not run as a
// test: it fills the table for the slot of the same name without the suffix, which then runs once
// per row.
class KitControlsScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every interactive control of the kit takes a role and a name for a screen reader: from
    // its text, or from the label its caller gives where it shows only an icon; one left
    // without is found.
    void controlsAreNamedForScreenReaders()
    {
        QmlFixture fixture;
        // The last control has neither a text nor a name, and its visibility hangs on showUnnamed,
        // passed in as a property of the root. It starts hidden, so one scene serves both halves
        // of the test: first no gap, then exactly one.
        QQuickItem *root = fixture.load(scene(R"(
    Column {
        OrviaIconButton { objectName: "play"; iconPath: "assets/images/png/tidal_play_ico.png"; accessibleName: "Play"; onTap: {} }
        OrviaIconButton { objectName: "more"; iconPath: "assets/images/png/arrow_ico3.png"; tooltip: "More"; onTap: {} }
        OrviaActionButton { objectName: "connect"; label: "Connect"; onTap: {} }
        OrviaTogglePill { objectName: "hires"; label: "Hi-Res"; selected: true; onTap: {} }
        OrviaTextField { objectName: "name"; placeholderText: "Name" }
        OrviaTextField { objectName: "password"; placeholderText: "Password"; passwordMode: true }
        OrviaSearchField { objectName: "search" }
        OrviaInkWell { objectName: "row"; width: 100; height: 20; accessibleName: "Kind of Blue"; onTap: {} }
        FilterSelectChip { objectName: "jazz"; label: "Jazz"; selected: true; onTap: {} }
        SelectFilterBar { width: 300; items: [{label: "Tracks", selected: false}, {label: "Genres", selected: true}] }
        VideoCard { objectName: "video"; cardWidth: 160; title: "Studio Diary"; hoverOverlay: null; onTapped: {} }
        OrviaInkWell { objectName: "unnamed"; width: 100; height: 20; visible: scene.showUnnamed; onTap: {} }
    })",
                                            "    property bool showUnnamed: false"),
            {400, 400});
        QVERIFY2(root, qPrintable(fixture.errors()));
        fixture.settle();
        // The walk passes over hidden items, so the unnamed control does not turn up yet. On
        // failure the message lists the items found, which tells more than the bare count.
        QVERIFY2(unnamedInteractiveItems(root).isEmpty(),
            qPrintable(unnamedInteractiveItems(root).join(u", "_s)));

        // queryAccessibleInterface() gives null for an object that has no accessible side, hence
        // the check before the first use.
        QAccessibleInterface *play = QAccessible::queryAccessibleInterface(fixture.find(u"play"_s));
        QVERIFY(play);
        QCOMPARE(play->role(), QAccessible::Button);
        QCOMPARE(play->text(QAccessible::Name), u"Play"_s);
        // This button sets no accessibleName, only a tooltip, so its spoken name has to come from
        // the tooltip.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(fixture.find(u"more"_s))->text(QAccessible::Name),
            u"More"_s);
        QAccessibleInterface *hires
            = QAccessible::queryAccessibleInterface(fixture.find(u"hires"_s));
        // A pill has to report more than its label: checkable says that it can be switched,
        // checked that it is on. Without the two a screen reader would present it as a plain
        // button.
        QCOMPARE(hires->text(QAccessible::Name), u"Hi-Res"_s);
        QVERIFY(hires->state().checkable);
        QVERIFY(hires->state().checked);
        QAccessibleInterface *jazz = QAccessible::queryAccessibleInterface(fixture.find(u"jazz"_s));
        QCOMPARE(jazz->text(QAccessible::Name), u"Jazz"_s);
        QVERIFY(jazz->state().checked);
        QAccessibleInterface *field
            = QAccessible::queryAccessibleInterface(fixture.find(u"name"_s));
        // The field has no label of its own, so its placeholder "Name" serves as its name, while
        // the role stays that of an editable text.
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), u"Name"_s);
        // The cells of the filter bar are made from its items array and carry no object name from
        // the scene, so the cell is found by its label property. Items without such a property
        // give an invalid QVariant, which does not equal the string.
        QAccessibleInterface *genres = QAccessible::queryAccessibleInterface(fixture.findWhere(
            [](QQuickItem *item) { return item->property("label") == u"Genres"_s; }));
        QVERIFY(genres);
        QCOMPARE(genres->role(), QAccessible::PageTab);
        QCOMPARE(genres->text(QAccessible::Name), u"Genres"_s);
        QVERIFY(genres->state().selected);

        // Shows the nameless control, which proves that the empty result above came from the names
        // and not from a walk that finds nothing. The report must hold a single entry and carry
        // the object name, so that a developer can trace it.
        root->setProperty("showUnnamed", true);
        fixture.settle();
        QCOMPARE(unnamedInteractiveItems(root).size(), 1);
        QVERIFY2(unnamedInteractiveItems(root).constFirst().contains(u"unnamed"_s),
            qPrintable(unnamedInteractiveItems(root).join(u", "_s)));
    }

    // A control drawn by hand on a mouse area or a tap handler is a control too: a screen
    // reader must name it and Tab reach it. What the walk makes of each kind of surface: the
    // gap it tells, or none.
    void clickSurfacesNeedANamedControl_data()
    {
        // Each row pairs a piece of QML with the report expected from the walk. An empty gap means
        // that the surface must pass without any report.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("gap");
        // Leaving out the third argument gives an empty string, so the rows further down that name
        // no gap are the ones expected to pass.
        const auto row = [](const char *tag, const char *body, const QString &gap = {}) {
            QTest::newRow(tag) << QByteArray(body) << gap;
        };
        // The report names the item holding the mouse area, here the Item "arrow", because that is
        // where a role would belong. Its wording is compared in full: what is missing, the kind of
        // surface, then the class and object name.
        row("a bare clicked area",
            R"(Item { objectName: "arrow"; width: 40; height: 40
                 MouseArea { anchors.fill: parent; onClicked: {} } })",
            u"no role on a clicked mouse area: QQuickItem in arrow"_s);
        row("a tap handler on a text",
            R"(Text { objectName: "reset"; text: "Reset"; TapHandler { onTapped: {} } })",
            u"no role on a clicked tap handler: QQuickText in reset"_s);
        // A pressed and a released handler together count as a click even without onClicked, since
        // a button that acts while held is still a control. Compare the slider's track below,
        // where a press goes with position changes and no gap is told.
        row("a held button's press and release",
            R"(Item { objectName: "louder"; width: 40; height: 40
                 MouseArea { anchors.fill: parent
                     onPressed: {}
                     onReleased: {} } })",
            u"no role on a clicked mouse area: QQuickItem in louder"_s);
        // Here the role sits on the mouse area itself, so the report names QQuickMouseArea and not
        // a parent. Role and name are present, and the missing Tab stop is what remains.
        row("a named area without a Tab stop",
            R"(MouseArea { objectName: "back"; width: 40; height: 40
                 Accessible.role: Accessible.Button; Accessible.name: "Back"; onClicked: {} })",
            u"no Tab stop on a clicked mouse area: QQuickMouseArea in back"_s);
        // Role and Tab stop are given, the name is not. With the row above and the one below this
        // covers the three demands one by one: role, name, Tab stop.
        row("a named control without a name",
            R"(Item { objectName: "mute"; width: 40; height: 40; activeFocusOnTab: true
                 Accessible.role: Accessible.Button
                 MouseArea { anchors.fill: parent; onClicked: {} } })",
            u"no name on a clicked mouse area: QQuickItem in mute"_s);
        row("a named control with its Tab stop",
            R"(Item { width: 40; height: 40; activeFocusOnTab: true
                 Accessible.role: Accessible.Button; Accessible.name: "Mute"
                 MouseArea { anchors.fill: parent; onClicked: {} } })");
        // The outer item has a tap handler and no role, which alone would be a gap like that of
        // "reset" above. The tap area filling it brings the name and the keyboard access, so the
        // pair passes as one control.
        row("a row with its keyboard twin laid over it",
            R"(Item { width: 200; height: 40; TapHandler { onTapped: {} }
                 OrviaTapArea { anchors.fill: parent; accessibleName: "Kind of Blue"; onTap: {} } })");
        row("the kit's tap area",
            R"(OrviaTapArea { width: 40; height: 40; accessibleName: "Next"; onTap: {} })");
        // Marking the area as ignored for accessibility takes it out of the walk, although it does
        // have a click handler.
        row("a barrier for the pointer only",
            R"(MouseArea { width: 200; height: 200; Accessible.ignored: true; onClicked: {} })");
        // Without any handler the area just keeps clicks from what lies under it; there is nothing
        // to activate and so nothing to name.
        row("an area that swallows clicks", R"(MouseArea { width: 200; height: 200 })");
        row("a wheel catcher",
            R"(MouseArea { width: 200; height: 200; acceptedButtons: Qt.NoButton
                 onWheel: wheel => wheel.accepted = true })");
        // Handlers for the back button, and for the right button in the next row, do not make a
        // surface a control: what counts is a click with the main button.
        row("the mouse's back button",
            R"(MouseArea { width: 200; height: 200; acceptedButtons: Qt.BackButton; onClicked: {} })");
        row("a context menu's handler",
            R"(Item { width: 200; height: 40
                 TapHandler { acceptedButtons: Qt.RightButton; onTapped: {} } })");
        // Watching the pressed state is not a tap: no onTapped is attached, so the handler passes.
        row("a watcher of presses",
            R"(Item { width: 200; height: 40; TapHandler { onPressedChanged: {} } })");
        row("a slider's track",
            R"(Item { width: 200; height: 40
                 MouseArea { anchors.fill: parent
                     onPressed: {}
                     onPositionChanged: {} } })");
        // Neither hidden nor disabled surfaces are reported, since a user cannot click them in
        // that state. The walk therefore speaks for a scene as it stands, not for what it may show
        // later.
        row("a hidden control",
            R"(Item { width: 40; height: 40; visible: false
                 MouseArea { anchors.fill: parent; onClicked: {} } })");
        row("a disabled area",
            R"(Item { width: 40; height: 40
                 MouseArea { anchors.fill: parent; enabled: false; onClicked: {} } })");
    }
    void clickSurfacesNeedANamedControl()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, gap);
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(body), {300, 300});
        QVERIFY2(root, qPrintable(fixture.errors()));
        fixture.settle();
        // Compares the whole list, so a second, unexpected gap fails the row just as a missing one
        // does.
        QCOMPARE(unnamedInteractiveItems(root), gap.isEmpty() ? QStringList() : QStringList{gap});
    }

    void tabBarSelectsAndReselects()
    {
        // The driver is installed before the scene is loaded, so the scene's animations are moved
        // on by step() and not by real time. Being declared first it is also destroyed last, after
        // the fixture and its window.
        SteppedAnimationDriver animations;
        animations.install();
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    property int reselectedIndex: -1
    OrviaTabBar {
        id: bar
        objectName: "bar"
        y: 10
        labels: ["Home", "Social", "Radio"]
        onReselected: index => scene.reselectedIndex = index
    })"),
            {500, 80});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *bar = fixture.find(u"bar"_s);
        fixture.grab(u"kit_tabbar_first"_s);

        // The first click moves the selection from Home to Radio, index 2, and must not count as a
        // reselection. The second click on the same tab leaves the index at 2 and is the one that
        // raises reselected with 2.
        click(fixture, textItem(fixture, u"Radio"_s));
        QCOMPARE(bar->property("currentIndex").toInt(), 2);
        QCOMPARE(root->property("reselectedIndex").toInt(), -1);
        click(fixture, textItem(fixture, u"Radio"_s));
        QCOMPARE(bar->property("currentIndex").toInt(), 2);
        QCOMPARE(root->property("reselectedIndex").toInt(), 2);
        // Moves the animations on before the picture is taken, so that it shows the bar after the
        // change rather than in the middle of it.
        animations.step(200);
        fixture.grab(u"kit_tabbar_third"_s);
    }

    void tabViewKeepsEachPageOnceBuilt()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    property alias index: view.currentIndex
    OrviaTabBarView {
        id: view
        anchors.fill: parent
        ListView { objectName: "firstList"; model: 100; delegate: Text { required property int index; text: index; height: 30 } }
        Item { objectName: "second" }
        Item { objectName: "third" }
    })"));
        QVERIFY2(root, qPrintable(fixture.errors()));
        auto *list = fixture.find(u"firstList"_s);
        QVERIFY(list);
        // Leaves a trace on the first page that a rebuilt list would not have: a new ListView
        // would start again at 0.
        list->setProperty("contentY", 600);
        root->setProperty("index", 2);
        fixture.settle();
        // The third page is looked up only after its tab was chosen, so the test holds whether a
        // page is built up front or on its first showing.
        QVERIFY(fixture.find(u"third"_s)->isVisible());
        QVERIFY(!list->isVisible());
        root->setProperty("index", 0);
        fixture.settle();
        // The same pointer and the same scroll position together show that the page was hidden and
        // shown again, not destroyed and rebuilt.
        QCOMPARE(fixture.find(u"firstList"_s), list);
        QCOMPARE(list->property("contentY").toReal(), 600.0);
    }

    void underlineTabsSplitTheWidth()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    property int picked: -1
    UnderlineTabBar {
        width: 400
        labels: ["E-mail", "Phone"]
        selectedIndex: 0
        onSelected: index => scene.picked = index
    }
    UnderlineText {
        y: 70; x: 20
        text: "Forgot the password?"
        onTap: scene.picked = 9
    })"),
            {400, 110});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *email = textItem(fixture, u"E-mail"_s);
        QQuickItem *phone = textItem(fixture, u"Phone"_s);
        // Two labels share a bar 400 wide, so each cell gets 400 / 2 = 200. The width is read from
        // the parent because the text itself is only as wide as its letters.
        QCOMPARE(email->parentItem()->width(), 200.0);
        QCOMPARE(phone->parentItem()->width(), 200.0);
        // A screen reader meets tabs named by their labels, the selected one selected.
        QAccessible::setActive(true);
        for (const auto &[cell, name, selected] :
            {std::tuple{email->parentItem(), u"E-mail"_s, true},
                std::tuple{phone->parentItem(), u"Phone"_s, false}}) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(cell);
            QVERIFY(node);
            QCOMPARE(node->role(), QAccessible::PageTab);
            QCOMPARE(node->text(QAccessible::Name), name);
            // The state's flag is a one-bit field of an integer type. The cast turns it into a
            // bool, so that both sides of the comparison have the same type.
            QCOMPARE(bool(node->state().selected), selected);
        }
        // A tap on the selected cell still reports it.
        click(fixture, email);
        QCOMPARE(root->property("picked").toInt(), 0);
        // The link below the bar writes 9, a value no tab can give, so the two sources cannot be
        // mistaken for each other.
        click(fixture, textItem(fixture, u"Forgot the password?"_s));
        QCOMPARE(root->property("picked").toInt(), 9);
        fixture.grab(u"kit_underline_tabs"_s);
    }

    void filterChipBarReportsTheTapPosition()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    property point lastTap
    property int taps: 0
    PcFilterChipBar {
        width: 500
        labels: ["Rock", "2010s", "Hi-Res"]
        onTapped: position => { scene.lastTap = position; scene.taps++ }
    }
    PcFilterChipBar {
        objectName: "empty"
        y: 80; width: 500
        labels: []
    })"),
            {500, 160});
        QVERIFY2(root, qPrintable(fixture.errors()));
        // The text's parent is the pill. The point (4, 5) is well off its centre on purpose: a bar
        // that reported the centre, or the pill's corner, would fail the comparison below.
        QQuickItem *pill = textItem(fixture, u"2010s"_s)->parentItem();
        const QPointF at(4, 5);
        click(fixture, pill, at);
        QCOMPARE(root->property("taps").toInt(), 1);
        // The position is reported in global coordinates, so the expected point is mapped from the
        // pill in the same way. Both sides are rounded because the click itself was sent at a
        // whole pixel.
        QCOMPARE(root->property("lastTap").toPointF().toPoint(), pill->mapToGlobal(at).toPoint());

        // Raised without a pointer-down, the tap reports the centre.
        auto *button = qobject_cast<OrviaGestureDetector *>(fixture.find(u"filterButton"_s));
        QVERIFY(button);
        // Raises the signal straight from C++, so no press comes before it that could supply a
        // position. The result must be the centre of the button, not the point of the earlier
        // click on the pill. Only the first bar has an onTapped handler, so lastTap can change
        // through that bar alone.
        Q_EMIT button->tap();
        QCOMPARE(root->property("lastTap").toPointF(),
            button->mapToGlobal(QPointF(button->width() / 2, button->height() / 2)));
        fixture.grab(u"kit_filter_chip_bar"_s);
    }

    void selectChipsAndBars()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    property int tappedIndex: -1
    Column {
        spacing: 12
        width: parent.width
        Row {
            spacing: 8
            FilterSelectChip { label: "Disc 1"; selected: true }
            FilterSelectChip { label: "Disc 2" }
            OrviaTogglePill { label: "Selected"; selected: true }
            OrviaTogglePill { label: "Toggle" }
        }
        SelectFilterBar {
            width: parent.width
            items: [{label: "Friends", selected: true},
                    {label: "Requests", selected: false, badge: "assets/images/png/friend_new_ico.png"},
                    {label: "Sent", selected: false}]
            onItemTapped: index => scene.tappedIndex = index
        }
    })"),
            {600, 140});
        QVERIFY2(root, qPrintable(fixture.errors()));
        // Indexes count from 0 in the order of the items array: Friends is 0, Requests 1 and Sent
        // 2.
        click(fixture, textItem(fixture, u"Sent"_s));
        QCOMPARE(root->property("tappedIndex").toInt(), 2);
        // The visibility check singles out the badge that is shown, since Requests is the one item
        // that gives a badge picture.
        QQuickItem *badge = fixture.findWhere(
            [](QQuickItem *item) { return item->objectName() == "badge"_L1 && item->isVisible(); });
        QVERIFY(badge);
        // The badge hangs over the top right corner by 5 on both axes. In a cell 100 wide its
        // right edge would be at 105 and its top at -5, whatever the size of the picture.
        QCOMPARE(badge->y(), -5.0);
        QCOMPARE(badge->x() + badge->width(), badge->parentItem()->width() + 5);
        fixture.grab(u"kit_select_chips"_s);
    }

    void appBarShowsNoLeadingUnlessAsked()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    Column {
        width: parent.width
        OrviaAppBar {
            objectName: "hidden"
            width: parent.width
            gutter: 0
            titleKey: "Settings"
            leading: Rectangle { color: "red"; width: 48; height: 48 }
        }
        OrviaAppBar {
            width: parent.width
            gutter: 0
            showLeading: true
            titleKey: "With back"
            leading: OrviaIconButton { iconPath: "assets/images/png/icon_remote.png"; onTap: {} }
            actions: [
                PcAppBarActionButton { iconPath: "assets/images/png/add_ico_web.png"; label: "Add"; onTap: {} },
                PcAppBarActionButton { iconPath: "assets/images/png/edit_ico_web.png"; label: "Edit" }
            ]
        }
    })"),
            {600, 120});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *title = textItem(fixture, u"Settings"_s);
        QVERIFY(title);
        // The bar is given a leading item 48 wide but does not set showLeading. The title must
        // start at 16 with a gutter of 0; had the leading item kept its room, the title would
        // start further right.
        QCOMPARE(title->mapToItem(fixture.find(u"hidden"_s), QPointF()).x(), 16.0);
        // Pure red is used by no other item given in this scene, so a visible red item would be
        // the leading one. Items without a color property yield an invalid colour, which does not
        // equal red.
        QVERIFY(!fixture.findWhere([](QQuickItem *item) {
            return item->property("color").value<QColor>() == QColor(Qt::red) && item->isVisible();
        }));
        fixture.grab(u"kit_app_bars"_s);
    }

    void buttonsShowTheirStates()
    {
        SteppedAnimationDriver animations;
        animations.install();
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    Row {
        x: 10; y: 10
        spacing: 16
        OrviaIconButton { objectName: "enabledIcon"; iconPath: "assets/images/png/help_icon.png"; tooltip: "Help"; onTap: {} }
        OrviaIconButton { objectName: "dimmedIcon"; iconPath: "assets/images/png/help_icon.png"; tooltip: "" }
        OrviaActionButton { objectName: "noIcon"; width: 120; label: "Play all"; iconPath: "assets/images/png/add_ico_web.png"; radius: 8; onTap: {} }
        OrviaActionButton { width: 140; label: "Shuffle"; iconPath: "assets/images/png/add_ico_web.png"; iconWidth: 16; radius: 8 }
        OrviaActionButton { width: 70; label: "Much too long label"; radius: 8 }
        OrviaCheckboxIcon { isChecked: true }
        OrviaCheckboxIcon { isChecked: false }
        OrviaLoadingIndicator { size: 22 }
        RemoteStatusButton { healthStatus: "sleep"; onTap: {} }
        RemoteStatusButton { healthStatus: "offline" }
    })"),
            {900, 80});
        QVERIFY2(root, qPrintable(fixture.errors()));
        // Reads the opacity of the icon inside a named button. Several buttons have a child called
        // "icon", so the match is tied to the parent; a search by name alone might read the icon
        // of the wrong button.
        auto iconOpacity = [&fixture](const QString &button) {
            QQuickItem *item = fixture.find(button);
            return fixture
                .findWhere([item](QQuickItem *candidate) {
                    return candidate->objectName() == "icon"_L1 && candidate->parentItem() == item;
                })
                ->opacity();
        };
        QCOMPARE(iconOpacity(u"enabledIcon"_s), 1.0);
        // This button has no onTap handler, and that is what dims its icon to 0.38. The enabled
        // one differs in having a handler and a tooltip text.
        QCOMPARE(iconOpacity(u"dimmedIcon"_s), 0.38);
        QQuickItem *noIcon = fixture.find(u"noIcon"_s);
        // The icon sits two levels below the button, hence the double parentItem(). The button
        // sets an iconPath but no iconWidth, unlike its neighbour with 16: the icon item exists
        // yet is not shown.
        QQuickItem *actionIcon = fixture.findWhere([noIcon](QQuickItem *item) {
            return item->objectName() == "actionIcon"_L1
                && item->parentItem()->parentItem() == noIcon;
        });
        QVERIFY(actionIcon && !actionIcon->isVisible());
        QQuickItem *dot = fixture.find(u"healthDot"_s);
        // The number is read as alpha, red, green, blue: FF opaque, 00 red, FF green, 47 blue,
        // that is a green with a blue part of 71.
        QCOMPARE(dot->property("color").value<QColor>(), QColor(0xFF00FF47u));

        // Puts the pointer over the button without pressing, then steps the animations on, so the
        // picture shows the hover state.
        QTest::mouseMove(
            &fixture.window(), fixture.find(u"enabledIcon"_s)->mapToScene({20, 20}).toPoint());
        fixture.settle();
        animations.step(250);
        fixture.grab(u"kit_buttons_hover"_s);

        QQuickItem *enabledIcon = fixture.find(u"enabledIcon"_s);
        const QPoint pressAt = enabledIcon->mapToScene({20, 20}).toPoint();
        // The button is held while the picture is taken and released afterwards at the same point,
        // so that no press is left over for the focus picture.
        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, pressAt);
        animations.step(250);
        fixture.grab(u"kit_buttons_pressed"_s);
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, pressAt);

        // Moves the pointer into the far corner of the 900 by 80 scene first, so that the next
        // picture shows the focus without the hover state.
        QTest::mouseMove(&fixture.window(), {890, 70});
        // The Tab reason makes the focus count as coming from the keyboard, as opposed to one
        // gained by a click.
        enabledIcon->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(enabledIcon->hasActiveFocus());
        animations.step(250);
        fixture.grab(u"kit_buttons_focus"_s);
    }

    void sectionHeaderShowsCountsAndHoldsBackQuickTaps()
    {
        // The clock stands still until advance() is called, so the gaps between the taps below are
        // exact and do not depend on the speed of the machine.
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    property int actions: 0
    Column {
        width: parent.width
        SectionHeader {
            objectName: "prefix"
            width: parent.width
            title: "Albums"
            count: "12"
            actionText: "View all"
            hasAction: true
            onAction: scene.actions++
        }
        SectionHeader {
            width: parent.width
            title: "Albums"
            subtitle: "Recently added"
            count: "12"
            countAsSuffix: true
            imageSource: "assets/images/png/tidal_def.png"
            actionText: "View all"
        }
        EmptyStateMessage {
            width: parent.width
            message: "No albums yet"
            actionLabel: "Retry"
        }
        EmptyStateMessage {
            width: parent.width
            message: "Nothing here"
            actionLabel: "Reload"
            hasAction: true
            compact: true
        }
    })"),
            {600, 420});
        QVERIFY2(root, qPrintable(fixture.errors()));
        // The same count is shown in two ways: the first header joins it to the title as
        // "Albums(12)", while the second, with countAsSuffix, shows "12" as a text of its own.
        QVERIFY(textItem(fixture, u"Albums(12)"_s));
        QVERIFY(textItem(fixture, u"12"_s));
        QQuickItem *action = fixture.find(u"sectionAction"_s);
        // Three taps, two actions. The first counts; the second comes 300 later and is dropped;
        // the third comes after another 600, so 900 after the counted tap and 600 after the
        // dropped one, and counts again.
        click(fixture, action);
        clock.advance(300);
        click(fixture, action);
        QCOMPARE(root->property("actions").toInt(), 1);
        clock.advance(600);
        click(fixture, action);
        QCOMPARE(root->property("actions").toInt(), 2);
        QQuickItem *retry = fixture.find(u"emptyAction"_s);
        // The first message has an actionLabel but does not set hasAction, so its button exists
        // and is disabled. A label alone does not make the action available.
        QVERIFY(!retry->isEnabled());
        fixture.grab(u"kit_section_headers"_s);
    }

    void marqueeScrollsOnlyWhenTooWide()
    {
        FakeClock clock;
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    Column {
        x: 10; y: 10
        spacing: 10
        MarqueeText {
            objectName: "short"
            width: 300
            text: "Short title"
            horizontalAlignment: Text.AlignHCenter
        }
        MarqueeText {
            objectName: "long"
            width: 200
            text: "A very long track title that cannot fit in the room"
        }
        Marquee {
            objectName: "parts"
            width: 200
            contentKey: 1
            Row { spacing: 6; Text { text: "Artist"; color: "white" } Text { text: "Album of a much longer name than the room"; color: "gold" } }
        }
    })"),
            {320, 120});
        QVERIFY2(root, qPrintable(fixture.errors()));
        // The marquees decide whether to run once the texts are laid out, so both the clock and
        // the scene are settled before the running property is read.
        clock.settle();
        fixture.settle();
        // The short title fits its 300 and must stay still, while the long one, in a room of 200,
        // has to move. The third case does the same for a row of several texts in place of a
        // single string.
        QVERIFY(!fixture.find(u"short"_s)->property("running").toBool());
        QVERIFY(fixture.find(u"long"_s)->property("running").toBool());
        QVERIFY(fixture.find(u"parts"_s)->property("running").toBool());
        fixture.grab(u"kit_marquee"_s);
    }

    void fastScrollThumbAppearsOnScrollOnly()
    {
        FakeClock clock;
        SteppedAnimationDriver animations;
        animations.install();
        // The thumb holds back the pictures of its engine's image pipeline while dragged.
        QmlFixture fixture(clock);
        // Declared before the pipeline that is given its path, so the folder outlives the pipeline
        // and is removed after it.
        QTemporaryDir folder;
        OrviaImagePipeline images(clock, folder.path());
        // Installed in the engine before the scene is loaded, so the pipeline is already in place
        // when the thumb is created.
        images.install(fixture.engine());
        // Collects the state at every change signal. Comparing the whole list later checks the
        // number and the order of the switches, not just the last value.
        QList<bool> deferrals;
        connect(&images, &OrviaImagePipeline::scrollDeferChanged, this,
            [&] { deferrals << images.scrollDefer(); });
        QQuickItem *root = fixture.load(scene(R"(
    FastScrollable {
        objectName: "scrollable"
        anchors.fill: parent
        flickable: list
        ListView {
            id: list
            objectName: "list"
            anchors.fill: parent
            model: 200
            delegate: Text { required property int index; text: "Row " + index; color: "white"; height: 30 }
        }
    })"),
            {300, 400});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *column = fixture.find(u"thumbColumn"_s);
        QVERIFY(column->isVisible());
        // Before any scrolling the column is visible to the scene graph but fully transparent, so
        // the test reads the opacity and not isVisible().
        QCOMPARE(column->opacity(), 0.0);
        // 200 rows of 30 make a content height of 6000; in a window 400 high the list can scroll
        // to 5600. At 3000 the thumb must therefore have left the top, which the check y > 0
        // relies on.
        fixture.find(u"list"_s)->setProperty("contentY", 3000);
        fixture.settle();
        auto *thumb = qobject_cast<OrviaGestureDetector *>(fixture.find(u"thumb"_s));
        QVERIFY(thumb->y() > 0);
        // The column is enabled as soon as the list has scrolled, before the fade is stepped on.
        // The opacity reaches 1 only after the step of 250.
        QVERIFY(column->isEnabled());
        animations.step(250);
        QCOMPARE(column->opacity(), 1.0);
        fixture.grab(u"kit_fast_scroll_shown"_s);

        // Drag the thumb to the top.
        const QPoint start = thumb->mapToScene({15, 24}).toPoint();
        QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, start);
        // Ten moves of 60 end 600 above the starting point. The window is only 400 high, so the
        // pointer leaves it at the top, and the list must stop at 0 rather than scroll past its
        // start.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&fixture.window(), start - QPoint(0, step * 60));
        // One frame interval has to pass on the fake clock before the scroll position and the
        // deferral are read, since the clock does not move by itself.
        clock.advance(FastScrollThumbController::FrameInterval);
        fixture.settle();
        QCOMPARE(fixture.find(u"list"_s)->property("contentY").toReal(), 0.0);
        // Ten moves make one drag, so the deferral is switched on once and not again with every
        // move.
        QCOMPARE(deferrals, QList<bool>{true});
        QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, start - QPoint(0, 600));
        clock.advance(FastScrollThumbController::FrameInterval);
        // Releasing the thumb lets the pictures load again, with a single switch back. The extra
        // parentheses are needed because the macro would otherwise take the comma inside the
        // braces as the start of another argument.
        QCOMPARE(deferrals, (QList<bool>{true, false}));
        // After the hide delay the column is disabled again, so that a thumb no longer shown does
        // not catch presses meant for the list below it.
        clock.advance(FastScrollThumbController::HideDelay);
        fixture.settle();
        QVERIFY(!column->isEnabled());
    }

    void servicePages()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    property int logins: 0
    property int syncNows: 0
    RowLayout {
        anchors.fill: parent
        spacing: 0
        ServiceAuthScaffold {
            Layout.fillWidth: true
            Layout.fillHeight: true
            signedIn: false
            titleKey: "tab_tidal"
            signedOutBody: ServiceSignInView { logoPath: "assets/images/png/tidal_login.png"; onLogin: scene.logins++ }
        }
        ServiceSettingBody {
            Layout.fillWidth: true
            Layout.fillHeight: true
            account: "listener@example.com"
            subtitle: "HiFi Plus"
            syncMode: true
            service: "TIDAL"
            logoutMessageKey: "tidal_logout_confirm"
            showSyncNow: true
            onSyncNowRequested: scene.syncNows++
        }
    })"),
            {1000, 500});
        QVERIFY2(root, qPrintable(fixture.errors()));
        // The sign-in view is on screen because the scaffold is told that signedIn is false. The
        // click has to pass from the button through the view's login signal to the counter in the
        // scene.
        click(fixture, fixture.find(u"loginButton"_s));
        QCOMPARE(root->property("logins").toInt(), 1);
        // The second counter belongs to the settings body next to it, so each button is checked
        // against its own property and one signal cannot stand in for the other.
        click(fixture, fixture.find(u"syncNow"_s));
        QCOMPARE(root->property("syncNows").toInt(), 1);
        fixture.grab(u"kit_service_pages"_s);
    }

    void toggleTabViewKeepsBothBodies()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    property bool first: true
    ServiceToggleTabView {
        anchors.fill: parent
        firstLabel: "Collection"
        secondLabel: "Settings"
        firstSelected: scene.first
        onFirstChosen: scene.first = true
        onSecondChosen: scene.first = false
        firstBody: ListView { objectName: "collection"; model: 100; delegate: Text { required property int index; text: index; color: "white"; height: 30 } }
        secondBody: ServiceLoginRequiredMessage { objectName: "notice"; messageKey: "tidal_login_required" }
    })"),
            {600, 300});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *list = fixture.find(u"collection"_s);
        list->setProperty("contentY", 450);
        // The view does not switch by itself: firstSelected is bound to scene.first, and the view
        // only reports the choice. The handler changes the property and the binding brings the new
        // side up, which is why the property is checked before the body.
        click(fixture, textItem(fixture, u"Settings"_s));
        QVERIFY(!root->property("first").toBool());
        QVERIFY(fixture.find(u"notice"_s)->isVisible());
        fixture.grab(u"kit_toggle_second"_s);
        click(fixture, textItem(fixture, u"Collection"_s));
        // Coming back must give the very same list at the same position. A body created anew on
        // each switch would have another address and start at 0.
        QCOMPARE(fixture.find(u"collection"_s), list);
        QCOMPARE(list->property("contentY").toReal(), 450.0);
    }

    // The arrow keys move the focus within a list (Up, Down), a grid (all four) and a tab bar
    // (Left, Right), to the neighbouring item's control; at an end, or across the view's
    // axis, the focus stays where it is.
    void arrowKeysMoveTheFocusWithinAView_data()
    {
        // start and reached are names as controlName gives them; keys holds one or more key names
        // with a space between them, pressed in that order.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("reached");
        QTest::addRow("list: down to the next row") << u"row0"_s << u"Down"_s << u"row1"_s;
        QTest::addRow("list: up to the row before") << u"row2"_s << u"Up"_s << u"row1"_s;
        QTest::addRow("list: up at the first row") << u"row0"_s << u"Up"_s << u"row0"_s;
        QTest::addRow("list: sideways is not its axis") << u"row1"_s << u"Right"_s << u"row1"_s;
        // Header and footer are controls as well and belong to the same chain as the rows: header,
        // row 0 to row 29, footer. The keys must cross from one kind to the next in both
        // directions.
        QTest::addRow("list: down from its header") << u"listHeader"_s << u"Down"_s << u"row0"_s;
        QTest::addRow("list: up from its header") << u"listHeader"_s << u"Up"_s << u"listHeader"_s;
        // The model has 30 rows counted from 0, so the one above the footer is row 29. The list
        // has to scroll to its end before the footer can be reached at all.
        QTest::addRow("list: up from its footer") << u"listFooter"_s << u"Up"_s << u"row29"_s;
        // The header takes 30 and each row 40, so row 8 starts 30 + 8 * 40 = 350 below the top of
        // the content, while the view is 200 high. The later rows need not exist when the first
        // key is pressed.
        QTest::addRow("list: down past its window")
            << u"row0"_s << u"Down Down Down Down Down Down Down Down"_s << u"row8"_s;
        QTest::addRow("grid: right one cell") << u"cell0"_s << u"Right"_s << u"cell1"_s;
        QTest::addRow("grid: left one cell") << u"cell4"_s << u"Left"_s << u"cell3"_s;
        // With 3 columns a step down adds 3 and a step up takes 3 away: cell 1 goes to 4, and cell
        // 7 back to 4.
        QTest::addRow("grid: down one row") << u"cell1"_s << u"Down"_s << u"cell4"_s;
        QTest::addRow("grid: up one row") << u"cell7"_s << u"Up"_s << u"cell4"_s;
        QTest::addRow("grid: up on the first row") << u"cell1"_s << u"Up"_s << u"cell1"_s;
        // Ten cells fill three rows and leave cell 9 alone in the fourth. Straight below cell 8
        // would be 11, which does not exist, so the focus goes to the last cell instead of staying
        // put.
        QTest::addRow("grid: down to a short last row") << u"cell8"_s << u"Down"_s << u"cell9"_s;
        QTest::addRow("grid: down on the last row") << u"cell9"_s << u"Down"_s << u"cell9"_s;
        QTest::addRow("grid: right past its last cell") << u"cell9"_s << u"Right"_s << u"cell9"_s;
        QTest::addRow("tabs: right to the next tab") << u"tab0"_s << u"Right"_s << u"tab1"_s;
        QTest::addRow("tabs: left to the tab before") << u"tab2"_s << u"Left"_s << u"tab1"_s;
        QTest::addRow("tabs: left at the first tab") << u"tab0"_s << u"Left"_s << u"tab0"_s;
        QTest::addRow("tabs: down is not their axis") << u"tab1"_s << u"Down"_s << u"tab1"_s;
        QTest::addRow("page: down to the next row") << u"paneRow0"_s << u"Down"_s << u"paneRow1"_s;
        QTest::addRow("page: up to the row before") << u"paneRow3"_s << u"Up"_s << u"paneRow2"_s;
        QTest::addRow("page: up at the first row") << u"paneRow0"_s << u"Up"_s << u"paneRow0"_s;
        QTest::addRow("page: sideways is not its axis")
            << u"paneRow1"_s << u"Right"_s << u"paneRow1"_s;
        // Left and Right stand side by side at the same height. Down must skip the neighbour and
        // go to the row below, although the neighbour is the next control in Tab order.
        QTest::addRow("page: down over a row of two")
            << u"paneLeft"_s << u"Down"_s << u"paneLast"_s;
        // The reverse case: up from the right-hand control leads to the row above and not to its
        // left-hand neighbour.
        QTest::addRow("page: up from the second of a row")
            << u"paneRight"_s << u"Up"_s << u"paneRow7"_s;
        // Seven presses reach row 7, the eighth the row of two, the ninth the last row. The tenth
        // has nowhere to go and must leave the focus there.
        QTest::addRow("page: down past its view")
            << u"paneRow0"_s << u"Down Down Down Down Down Down Down Down Down Down"_s
            << u"paneLast"_s;
        QTest::addRow("strip: right to the next tab")
            << u"underlineTab0"_s << u"Right"_s << u"underlineTab1"_s;
        QTest::addRow("strip: left to the tab before")
            << u"underlineTab2"_s << u"Left"_s << u"underlineTab1"_s;
        QTest::addRow("strip: left at the first tab")
            << u"underlineTab0"_s << u"Left"_s << u"underlineTab0"_s;
        QTest::addRow("strip: right at the last tab")
            << u"underlineTab2"_s << u"Right"_s << u"underlineTab2"_s;
    }

    void arrowKeysMoveTheFocusWithinAView()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, reached);
        QmlFixture fixture;
        QQuickItem *root = fixture.load(arrowKeyScene(), {680, 300});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickWindow &window = fixture.window();
        // Keyboard focus takes effect only in an active window, so the test waits for the
        // activation and fails here if it does not come, rather than later with a puzzling
        // "(none)".
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QQuickItem *first = namedControl(fixture, start);
        QVERIFY2(first, qPrintable(start));
        first->forceActiveFocus(Qt::TabFocusReason);
        // Each name is parsed as a key sequence of one key, so "Down" becomes Qt::Key_Down.
        // Settling after every key gives a list time to create the next row before the following
        // key asks for it.
        for (const QString &key : keys.split(u' ')) {
            QTest::keyClick(&window, Qt::Key(QKeySequence(key)[0].key()));
            fixture.settle();
        }
        QCOMPARE(controlName(window.activeFocusItem()), reached);
        // Moving the focus must not activate anything: no row was tapped, and the tab bar still
        // stands on its first tab even when the focus has moved to another.
        QCOMPARE(root->property("tapped").toInt(), -1);
        QCOMPARE(fixture.find(u"bar"_s)->property("currentIndex").toInt(), 0);
    }

    // The item an arrow reaches is scrolled into its view and draws the focus; Enter and
    // Space then activate it: a row taps, a tab is chosen.
    void arrowKeysShowAndActivateTheReachedItem()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(arrowKeyScene(), {680, 300});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickWindow &window = fixture.window();
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QQuickItem *list = fixture.find(u"list"_s);
        // The first row may be given back once scrolled away.
        QPointer<QQuickItem> top = namedControl(fixture, u"row0"_s);
        top->forceActiveFocus(Qt::TabFocusReason);
        // Unlike the table-driven test, the eight presses come without settling in between, as
        // with a key held down. None of them may be lost on the way to row 8.
        for (int press = 0; press < 8; ++press)
            QTest::keyClick(&window, Qt::Key_Down);
        fixture.settle();
        QQuickItem *row = window.activeFocusItem();
        QCOMPARE(controlName(row), u"row8"_s);
        // Maps the row into the coordinates of the list's own frame, which do not move with its
        // content. A row lying between 0 and the list's height is then shown in full, not just in
        // part.
        const QRectF shown = row->mapRectToItem(list, row->boundingRect());
        QVERIFY2(shown.top() >= 0 && shown.bottom() <= list->height(),
            qPrintable(u"row 8 at %1..%2"_s.arg(shown.top()).arg(shown.bottom())));
        QVERIFY(ringShown(row));
        // The first row passes if its delegate has been destroyed, which sets the pointer to null,
        // or if it still exists without a ring. Either way a single ring remains visible of the
        // two rows checked.
        QVERIFY(!top || !ringShown(top));
        fixture.grab(u"kit_arrow_keys_row"_s);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(root->property("tapped").toInt(), 8);

        // Down leads from cell 0 to 3, Right on to 4, and Space taps it. The delegate adds 100 to
        // its index, so 104 proves that a cell was tapped and not a row of the list.
        namedControl(fixture, u"cell0"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&window, Qt::Key_Down);
        QTest::keyClick(&window, Qt::Key_Right);
        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(root->property("tapped").toInt(), 104);

        QQuickItem *bar = fixture.find(u"bar"_s);
        namedControl(fixture, u"tab0"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&window, Qt::Key_Right);
        fixture.settle();
        QQuickItem *tab = window.activeFocusItem();
        QCOMPARE(controlName(tab), u"tab1"_s);
        // visualFocus is true only for focus that came by keyboard, so the arrow keys must pass
        // the focus on with a keyboard reason; without it the ring would stay hidden.
        QVERIFY(tab->property("visualFocus").toBool());
        QVERIFY(ringShown(tab));
        // Reaching a tab is not choosing it: the focus is on tab 1 while the current index is
        // still 0. The Return below makes the change and raises tabChosen.
        QCOMPARE(bar->property("currentIndex").toInt(), 0);
        fixture.grab(u"kit_arrow_keys_tab"_s);
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(bar->property("currentIndex").toInt(), 1);
        QCOMPARE(root->property("chosen").toInt(), 1);
        // Tab 2 is chosen with Space to show that both keys work, and that the arrows carry on
        // from the tab chosen last.
        QTest::keyClick(&window, Qt::Key_Right);
        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(bar->property("currentIndex").toInt(), 2);
        QCOMPARE(root->property("chosen").toInt(), 2);

        // A page of rows scrolls the reached row into its view.
        QQuickItem *pane = fixture.find(u"pane"_s);
        namedControl(fixture, u"paneRow0"_s)->forceActiveFocus(Qt::TabFocusReason);
        // Row 6 covers 240 to 280 of the content, while the page is 160 high. It is fully shown
        // only if the page has scrolled by at least 120.
        for (int press = 0; press < 6; ++press)
            QTest::keyClick(&window, Qt::Key_Down);
        fixture.settle();
        QQuickItem *paneRow = window.activeFocusItem();
        QCOMPARE(controlName(paneRow), u"paneRow6"_s);
        const QRectF inPane = paneRow->mapRectToItem(pane, paneRow->boundingRect());
        QVERIFY2(inPane.top() >= 0 && inPane.bottom() <= pane->height(),
            qPrintable(u"page row 6 at %1..%2"_s.arg(inPane.top()).arg(inPane.bottom())));
        QVERIFY(ringShown(paneRow));
        QTest::keyClick(&window, Qt::Key_Return);
        // Rows of the page add 200 to their index, so row 6 reports 206.
        QCOMPARE(root->property("tapped").toInt(), 206);
        // The way back up checks scrolling in the other direction. The page must end exactly at 0,
        // so that the first row is shown in full.
        for (int press = 0; press < 6; ++press)
            QTest::keyClick(&window, Qt::Key_Up);
        fixture.settle();
        QCOMPARE(controlName(window.activeFocusItem()), u"paneRow0"_s);
        QCOMPARE(pane->property("contentY").toReal(), 0.0);

        // The underlined strip: the reached tab draws the focus and is chosen by Enter.
        namedControl(fixture, u"underlineTab0"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&window, Qt::Key_Right);
        fixture.settle();
        QQuickItem *strip = window.activeFocusItem();
        QCOMPARE(controlName(strip), u"underlineTab1"_s);
        QVERIFY(ringShown(strip));
        fixture.grab(u"kit_arrow_keys_page_and_strip"_s);
        QTest::keyClick(&window, Qt::Key_Return);
        // The strip reports from 10 upwards, so its second tab, index 1, gives 11 and cannot be
        // confused with the tab bar's values.
        QCOMPARE(root->property("chosen").toInt(), 11);
    }

    // The menu of selectable text opens where it was asked, and only over a selection.
    void selectionMenuOpensOnlyOverASelection()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(scene(R"(
    TextEdit {
        id: text
        objectName: "text"
        width: 300
        text: "Blue in green"
        color: "white"
        readOnly: true
        selectByMouse: true
    }
    OrviaSelectionContextMenu { id: menu; objectName: "menu"; area: text }
    function openAt(x, y) { menu.openFor(x, y) })"),
            {400, 300});
        QVERIFY2(root, qPrintable(fixture.errors()));
        // The menu is looked up as a plain QObject and read through its properties, so the test
        // does not depend on its being an item in the scene.
        QObject *menu = root->findChild<QObject *>(u"menu"_s);
        QVERIFY(menu);
        // The parameters of openAt have no declared types, and such a QML function takes QVariant
        // arguments. Nothing is selected yet, so the request must leave the menu closed.
        QMetaObject::invokeMethod(root, "openAt", Q_ARG(QVariant, 40), Q_ARG(QVariant, 10));
        fixture.settle();
        QVERIFY(!menu->property("visible").toBool());

        // select() belongs to the text element's C++ class and takes plain integers, unlike
        // openAt. The range from 0 to 4 covers the word "Blue".
        QMetaObject::invokeMethod(fixture.find(u"text"_s), "select", Q_ARG(int, 0), Q_ARG(int, 4));
        QMetaObject::invokeMethod(root, "openAt", Q_ARG(QVariant, 40), Q_ARG(QVariant, 10));
        fixture.settle();
        QVERIFY(menu->property("visible").toBool());
        // The menu must appear at the very point passed to openAt. The point is far enough from
        // the edges of the 400 by 300 scene to be checked without rounding or shifting.
        QCOMPARE(menu->property("x").toReal(), 40.0);
        QCOMPARE(menu->property("y").toReal(), 10.0);
    }
};

// The class is declared in a source file, so its generated meta-object code is included at the
// very end: it needs the complete class and has to stand outside the namespace.
ORVIA_TEST(KitControlsScreensTest)

} // namespace orvia::test

#include "kit_controls_screens_test.moc"
