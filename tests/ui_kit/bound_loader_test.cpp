#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/bound_loader.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A file that binds its components, with two of them to choose from and a loader whose size
// is its item's ("free") beside one that sizes its item ("sized").
const QByteArray boundScene = R"(
pragma ComponentBehavior: Bound
import QtQuick
import Ui.Kit
Item {
    id: root
    property string word: "first"
    property int choice: 0
    property bool shown: true
    property QtObject state: QtObject { property string name: "state" }

    Component {
        id: wordBox
        Rectangle {
            objectName: "wordBox"
            property string text: root.word
            implicitWidth: 40; implicitHeight: 10
            width: 50; height: 20
        }
    }
    Component {
        id: stateBox
        Rectangle {
            objectName: "stateBox"
            property string text: root.state.name
            implicitWidth: 30; implicitHeight: 15
            TapHandler { onTapped: root.shown = false }
        }
    }
    BoundLoader {
        objectName: "free"
        active: root.shown
        sourceComponent: root.choice === 0 ? wordBox : stateBox
    }
    BoundLoader {
        objectName: "sized"
        y: 100
        width: 120
        sourceComponent: wordBox
    }
}
)";

QString shownText(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The Loader that a bound file's components need: made in their own file's context, switched,
// dropped, and sized as Loader sizes.
class BoundLoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void makesABoundComponentThatReadsItsFile()
    {
        QmlFixture f;
        QQuickItem *root = f.load(boundScene);
        QVERIFY(root);
        auto *free = qobject_cast<BoundLoader *>(f.find(u"free"_s));
        QVERIFY(free);
        QCOMPARE(shownText(free->item()), u"first"_s);
        QCOMPARE(free->item()->parentItem(), free);
        root->setProperty("word", u"second"_s);
        QCOMPARE(shownText(free->item()), u"second"_s);
    }

    // Another component, or active going false, drops the item at once from the boundScene; it
    // goes once the event loop turns. Active again makes a new one.
    void switchesAndDropsItsItem()
    {
        QmlFixture f;
        QQuickItem *root = f.load(boundScene);
        QVERIFY(root);
        auto *free = qobject_cast<BoundLoader *>(f.find(u"free"_s));
        QVERIFY(free);
        QSignalSpy changed(free, &BoundLoader::itemChanged);
        QSignalSpy loaded(free, &BoundLoader::loaded);
        const QPointer<QQuickItem> first = free->item();

        root->setProperty("choice", 1);
        QCOMPARE(free->item()->objectName(), u"stateBox"_s);
        QCOMPARE(shownText(free->item()), u"state"_s);
        QVERIFY(first && !first->parentItem() && !first->isVisible());
        QCOMPARE(loaded.count(), 1);
        f.settle();
        QVERIFY(!first);

        root->setProperty("choice", 0);
        QCOMPARE(free->item()->objectName(), u"wordBox"_s);

        root->setProperty("shown", false);
        QCOMPARE(free->item(), nullptr);
        root->setProperty("shown", true);
        QCOMPARE(free->item()->objectName(), u"wordBox"_s);
        QCOMPARE(changed.count(), 6); // dropped and made twice, dropped, made
        QCOMPARE(loaded.count(), 3);
    }

    // The item's own tap turns the loader off: the item is dropped inside its own event and
    // deleted only after it.
    void anItemMayDropItself()
    {
        QmlFixture f;
        QQuickItem *root = f.load(boundScene);
        QVERIFY(root);
        root->setProperty("choice", 1);
        auto *free = qobject_cast<BoundLoader *>(f.find(u"free"_s));
        QVERIFY(free);
        const QPointer<QQuickItem> item = free->item();
        QVERIFY(item);
        QTest::mouseClick(&f.window(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!root->property("shown").toBool());
        QCOMPARE(free->item(), nullptr);
        f.settle();
        QVERIFY(!item);
    }

    void sizesAsLoaderDoes()
    {
        QmlFixture f;
        QQuickItem *root = f.load(boundScene);
        QVERIFY(root);
        // No size of its own: the item's size, and that as its implicit size.
        QQuickItem *free = f.find(u"free"_s);
        QCOMPARE(free->size(), QSizeF(50, 20));
        QCOMPARE(free->implicitWidth(), 50.0);
        // A width of its own: the item gets it; the implicit width is the item's own.
        auto *sized = qobject_cast<BoundLoader *>(f.find(u"sized"_s));
        QCOMPARE(sized->item()->width(), 120.0);
        QCOMPARE(sized->implicitWidth(), 40.0);
        QCOMPARE(sized->height(), 20.0);
        sized->setWidth(90);
        QCOMPARE(sized->item()->width(), 90.0);
    }
};

ORVIA_TEST(BoundLoaderTest)

} // namespace orvia::test

#include "bound_loader_test.moc"
