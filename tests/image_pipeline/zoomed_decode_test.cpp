/*
 * Checks that the content zoom reaches what depends on it: the width a picture is decoded at, and
 * the scale and place of pop-ups. The data-driven test loads one picture inside a scaled root,
 * compares the control's decode width with that of the image on screen, then changes the scale.
 * The pop-up test reads bindings on the attached scale, measures an open pop-up in scene
 * coordinates, then changes and removes the root to see the bindings follow.
 */
#include "child_items.h"
#include "image_rig.h"
#include "test_registry.h"
#include "ui_kit/content_scale.h"
#include "ui_kit/qml_fixture.h"

#include <QQuickItem>
#include <QScreen>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Under the window's content zoom a picture shows larger than its box: it is decoded for the
// size it shows at, not for its box.
class ZoomedDecodeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aZoomedPictureIsDecodedAtItsShownSize_data()
    {
        // Widths round up to the next multiple of 32: 200 becomes 7 x 32 = 224, 300 becomes 320
        // and 400 becomes 416. They hold for a screen pixel ratio of 1, since the control's ratio
        // is the zoom times the screen's.
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("decodeWidth");
        // A 200-pixel box: 200, 300 and 400 pixels on screen, in steps of 32.
        QTest::newRow("1.0") << 1.0 << 224;
        QTest::newRow("1.5") << 1.5 << 320;
        QTest::newRow("2.0") << 2.0 << 416;
    }

    void aZoomedPictureIsDecodedAtItsShownSize()
    {
        QFETCH(double, zoom);
        QFETCH(int, decodeWidth);
        ImageRig rig;
        rig.server.route("GET", u"/a.jpg"_s, TestHttpServer::reply(200, testJpeg(600)));
        QmlFixture fixture;
        rig.pipeline.install(fixture.engine());
        // The root's size is divided by the zoom and scaled back up, so it covers 400 x 300 at
        // each zoom: at 2.0 it is 200 x 150 before scaling.
        QQuickItem *root = fixture.load(uR"(
import QtQuick
import Ui.Kit
Item {
    Item {
        objectName: "zoomed"
        width: 400 / %2
        height: 300 / %2
        scale: %2
        transformOrigin: Item.TopLeft
        ContentScale.root: true
        OrviaNetworkImage { objectName: "cover"; size: 200; url: "%1/a.jpg" }
    }
}
)"_s.arg(rig.server.baseUrl())
                                            .arg(zoom)
                                            .toUtf8());
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *cover = fixture.find(u"cover"_s);
        QVERIFY(cover);
        auto *control = cover->findChild<OrviaNetworkImageController *>();
        QVERIFY(control);
        QVERIFY(ImageRig::waitFor(*control, OrviaNetworkImageController::Look::Ready));
        QCOMPARE(control->effectiveDecodeWidth(), decodeWidth);
        QQuickItem *picture = fixture.findWhere([](QQuickItem *item) {
            return item->inherits("QQuickImage") && item->property("status").toInt() == 1;
        });
        QVERIFY(picture);
        // The image itself must have been decoded at that width; the control working it out is not
        // enough.
        QCOMPARE(picture->property("sourceSize").toSize().width(), decodeWidth);

        // The zoom changing later decodes again for the new size.
        fixture.find(u"zoomed"_s)->setScale(zoom * 2);
        // Compared without waiting, so the new scale has to reach the control within setScale.
        // From 1.5 the ratio becomes 3 on a screen of ratio 1.
        QCOMPARE(
            control->devicePixelRatio(), zoom * 2 * fixture.window().screen()->devicePixelRatio());

        QVERIFY(fixture.load("import QtQuick\nItem {}"_ba));
        (void)fixture.window().grabWindow();
    }

    // Everything in a window takes its zoomed root's scale, pop-ups too (by their parent's
    // window), which open in the root; without a root the scale is plain again.
    void popUpsFollowTheirParentsWindow()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(R"(
import QtQuick
import QtQuick.Controls
import Ui.Kit
Item {
    property alias popup: popup
    readonly property real plainFactor: plain.ContentScale.factor
    Item { id: plain }
    Item {
        id: zoomed
        objectName: "zoomed"
        anchors.fill: parent
        scale: 1.5
        ContentScale.root: true
    }
    Popup {
        id: popup
        parent: ContentScale.layer
        scale: ContentScale.factor
    }
    // Centred in the zoomed content, as the player's artist choice is.
    Popup {
        objectName: "centred"
        parent: ContentScale.layer
        scale: ContentScale.factor
        transformOrigin: Popup.TopLeft
        x: ((parent ? parent.width : 0) - width) / 2
        y: ((parent ? parent.height : 0) - height) / 2
        width: 200
        height: 100
        visible: true
        contentItem: Item { objectName: "centredContent" }
    }
}
)"_ba);
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *zoomed = fixture.find(u"zoomed"_s);
        QObject *popup = root->property("popup").value<QObject *>();
        QVERIFY(popup);
        // The plain item is a sibling of the zoomed root, not inside it, and still gets the root's
        // factor.
        QCOMPARE(root->property("plainFactor").toDouble(), 1.5);
        QCOMPARE(popup->property("parent").value<QQuickItem *>(), zoomed);
        QCOMPARE(popup->property("scale").toDouble(), 1.5);
        fixture.settle();
        // Pop-ups draw in the window's overlay, outside the loaded tree.
        std::function<QQuickItem *(QQuickItem *)> findIn = [&](QQuickItem *item) -> QQuickItem * {
            if (item->objectName() == u"centredContent"_s)
                return item;
            for (QQuickItem *child : childItemsOf(item)) {
                if (QQuickItem *found = findIn(child))
                    return found;
            }
            // Null tells the caller one level up to go on with its next child.
            return nullptr;
        };
        QQuickItem *centred = findIn(fixture.window().contentItem());
        QVERIFY(centred);
        const QRectF shown
            = centred->mapRectToScene(QRectF(0, 0, centred->width(), centred->height()));
        QCOMPARE(shown.size(), QSizeF(centred->width() * 1.5, centred->height() * 1.5));
        // In a 400 x 300 window the root, scaled about its centre, puts x = 100 at 200 + (100 -
        // 200) * 1.5 = 50. The pop-up is 300 wide there, so its middle is at 200.
        QCOMPARE(shown.center(), QPointF(200, 150));
        zoomed->setScale(2);
        QCOMPARE(popup->property("scale").toDouble(), 2.0);
        // The same attached object that the QML set root on, so changing it acts on the loaded
        // scene.
        auto *mark
            = qobject_cast<ContentScale *>(qmlAttachedPropertiesObject<ContentScale>(zoomed));
        QVERIFY(mark);
        // The item keeps its scale of 2; with the mark gone the factor falls back to 1 all the
        // same.
        mark->setRoot(false);
        QCOMPARE(popup->property("scale").toDouble(), 1.0);
        QVERIFY(popup->property("parent").value<QQuickItem *>() != zoomed);
        QCOMPARE(root->property("plainFactor").toDouble(), 1.0);
    }
};

ORVIA_TEST(ZoomedDecodeTest)

} // namespace orvia::test

#include "zoomed_decode_test.moc"
