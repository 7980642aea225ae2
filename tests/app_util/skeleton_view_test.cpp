/*
 * Loads the skeleton placeholders from their QML source files into an offscreen window and checks
 * the geometry of the boxes they draw. `SkeletonFixture` builds the engine, window and root item;
 * the tests then find boxes by exact size, compare their positions relative to the root and save a
 * screenshot. A failed load leaves `root` null, so each test checks it, reporting `errors`, before
 * touching anything else.
 */
#include "core/clock.h"
#include "screenshot.h"
#include "test_registry.h"
#include "ui_kit/app_clock.h"

#include <QCoreApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// A statically linked QML plugin has to be imported explicitly, or the linker may drop it and its
// module would not be found.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// One loading placeholder from the source folder in an offscreen window.
class SkeletonFixture
{
public:
    SkeletonFixture(const QString &file, const QVariantMap &properties)
    {
        // The import path and the clock are set before the component is created, since its imports
        // and bindings are evaluated while it loads.
        engine.addImportPath(u"qrc:/"_s);
        AppClock::install(engine, Clock::instance());
        window.resize(900, 640);
        QQmlComponent component(&engine,
            QUrl::fromLocalFile(
                QStringLiteral(QT_TESTCASE_SOURCEDIR "/../app/orvia_one/app_state/display/qml/")
                + file));
        root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        errors = component.errorString();
        if (!root)
            return;
        // Only the width is imposed, here 900; the height stays the placeholder's own, which the
        // carousel test relies on.
        root->setWidth(window.width());
        root->setParentItem(window.contentItem());
        window.show();
        QCoreApplication::processEvents();
    }

    // Items of `width` × `height` under `item`, in tree order.
    static QList<QQuickItem *> boxes(QQuickItem *item, qreal width, qreal height)
    {
        QList<QQuickItem *> found;
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) {
            // Sizes are compared exactly. The class is matched by name because `QQuickRectangle`
            // has no public header.
            if (child->isVisible() && child->width() == width && child->height() == height
                && child->inherits("QQuickRectangle"))
                found.append(child);
            found += boxes(child, width, height);
        }
        return found;
    }

    void save(const QString &name) { saveScreenshot(window.grabWindow(), name); }

    // Members are destroyed in reverse order, so the root item goes before the window showing it
    // and the engine that created it. Keep `engine` first.
    QQmlEngine engine;
    QQuickWindow window;
    // `setParentItem` sets only the visual parent, so ownership stays here.
    std::unique_ptr<QQuickItem> root;
    QString errors;
};

class SkeletonViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void carouselPlacesBoxesTheCardGapApart()
    {
        SkeletonFixture fixture(u"SkeletonCarousel.qml"_s,
            {{u"itemWidth"_s, 230}, {u"itemHeight"_s, 230}, {u"sideInset"_s, 90},
                {u"count"_s, 10}});
        QVERIFY2(fixture.root, qPrintable(fixture.errors));
        QCOMPARE(fixture.root->height(), 230.0);
        const QList<QQuickItem *> boxes = SkeletonFixture::boxes(fixture.root.get(), 230, 230);
        QVERIFY(boxes.size() >= 3); // the rest lies beyond the window
        QCOMPARE(boxes.at(0)->mapToItem(fixture.root.get(), QPointF()).x(), 90.0);
        // The second box starts at 340: inset 90, box 230, gap 20.
        QCOMPARE(boxes.at(1)->mapToItem(fixture.root.get(), QPointF()).x(), 90.0 + 230 + 20);
        QCOMPARE(boxes.at(0)->property("radius").toReal(), 8.0);
        fixture.save(u"skeleton_carousel"_s);
    }

    void trackListHasTenPaddedRows()
    {
        SkeletonFixture fixture(u"SkeletonTrackList.qml"_s, {{u"sideInset"_s, 16}});
        QVERIFY2(fixture.root, qPrintable(fixture.errors));
        const QList<QQuickItem *> covers = SkeletonFixture::boxes(fixture.root.get(), 48, 48);
        QCOMPARE(covers.size(), 10);
        QCOMPARE(covers.at(0)->mapToItem(fixture.root.get(), QPointF()), QPointF(16, 6));
        // Rows repeat every 60 pixels: the 48 cover plus 12 of padding, 6 of it above the cover.
        QCOMPARE(covers.at(1)->mapToItem(fixture.root.get(), QPointF()), QPointF(16, 66));
        const QList<QQuickItem *> subtitles = SkeletonFixture::boxes(fixture.root.get(), 120, 12);
        QCOMPARE(subtitles.size(), 10);
        // The 14-high bar takes the width left over: 900 less two insets of 16, the 48 cover and a
        // gap of 12 gives 808.
        QCOMPARE(SkeletonFixture::boxes(fixture.root.get(), 900 - 32 - 48 - 12, 14).size(), 10);
        fixture.save(u"skeleton_track_list"_s);
    }
};

} // namespace orvia::test

using orvia::test::SkeletonViewTest;
ORVIA_TEST(SkeletonViewTest)
#include "skeleton_view_test.moc"
