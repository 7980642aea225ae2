#include "fake_clock.h"
#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/playing_indicator_clock.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A window asks for its next frame through a timer of the platform (5 ms unless told); at 0
// the frame comes with the next turn of the event loop, so a count of frames follows the fake
// clock alone. Read once, when the first window of the program asks for a frame.
const bool framesAtOnce = [] {
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    return true;
}();

// Two indicators in a list of three rows, 40 px each, in a 120 x 60 window: "a" in the first
// row (on screen), "b" in the third (below the list's bottom until it scrolls).
const QByteArray scene = R"(
import QtQuick
import Ui.Kit
Item {
    property bool playing: true
    property bool bPlaying: false
    Item {
        objectName: "box"
        width: 120; height: 60
        Flickable {
            objectName: "list"
            anchors.fill: parent
            contentHeight: 120
            Column {
                Item {
                    width: 120; height: 40
                    PlayingIndicator { objectName: "a"; x: 10; y: 6; color: Theme.brand; size: 28; isPlaying: playing }
                }
                Item { width: 120; height: 40 }
                Item {
                    width: 120; height: 40
                    PlayingIndicator { objectName: "b"; x: 10; y: 6; color: Theme.brand; size: 28; isPlaying: bPlaying }
                }
            }
        }
    }
}
)";

// Frames the window has drawn.
class FrameCount
{
public:
    explicit FrameCount(QQuickWindow &window)
    {
        QObject::connect(&window, &QQuickWindow::frameSwapped, &m_context, [this] { ++m_frames; });
    }
    [[nodiscard]] int frames() const { return m_frames; }

private:
    QObject m_context;
    int m_frames = 0;
};

// Moves the clock by `ms` in 10 ms steps, letting each step's frame be drawn.
void play(FakeClock &clock, int ms)
{
    for (int t = 0; t < ms; t += 10) {
        clock.advance(10);
        QCoreApplication::processEvents();
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PlayingIndicatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 4 frames a second, whatever the display's rate: the window draws one frame per step of
    // the wave and none between them.
    void stepsTheWaveFourTimesASecond()
    {
        FakeClock clock;
        QmlFixture fixture(clock);
        QVERIFY2(fixture.load(scene, {120, 60}), qPrintable(fixture.errors()));
        QQuickItem *a = fixture.find(u"a"_s);
        QVERIFY(a->property("running").toBool());
        QVERIFY(!fixture.find(u"b"_s)->property("running").toBool());
        fixture.settle();
        QSignalSpy steps(a, SIGNAL(waveChanged()));
        FrameCount count(fixture.window());

        QCOMPARE(PlayingIndicatorClock::stepMs(), 250);
        play(clock, PlayingIndicatorClock::stepMs() * PlayingIndicatorClock::StepsPerPeriod);
        QCOMPARE(steps.count(), PlayingIndicatorClock::StepsPerPeriod);
        QCOMPARE(count.frames(), PlayingIndicatorClock::StepsPerPeriod);
        QVERIFY(a->property("wave").toReal() < 1e-9); // one whole period
        fixture.grab(u"playing_indicator_stepped"_s);
    }

    // While the bars cannot be seen (or do not play), they stand still and the window draws
    // nothing; once they can be seen again they move on from where they stood.
    void standsStillWhileItCannotBeSeen_data()
    {
        QTest::addColumn<std::function<void(QmlFixture &)>>("hide");
        QTest::addColumn<std::function<void(QmlFixture &)>>("show");
        // Sets `property` of the item named `name`, or of the root when `name` is empty.
        const auto set = [](const char *name, const char *property, QVariant value) {
            return std::function<void(QmlFixture &)>([=](QmlFixture &fixture) {
                const QString wanted = QString::fromLatin1(name);
                QQuickItem *target = fixture.findWhere([&](QQuickItem *item) {
                    return wanted.isEmpty() || item->objectName() == wanted;
                });
                target->setProperty(property, value);
            });
        };
        QTest::addRow("paused") << set("", "playing", false) << set("", "playing", true);
        QTest::addRow("hidden") << set("a", "visible", false) << set("a", "visible", true);
        QTest::addRow("its list hidden")
            << set("box", "visible", false) << set("box", "visible", true);
        QTest::addRow("its list transparent")
            << set("box", "opacity", 0.0) << set("box", "opacity", 1.0);
        QTest::addRow("scrolled out of its list")
            << set("list", "contentY", 45.0) << set("list", "contentY", 0.0);
        QTest::addRow("its window hidden")
            << std::function<void(QmlFixture &)>([](QmlFixture &f) { f.window().hide(); })
            << std::function<void(QmlFixture &)>([](QmlFixture &f) { f.window().show(); });
        QTest::addRow("its window minimised")
            << std::function<void(QmlFixture &)>([](QmlFixture &f) { f.window().showMinimized(); })
            << std::function<void(QmlFixture &)>([](QmlFixture &f) { f.window().showNormal(); });
    }

    void standsStillWhileItCannotBeSeen()
    {
        QFETCH(std::function<void(QmlFixture &)>, hide);
        QFETCH(std::function<void(QmlFixture &)>, show);
        FakeClock clock;
        QmlFixture fixture(clock);
        QVERIFY2(fixture.load(scene, {120, 60}), qPrintable(fixture.errors()));
        QQuickItem *a = fixture.find(u"a"_s);
        play(clock, 200);
        QVERIFY(a->property("running").toBool());

        hide(fixture);
        fixture.settle();
        QVERIFY(!a->property("running").toBool());
        const qreal stood = a->property("wave").toReal();
        FrameCount count(fixture.window());
        play(clock, 1000);
        QCOMPARE(a->property("wave").toReal(), stood);
        QCOMPARE(count.frames(), 0);

        show(fixture);
        fixture.settle();
        QVERIFY(a->property("running").toBool());
        play(clock, PlayingIndicatorClock::stepMs());
        QVERIFY(a->property("wave").toReal() != stood);
    }

    // One indicator of a window steps at a time: the first that could; the next one that
    // could takes over when it stops, and keeps the turn when the first comes back.
    void oneIndicatorStepsPerWindow()
    {
        FakeClock clock;
        QmlFixture fixture(clock);
        QQuickItem *root = fixture.load(scene, {120, 60});
        QVERIFY2(root, qPrintable(fixture.errors()));
        QQuickItem *a = fixture.find(u"a"_s);
        QQuickItem *b = fixture.find(u"b"_s);
        QQuickItem *list = fixture.find(u"list"_s);
        list->setProperty("contentY", 30.0); // both rows partly in view
        root->setProperty("bPlaying", true);
        fixture.settle();
        QVERIFY(a->property("running").toBool());
        QVERIFY(!b->property("running").toBool());
        const qreal bStood = b->property("wave").toReal();
        play(clock, 500);
        QCOMPARE(b->property("wave").toReal(), bStood);

        a->setVisible(false);
        fixture.settle();
        QVERIFY(b->property("running").toBool());
        a->setVisible(true);
        fixture.settle();
        QVERIFY(b->property("running").toBool());
        QVERIFY(!a->property("running").toBool());

        // Another window's indicator steps beside them.
        QmlFixture other(clock);
        QVERIFY2(other.load(scene, {120, 60}), qPrintable(other.errors()));
        QVERIFY(other.find(u"a"_s)->property("running").toBool());
        QVERIFY(b->property("running").toBool());

        // A destroyed holder of the turn hands it on.
        delete b;
        fixture.settle();
        QVERIFY(a->property("running").toBool());
    }
};

ORVIA_TEST(PlayingIndicatorTest)

} // namespace orvia::test

#include "playing_indicator_test.moc"
