#include "qml_fixture.h"
#include "test_registry.h"

#include <QFile>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The share of the pixels of `item`'s box in `shot` that are within a small distance of
// `colour`.
double shareNear(const QImage &shot, QQuickItem *item, const QColor &colour)
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect pixels
        = QRectF(box.topLeft() * shot.devicePixelRatio(), box.size() * shot.devicePixelRatio())
              .toRect()
              .intersected(shot.rect());
    int near = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40)
                ++near;
        }
    }
    return pixels.isEmpty() ? 0 : double(near) / double(pixels.width() * pixels.height());
}

// Whether Qt's graphical effects module is loaded into this process: its plugin brings Qt's
// shader compiler, which takes 7 MB of memory from the moment it loads.
bool effectsModuleLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly)
        && maps.readAll().contains("libqtgraphicaleffectsprivateplugin");
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The kit's components that draw through shader effects (masks, tints, shadows) show their
// content on every scene graph, the software one included, where shader effects draw nothing.
// The suite runs once on the default scene graph and once more on the software one
// (tests/ui_kit/CMakeLists.txt).
class EffectFallbackTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOnTheSceneGraphAskedFor()
    {
        QmlFixture fixture;
        QVERIFY2(fixture.load("import QtQuick\nItem {}"_ba), qPrintable(fixture.errors()));
        (void)fixture.window().grabWindow();
        if (qgetenv("QT_QUICK_BACKEND") == "software")
            QCOMPARE(fixture.window().rendererInterface()->graphicsApi(),
                QSGRendererInterface::Software);
    }

    void drawsTheContent_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("least");

        // The play icon is a white triangle (a thirtieth of its box) on nothing: a tint shows
        // only where it is applied.
        QTest::addRow("tinted icon")
            << R"(AppImage { width: 96; height: 96; path: "assets/images/png/play_ico.png"
                             tint: "#ff0000" })"_ba
            << QColor(0xff, 0, 0) << 0.02;
        QTest::addRow("tinted icon, cropped and stretched")
            << R"(AppImage { width: 160; height: 60; path: "assets/images/png/play_ico.png"
                             fit: Image.PreserveAspectCrop; tint: "#00ff00" })"_ba
            << QColor(0, 0xff, 0) << 0.02;
        QTest::addRow("untinted icon")
            << R"(AppImage { width: 96; height: 96; path: "assets/images/png/play_ico.png" })"_ba
            << QColor(Qt::white) << 0.02;
        QTest::addRow("rounded clip of a picture")
            << R"(RoundedClip { width: 120; height: 120; radius: 24
                     Rectangle { anchors.fill: parent; color: "#2040ff" } })"_ba
            << QColor(0x20, 0x40, 0xff) << 0.85;
        QTest::addRow("circle clip") << R"(RoundedClip { width: 120; height: 120; circle: true
                     Rectangle { anchors.fill: parent; color: "#2040ff" } })"_ba
                                     << QColor(0x20, 0x40, 0xff) << 0.7;
        QTest::addRow("icon button's tinted icon")
            << R"(OrviaIconButton { width: 64; height: 64; iconSize: 64; onTap: {}
                     iconPath: "assets/images/png/play_ico.png"; tint: "#ffff00" })"_ba
            << QColor(0xff, 0xff, 0) << 0.02;
    }

    void drawsTheContent()
    {
        QFETCH(QByteArray, item);
        QFETCH(QColor, colour);
        QFETCH(double, least);

        QmlFixture fixture;
        // The item at (20, 20) on black, named "probe".
        item.insert(item.indexOf('{') + 1, " objectName: \"probe\"; x: 20; y: 20;");
        QQuickItem *root = fixture.load(
            "import QtQuick\nimport Ui.Kit\nRectangle {\ncolor: \"black\"\n" + item + "\n}",
            QSize(240, 200));
        QVERIFY2(root, qPrintable(fixture.errors()));
        const QString name
            = QString::fromLatin1(QTest::currentDataTag()).remove(u',').replace(u' ', u'_');
        QQuickItem *probe = fixture.find(u"probe"_s);
        // Pictures load apart from the frames (a canvas's too): a few frames may pass first.
        double share = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         share = shareNear(fixture.window().grabWindow(), probe, colour);
                         return share >= least;
                     },
                     5000),
            qPrintable(u"%1 of the box in %2, wanted %3 at least"_s.arg(share)
                           .arg(colour.name())
                           .arg(least)));
        fixture.grab(u"fallback_"_s + name);
        // The scene graph frees the textures of removed items at its next frame.
        QVERIFY(fixture.load("import QtQuick\nItem {}"_ba));
        (void)fixture.window().grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)fixture.window().grabWindow();
    }

    // The kit's effects load that module only where one is made: never on the software scene
    // graph, whatever the kit draws there.
    void theEffectsModuleLoadsOnlyWhereAnEffectIsMade()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Item {
    AppImage { width: 48; height: 48; path: "assets/images/png/play_ico.png"; tint: "#ff0000" }
    RoundedClip { y: 60; width: 48; height: 48; radius: 12; Rectangle { anchors.fill: parent } }
    OrviaNetworkImage { x: 60; width: 48; height: 48; circle: true }
}
)",
            QSize(120, 120));
        QVERIFY2(root, qPrintable(fixture.errors()));
        (void)fixture.window().grabWindow();
        const bool software
            = fixture.window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        QCOMPARE(effectsModuleLoaded(), !software);
    }
};

} // namespace orvia::test

using orvia::test::EffectFallbackTest;
ORVIA_TEST(EffectFallbackTest)
#include "effect_fallback_test.moc"
