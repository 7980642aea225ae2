#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QRectF sceneRectOf(const QQuickItem *item)
{
    return item->mapRectToScene(item->boundingRect());
}

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The side navigation with more tabs than its column holds: its list ends above the services
// entry at its foot and above the mini player, so no row lies under either, an indicator beside
// it shows that it scrolls, a screen reader is told of only the rows the list shows, and every
// row, scrolled to, opens where it is clicked.
class ShellSideNavRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRowShowsInTheListAndOpensWhereClicked_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addRow("default") << QSize(1134, 800);
        QTest::addRow("smallest") << QSize(900, 800);
    }

    void everyRowShowsInTheListAndOpensWhereClicked()
    {
        QFETCH(QSize, size);
        const QStringList menu{u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s, u"APPLE_MUSIC"_s,
            u"KUGOU"_s, u"ORVIA_RADIO"_s, u"RADIO"_s, u"FM_TUNER"_s, u"VIDEO"_s, u"SETTING"_s};
        ShownApp shown(u"side_nav_rows_"_s, ShownApp::withMenu(menu));
        QVERIFY(shown.started);
        shown.announceMenu();
        QQuickWindow &window = shown.screen->window;
        window.resize(size);
        const auto named = [&](const QString &name) {
            const QList<QQuickItem *> found = shown.visibleNamed(name);
            return found.isEmpty() ? nullptr : found.first();
        };
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            QQuickItem *list = named(u"sideNavTabs"_s);
            return window.contentItem()->height() == size.height() && list
                && list->property("count").toInt() >= menu.size();
        }));
        QQuickItem *list = named(u"sideNavTabs"_s);
        QQuickItem *bar = named(u"miniPlayerBar"_s);
        QVERIFY(list && bar);
        const int count = list->property("count").toInt();
        const QRectF shownArea = sceneRectOf(list);
        QVERIFY2(shownArea.bottom() <= sceneRectOf(bar).top(),
            qPrintable(
                u"the list ends at %1, the mini player begins at %2"_s.arg(shownArea.bottom())
                    .arg(sceneRectOf(bar).top())));
        QQuickItem *services = nullptr;
        for (QQuickItem *entry : shown.visibleNamed(u"sideNavItem"_s)) {
            if (!isWithin(entry, list))
                services = entry;
        }
        if (services) {
            QVERIFY2(shownArea.bottom() <= sceneRectOf(services).top(),
                qPrintable(u"the list ends at %1, the services entry begins at %2"_s
                               .arg(shownArea.bottom())
                               .arg(sceneRectOf(services).top())));
            QVERIFY2(sceneRectOf(services).bottom() <= sceneRectOf(bar).top(),
                qPrintable(u"the services entry ends at %1, the mini player begins at %2"_s
                               .arg(sceneRectOf(services).bottom())
                               .arg(sceneRectOf(bar).top())));
        }
        // The column tells that it scrolls: its indicator shows beside the list, as tall as
        // the list, and its thumb as long as the share of the rows in sight.
        QQuickItem *indicator = named(u"sideNavScrollIndicator"_s);
        QVERIFY(indicator);
        const auto *thumb = indicator->property("contentItem").value<QQuickItem *>();
        QVERIFY(thumb && thumb->isVisible() && thumb->opacity() > 0);
        QVERIFY(!isWithin(indicator, list));
        QCOMPARE(sceneRectOf(indicator).top(), shownArea.top());
        QCOMPARE(sceneRectOf(indicator).bottom(), shownArea.bottom());
        QVERIFY(sceneRectOf(indicator).right() <= sceneRectOf(named(u"sideNav"_s)).right());
        QVERIFY(indicator->property("size").toReal() < 1);
        // The rows the list holds, with their index in it.
        const auto rows = [&] {
            QMap<int, QQuickItem *> found;
            for (QQuickItem *entry : shown.visibleNamed(u"sideNavItem"_s)) {
                if (isWithin(entry, list))
                    found.insert(entry->property("index").toInt(), entry);
            }
            return found;
        };
        // A row a screen reader is told of is one the list draws, at least in part.
        const auto rowsOutside = [&] {
            QStringList outside;
            const QMap<int, QQuickItem *> shownRows = rows();
            for (QQuickItem *row : shownRows) {
                const QRectF drawn = sceneRectOf(row).intersected(shownArea);
                if (drawn.height() <= 0)
                    outside.append(u"%1 at %2"_s.arg(row->property("tabName").toString())
                                       .arg(sceneRectOf(row).top()));
            }
            return outside;
        };
        shown.screen->grab(u"%1x%2"_s.arg(size.width()).arg(size.height()));
        QVERIFY2(rowsOutside().isEmpty(),
            qPrintable(u"shown outside the list (%1 to %2): "_s.arg(shownArea.top())
                           .arg(shownArea.bottom())
                + rowsOutside().join(u", "_s)));
        // More rows than the column holds: the last ones are reached by scrolling.
        QVERIFY(sceneRectOf(rows().last()).bottom() > shownArea.bottom() || rows().size() < count);

        QStringList missed;
        for (int index = 0; index < count; ++index) {
            constexpr int Contain = 4; // ListView.Contain
            QMetaObject::invokeMethod(
                list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, Contain));
            QmlScreenFixture::settle();
            QQuickItem *row = rows().value(index);
            QVERIFY(row);
            const QString name = row->property("tabName").toString();
            QVERIFY2(shownArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRectOf(row)),
                qPrintable(name));
            QVERIFY2(rowsOutside().isEmpty(), qPrintable(rowsOutside().join(u", "_s)));
            shown.click(row);
            if (!shown.rig.settleUntil([&] {
                    QmlScreenFixture::settle();
                    QQuickItem *now = rows().value(index);
                    return now && now->property("isSelected").toBool();
                }))
                missed.append(u"%1 (the route is %2)"_s.arg(name, shown.router().location()));
        }
        QVERIFY2(missed.isEmpty(),
            qPrintable(u"a click at the row's centre did not open it: "_s + missed.join(u", "_s)));
    }
};

} // namespace orvia::test

using orvia::test::ShellSideNavRowsTest;
ORVIA_TEST(ShellSideNavRowsTest)
#include "shell_side_nav_rows_test.moc"
