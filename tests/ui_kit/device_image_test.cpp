/*
 * Checks which artwork a device gets from its type and model texts, and that the artwork is really
 * drawn. The first test is table driven and calls the path functions directly, without a scene.
 * The second loads a QML sheet with a lit and an unlit picture for six types, waits for it to
 * settle, and then examines both the items and the pixels of one grabbed image. The type list
 * stands in the QML text and again in the C++ loop, and object names built from it tie the two
 * together, so both must change together.
 */
#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/device_image_path.h"

#include <QImage>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class DeviceImageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives type, model and expected family. The rows around the edges matter most:
    // TE3404 must not pass for a TK3, TK2000 and a bare TK fall to generic, and AMP is an
    // amplifier with or without a model.
    void modelsFallIntoTheirFamily_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("family");

        QTest::addRow("small TK3 box") << u"TK330B"_s << u""_s << u"compact"_s;
        // Surrounding spaces and letter case must not count, so " tk311a " has to land where
        // TK311A would.
        QTest::addRow("TK311A with spaces, lower case") << u" tk311a "_s << u""_s << u"compact"_s;
        QTest::addRow("TK410") << u"TK410"_s << u"1.2"_s << u"classic"_s;
        QTest::addRow("TK550") << u"TK550"_s << u""_s << u"classic"_s;
        QTest::addRow("TK650") << u"TK650"_s << u""_s << u"classic"_s;
        QTest::addRow("TK721A") << u"TK721A"_s << u""_s << u"wide"_s;
        QTest::addRow("TG7400") << u"TG7400"_s << u""_s << u"reference"_s;
        QTest::addRow("TC7400, lower case") << u"tc7400"_s << u""_s << u"reference"_s;
        QTest::addRow("TE3404 is no TK3") << u"TE3404"_s << u""_s << u"reference"_s;
        QTest::addRow("amplifier by model") << u"AMP"_s << u"TB290"_s << u"amplifier"_s;
        QTest::addRow("amplifier without model") << u"AMP"_s << u""_s << u"amplifier"_s;
        QTest::addRow("amplifier code as type") << u"tb190"_s << u""_s << u"amplifier"_s;
        QTest::addRow("unknown model") << u"TK2000"_s << u""_s << u"generic"_s;
        QTest::addRow("TK alone") << u"TK"_s << u""_s << u"generic"_s;
        QTest::addRow("no type") << u""_s << u""_s << u"generic"_s;
    }

    void modelsFallIntoTheirFamily()
    {
        QFETCH(QString, type);
        QFETCH(QString, model);
        QFETCH(QString, family);

        // The family is compared first, then built into both file names, so a compact device must
        // give device_compact_on.svg when lit and device_compact_off.svg when not.
        QCOMPARE(deviceArtworkFamily(type, model), family);
        QCOMPARE(deviceArtworkPath(true, type, model),
            u"assets/images/svg/device_"_s + family + u"_on.svg"_s);
        QCOMPARE(deviceArtworkPath(false, type, model),
            u"assets/images/svg/device_"_s + family + u"_off.svg"_s);
    }

    // Every family's picture, lit and unlit, is in the resources and is drawn: no device shows
    // an empty box.
    void drawsAPictureForEveryFamily()
    {
        QmlFixture fixture;
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Rectangle {
    color: "black"
    Grid {
        x: 10; y: 10
        columns: 2
        spacing: 10
        Repeater {
            model: ["TK330", "TK450", "TK720", "TG7400", "TB290", "TK2000"]
            Column {
                required property string modelData
                spacing: 4
                DeviceImage { objectName: "on_" + parent.modelData; type: parent.modelData; on: true; width: 275; height: 115 }
                DeviceImage { objectName: "off_" + parent.modelData; type: parent.modelData; width: 275; height: 115 }
            }
        }
    }
}
)",
            {590, 760});
        QVERIFY2(root, qPrintable(fixture.errors()));
        fixture.settle();
        const QImage sheet = fixture.grab(u"device_pictures"_s);
        for (const char *type : {"TK330", "TK450", "TK720", "TG7400", "TB290", "TK2000"}) {
            for (const char *state : {"on_", "off_"}) {
                const QString name = QLatin1StringView(state) + QLatin1StringView(type);
                QQuickItem *device = fixture.find(name);
                QVERIFY2(device, qPrintable(name));
                // The picture has no object name to search for, so it is recognised as a
                // grandchild of the device that has a status property. Adding or removing a level
                // inside DeviceImage breaks this search.
                QQuickItem *picture = fixture.findWhere([device](QQuickItem *item) {
                    return item->parentItem() && item->parentItem()->parentItem() == device
                        && item->metaObject()->indexOfProperty("status") >= 0;
                });
                QVERIFY2(picture, qPrintable(name));
                QCOMPARE(picture->property("status").toInt(), 1 /* Image.Ready */);
                // Something is drawn inside the box, not only the black behind it.
                const QRectF box = device->mapRectToScene(device->boundingRect());
                // Scene coordinates are used directly as image pixels, which holds while the grab
                // has one pixel per scene unit.
                const QImage area = sheet.copy(box.toRect());
                int lit = 0;
                for (int y = 0; y < area.height(); y += 3) {
                    for (int x = 0; x < area.width(); x += 3)
                        lit += qGray(area.pixel(x, y)) > 24 ? 1 : 0;
                }
                // Every third pixel each way gives 92 by 39, or 3588 samples for a 275 by 115 box.
                // More than 200 must be brighter than 24, so a few stray pixels do not pass.
                QVERIFY2(lit > 200, qPrintable(name + u": "_s + QString::number(lit)));
            }
        }
    }
};

} // namespace orvia::test

using orvia::test::DeviceImageTest;
// The macro stands outside the namespace and needs the using-declaration above it. The moc include
// has to follow, because a class with Q_OBJECT is defined in a source file here.
ORVIA_TEST(DeviceImageTest)
#include "device_image_test.moc"
