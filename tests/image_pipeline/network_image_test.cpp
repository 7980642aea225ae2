/*
 * Loads QML scenes whose pictures come from a loopback server and checks what ends up on screen.
 * Each test puts its routes on the rig's server and installs the rig's pipeline in the fixture's
 * engine before it loads the scene. One test reads the decoded sizes of bare images; the other
 * waits for loading and fading to end, then samples pixels of a single grabbed frame. Both finish
 * by loading an empty scene and drawing it while the rig is still alive.
 */
#include "image_rig.h"
#include "qml_warnings.h"
#include "test_registry.h"
#include "ui_kit/qml_fixture.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using Look = OrviaNetworkImageController::Look;

namespace {
namespace ORVIA_UNIT {

// One control per look, side by side; `base` is the picture server.
QByteArray statesScene(const QString &base)
{
    return uR"(
import QtQuick
import Ui.Kit
Row {
    spacing: 10
    padding: 10
    OrviaNetworkImage { objectName: "none"; size: 100 }
    OrviaNetworkImage { objectName: "colour"; size: 100; placeholderColor: "#3050A0" }
    OrviaNetworkImage { objectName: "badAsset"; size: 100; placeholderAsset: "assets/images/png/none.png" }
    OrviaNetworkImage { objectName: "loading"; size: 100; url: "%1/held.jpg" }
    OrviaNetworkImage { objectName: "square"; size: 100; url: "%1/a.jpg" }
    OrviaNetworkImage { objectName: "ready"; size: 100; radius: 16; url: "%1/a.jpg" }
    OrviaNetworkImage { objectName: "circle"; size: 100; circle: true; url: "%1/a.jpg" }
    OrviaNetworkImage { objectName: "failed"; size: 100; url: "%1/missing.jpg" }
}
)"_s.arg(base)
        .toUtf8();
}

int lookOf(QQuickItem *item)
{
    return item ? item->property("look").toInt() : -1;
}

} // namespace ORVIA_UNIT
} // namespace

class NetworkImageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The bare source decodes at the width asked for; a URL that does not resolve gives the
    // default thumbnail.
    void bareSourceFollowsTheUrlRules()
    {
        // Declared before the fixture and so destroyed after it: the engine goes while the
        // pipeline installed in it still exists.
        ImageRig rig;
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(600)));
        QmlFixture fixture;
        rig.pipeline.install(fixture.engine());
        QQuickItem *root = fixture.load(uR"(
import QtQuick
import Ui.Kit
Row {
    Image { objectName: "cover"; source: OrviaNetworkImages.provider("%1/a.jpg", 128) }
    Image { objectName: "none"; source: OrviaNetworkImages.provider("null") }
}
)"_s.arg(rig.server.baseUrl())
                                            .toUtf8());
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *cover = fixture.find(u"cover"_s);
        QQuickItem *none = fixture.find(u"none"_s);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return cover->property("status").toInt() == 1
                    && none->property("status").toInt() == 1;
            },
            5000));
        // The 600-pixel picture comes out at the 128 asked for, while the text "null" counts as no
        // URL and gives the thumbnail at 460.
        QCOMPARE(cover->property("sourceSize").toSize(), QSize(128, 128));
        QCOMPARE(none->property("sourceSize").toSize(), QSize(460, 460));
        QVERIFY(fixture.load("import QtQuick\nItem {}"_ba));
        (void)fixture.window().grabWindow();
    }

    void showsEachLook()
    {
        ImageRig rig;
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(600)));
        rig.server.route("GET", u"/held.jpg"_s, TestHttpServer::hold());
        QmlFixture fixture;
        rig.pipeline.install(fixture.engine());
        // Announced before the load, which is when the missing asset can first be reported.
        expectQmlWarning(QRegularExpression(u"Cannot open: .*none\\.png"_s));
        // Eight controls of 100, seven gaps of 10 and a padding of 10 on both sides fill 890 x 120
        // exactly.
        QQuickItem *root
            = fixture.load(ORVIA_UNIT::statesScene(rig.server.baseUrl()), QSize(890, 120));
        QVERIFY2(root, qPrintable(fixture.errors()));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return ORVIA_UNIT::lookOf(fixture.find(u"circle"_s)) == int(Look::Ready)
                    && ORVIA_UNIT::lookOf(fixture.find(u"failed"_s)) == int(Look::Placeholder)
                    && fixture.find(u"ready"_s)->childItems().size() > 0;
            },
            5000));
        // The pictures are there and have faded in, to the end.
        QList<QQuickItem *> pictures;
        for (const QString &name : {u"square"_s, u"ready"_s, u"circle"_s})
            pictures.append(fixture.find(name)->findChild<QQuickItem *>(u"picture"_s));
        // The Ready look belongs to the control; the inner image has a status of its own (1 is
        // Image.Ready), so it is waited for separately.
        QVERIFY(QTest::qWaitFor(
            [&pictures] {
                return std::all_of(pictures.cbegin(), pictures.cend(), [](QQuickItem *picture) {
                    return picture && picture->property("status").toInt() == 1;
                });
            },
            5000));
        QVERIFY(QTest::qWaitFor(
            [&pictures] {
                // Full opacity marks the end of the fade; a frame grabbed earlier would show mixed
                // colours.
                return std::all_of(pictures.cbegin(), pictures.cend(),
                    [](QQuickItem *picture) { return picture->opacity() == 1.0; });
            },
            5000));
        const QImage shot = fixture.grab(u"network_image_looks"_s);
        // The grab is in device pixels, the scene in logical ones: the centre of "colour" is (170,
        // 60), which is (340, 120) in a grab of ratio 2.
        const auto centre = [&shot, &fixture](const QString &name) {
            QQuickItem *item = fixture.find(name);
            const QPointF point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            return shot.pixelColor((point * shot.devicePixelRatio()).toPoint());
        };
        // Two pixels in from the corner lies outside both masks: about 20 from the centre of the
        // 16-pixel arc, and about 68 from the centre of the 50-pixel circle.
        const auto corner = [&shot, &fixture](const QString &name) {
            QQuickItem *item = fixture.find(name);
            const QPointF point = item->mapToScene(QPointF(2, 2));
            return shot.pixelColor((point * shot.devicePixelRatio()).toPoint());
        };
        QCOMPARE(ORVIA_UNIT::lookOf(fixture.find(u"none"_s)), int(Look::Placeholder));
        QCOMPARE(centre(u"colour"_s), QColor(0x30, 0x50, 0xA0));
        QCOMPARE(corner(u"badAsset"_s), QColor(0x1C, 0x1C, 0x1E));
        // The held route leaves this request open, so the skeleton is still there when the other
        // controls are done.
        QCOMPARE(ORVIA_UNIT::lookOf(fixture.find(u"loading"_s)), int(Look::Skeleton));
        QCOMPARE(centre(u"loading"_s), QColor(0x14, 0x14, 0x14));
        // The picture's light disc in the middle.
        for (const QString &name : {u"square"_s, u"ready"_s, u"circle"_s})
            QVERIFY2(centre(name).lightness() > 150, qPrintable(name));
        // Masks are shader effects, which the software renderer does not draw.
        if (fixture.window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
            QCOMPARE(corner(u"ready"_s), QColor(Qt::black));
            QCOMPARE(corner(u"circle"_s), QColor(Qt::black));
        }
        // Three requests for five controls with a URL: the three on a.jpg share one, and held.jpg
        // and missing.jpg take one each.
        QCOMPARE(rig.server.requestCount(), 3);

        // The scene graph frees the textures of removed items at its next frame; a window
        // that goes without one leaves them behind.
        QVERIFY(fixture.load("import QtQuick\nItem {}"_ba));
        (void)fixture.window().grabWindow();
        // Removed items may still be waiting for their deferred deletion; it runs here, so that
        // the second frame can free what they held.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)fixture.window().grabWindow();
    }
};

ORVIA_TEST(NetworkImageTest)

} // namespace orvia::test

#include "network_image_test.moc"
