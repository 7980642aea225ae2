#include "card_items.h"
#include "core/cover_grid_store.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "qml_screen_fixture.h"
#include "row_marks_rig.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/grid_columns.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString SceneUrl = u"qrc:/content_sections_test/TogglableGridScene.qml"_s;

// The grid as the content list places it: the app's view mode is the scene's `listMode`,
// which the toggle flips; the scene keeps the last tapped title and counts the taps.
const QByteArray GridScene = R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentItemListModel items
    required property ContentSectionServices services
    required property bool listMode
    required property bool gridOnly
    required property bool kugouPerfection
    property string tapped: ""
    property int taps: 0
    color: "black"
    TogglableGrid {
        objectName: "grid"
        anchors.fill: parent
        items: scene.items
        services: scene.services
        listMode: scene.listMode
        gridOnly: scene.gridOnly
        kugouPerfection: scene.kugouPerfection
        onViewModeToggled: scene.listMode = !scene.listMode
        onItemTapped: face => { scene.tapped = face.title; scene.taps += 1 }
    }
}
)";

QList<ContentItem> gridItems()
{
    return {cardItem(ContentItemKind::album, "{'source':'TIDAL'}", u"a1"_s, u"Kind of Blue"_s,
                u"Miles Davis"_s),
        cardItem(ContentItemKind::playlist, "{'source':'TIDAL','numberOfTracks':12}", u"p1"_s,
            u"Late night"_s, u"A plain subtitle"_s),
        cardItem(ContentItemKind::track, "{'source':'APPLE_MUSIC'}", u"t1"_s, u"Locked track"_s,
            u"Artist"_s),
        cardItem(ContentItemKind::track, "{'source':'TIDAL','duration':200}", u"t2"_s,
            u"Open track"_s, u"Artist"_s),
        cardItem(ContentItemKind::album, "{'source':'KUGOU'}", u"a2"_s, u"Perfect one"_s)};
}

struct GridRig
{
    GridRig()
        : columns(CoverGridStore(*prefs))
        , services({.rowMarks = &rows.marks, .gridColumns = &columns, .tablet = false})
    {
        items.setItems(gridItems());
    }

    RowMarksRig rows;
    TempPreferences prefs;
    GridColumns columns;
    ContentSectionServices services;
    ContentItemListModel items;
};

// The grid's options as the scene takes them.
struct GridModes
{
    bool listMode = false;
    bool gridOnly = false;
    bool kugouPerfection = false;
};

QQuickItem *loadGrid(QmlScreenFixture &screen, GridRig &rig, GridModes modes, QSize size)
{
    return screen.loadText(GridScene, QUrl(SceneUrl),
        {{u"items"_s, QVariant::fromValue<QObject *>(&rig.items)},
            {u"services"_s, QVariant::fromValue<QObject *>(&rig.services)},
            {u"listMode"_s, modes.listMode}, {u"gridOnly"_s, modes.gridOnly},
            {u"kugouPerfection"_s, modes.kugouPerfection}},
        size);
}

QList<QQuickItem *> shownNamed(QQuickItem *within, const QString &name)
{
    QList<QQuickItem *> found;
    QmlScreenFixture::findIn(within, [&](QQuickItem *item) {
        if (item->objectName() == name && item->isVisible())
            found.append(item);
        return false;
    });
    return found;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class TogglableGridScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachModeShowsItsBody_data()
    {
        QTest::addColumn<bool>("listMode");
        QTest::addColumn<bool>("gridOnly");
        QTest::addColumn<bool>("kugouPerfection");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<QString>("cell");
        QTest::addRow("grid mode") << false << false << false << true << u"togglableCard"_s;
        QTest::addRow("list mode") << true << false << false << true << u"togglableRow"_s;
        QTest::addRow("grid only ignores list mode")
            << true << true << false << false << u"togglableCard"_s;
        QTest::addRow("perfection in grid mode")
            << false << false << true << true << u"togglablePerfection"_s;
        QTest::addRow("perfection in list mode")
            << true << false << true << true << u"togglablePerfection"_s;
    }

    // The toolbar is there unless the owner wants the grid alone; list mode draws rows, except
    // for the grid-only owner and Kugou's curated albums, which are always their square grid.
    void eachModeShowsItsBody()
    {
        QFETCH(bool, listMode);
        QFETCH(bool, gridOnly);
        QFETCH(bool, kugouPerfection);
        QFETCH(bool, toolbar);
        QFETCH(QString, cell);
        GridRig rig;
        QmlScreenFixture screen{u"content_sections_"_s, rig.rows.clock};
        QQuickItem *root
            = loadGrid(screen, rig, {listMode, gridOnly, kugouPerfection}, QSize(1200, 800));
        QVERIFY2(root, qPrintable(screen.errors));
        rig.rows.clock.settle();
        QmlScreenFixture::settle();
        screen.grab(u"togglable_%1"_s.arg(
            QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));

        QCOMPARE(screen.find(u"togglableToolbar"_s)->isVisible(), toolbar);
        const QList<QQuickItem *> cells = shownNamed(root, cell);
        QCOMPARE(cells.size(), int(gridItems().size()));
        for (const QString &other :
            {u"togglableCard"_s, u"togglableRow"_s, u"togglablePerfection"_s}) {
            if (other != cell)
                QVERIFY2(shownNamed(root, other).isEmpty(), qPrintable(other));
        }
        if (cell == u"togglablePerfection"_s)
            QCOMPARE(cells.first()->height(), cells.first()->width());
        if (cell != u"togglableRow"_s) {
            // Without the owner's padding the grid keeps 16 pixels free at its left.
            QQuickItem *grid = screen.find(u"grid"_s);
            QCOMPARE(cells.first()->mapToItem(grid, QPointF(0, 0)).x(), 16.0);
        }
    }

    // The toggle flips the app's mode; in list mode an unavailable streaming track shows as
    // not playable and its tap is the not-playable toast, a playable row's tap reaches the
    // owner, and a playlist row shows its own line instead of the subtitle.
    void theToggleAndTheRows()
    {
        GridRig rig;
        QmlScreenFixture screen{u"content_sections_"_s, rig.rows.clock};
        QQuickItem *root = loadGrid(screen, rig, {}, QSize(1000, 700));
        QVERIFY2(root, qPrintable(screen.errors));
        QmlScreenFixture::settle();
        QQuickItem *cardOne = shownNamed(root, u"togglableCard"_s).first();
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            cardOne->mapToScene({cardOne->width() / 2, cardOne->width() / 2}).toPoint());
        QmlScreenFixture::settle();
        QCOMPARE(root->property("tapped").toString(), u"Kind of Blue"_s);

        QQuickItem *toggle = screen.find(u"viewModeToggle"_s);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            toggle->mapToScene({toggle->width() / 2, toggle->height() / 2}).toPoint());
        rig.rows.clock.settle();
        QmlScreenFixture::settle();
        QVERIFY(root->property("listMode").toBool());
        // The list gets its height from the layout's next polish, and its rows with it.
        QTRY_COMPARE(shownNamed(root, u"togglableRow"_s).size(), int(gridItems().size()));
        const QList<QQuickItem *> rows = shownNamed(root, u"togglableRow"_s);
        screen.grab(u"togglable_rows"_s);

        QQuickItem *locked = rows.at(2)->parentItem();
        QVERIFY(!locked->property("isPlayable").toBool());
        QVERIFY(rows.at(3)->parentItem()->property("isPlayable").toBool());
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            locked->mapToScene({300, locked->height() / 2}).toPoint());
        rig.rows.clock.settle();
        QCOMPARE(root->property("taps").toInt(), 1);
        QCOMPARE(rig.rows.toasts.message(), u"track_not_playable"_s);
        QQuickItem *open = rows.at(3)->parentItem();
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            open->mapToScene({300, open->height() / 2}).toPoint());
        QCOMPARE(root->property("taps").toInt(), 2);
        QCOMPARE(root->property("tapped").toString(), u"Open track"_s);

        const QStringList texts = screen.visibleTexts();
        QVERIFY(texts.contains(u"Miles Davis"_s));
        // The playlist's own line stands after its service badge, in the rest of the line.
        QQuickItem *line = QmlScreenFixture::findIn(rows.at(1),
            [](QQuickItem *item) { return item->objectName() == u"trackSubtitleView"_s; });
        QVERIFY(line && line->isVisible());
        QVERIFY(line->x() > 0);
        QVERIFY(line->width() > 100);
        QCOMPARE(shownNamed(root, u"togglableMore"_s).size(), int(gridItems().size()));
        // The last row keeps 24 pixels below it; the list is not padded otherwise.
        QQuickItem *list = screen.find(u"togglableRows"_s);
        QCOMPARE(list->property("bottomMargin").toReal(), 24.0);
        QCOMPARE(rows.first()->parentItem()->mapToItem(list, QPointF(0, 0)).x(), 0.0);
    }
};

} // namespace orvia::test

using orvia::test::TogglableGridScreensTest;
ORVIA_TEST(TogglableGridScreensTest)
#include "togglable_grid_screens_test.moc"
