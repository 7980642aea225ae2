/*
 * Checks the index bar at three levels: the functions that lay out letters and map a height to a
 * letter, the state object that follows a finger or the keys, and the QML item in a real window.
 * The bar has 41 letters but 26 slots, so two runs of dots stand for the hidden letters, and most
 * tests check that mapping. A press, move or key sets the current letter and shows the bubble;
 * nothing is emitted until commit, which sends the letter and resets the touch. The QML test
 * repeats one such drag with mouse events.
 */
#include "fake_clock.h"
#include "orvia_one/features/music/bloc/alphabetical_index_bar.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString Dot(AlphabeticalIndexDot);

QStringList dots(int count)
{
    return QStringList(count, Dot);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class AlphabeticalIndexBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theColumnIsCompressedToTwentySixSlots()
    {
        // Four letters, 7 dots, eight letters, 3 dots and four letters make 26 slots. The 7 dots
        // hide the 17 letters E to U, and the 3 dots hide the 8 consonants ㄹ to ㅋ.
        const QStringList ascending = QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s} + dots(7)
            + QStringList{u"V"_s, u"W"_s, u"X"_s, u"Y"_s, u"Z"_s, u"ㄱ"_s, u"ㄴ"_s, u"ㄷ"_s}
            + dots(3) + QStringList{u"ㅌ"_s, u"ㅍ"_s, u"ㅎ"_s, u"#"_s};
        QCOMPARE(alphabeticalIndexShownLetters(true), ascending);
        // Descending is not a plain reversal: "#" stays last in both orders.
        QCOMPARE(alphabeticalIndexShownLetters(false),
            (QStringList{u"ㅎ"_s, u"ㅍ"_s, u"ㅌ"_s} + dots(3)
                + QStringList{u"ㄷ"_s, u"ㄴ"_s, u"ㄱ"_s, u"Z"_s, u"Y"_s, u"X"_s, u"W"_s, u"V"_s}
                + dots(7) + QStringList{u"D"_s, u"C"_s, u"B"_s, u"A"_s, u"#"_s}));
        const QStringList letters = alphabeticalIndexLetters(true);
        QCOMPARE(letters.size(), 41);
        QCOMPARE(letters.at(25), u"Z"_s);
        QCOMPARE(letters.mid(26, 14).join(QString()), u"ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎ"_s);
        QCOMPARE(letters.last(), u"#"_s);
        QCOMPARE(alphabeticalIndexLetters(false).first(), u"ㅎ"_s);
        // Descending puts the 14 consonants at 0 to 13 and the Latin letters at 14 to 39, so A is
        // the last one before "#".
        QCOMPARE(alphabeticalIndexLetters(false).at(39), u"A"_s);
        QCOMPARE(alphabeticalIndexLetters(false).last(), u"#"_s);
    }

    void aFingerChoosesTheLetterUnderIt_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<qreal>("y");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("letter");

        // 26 slots of 20 over a usable height of 520.
        QTest::addRow("the first slot") << true << 0.0 << 0 << u"A"_s;
        QTest::addRow("above the bar") << true << -40.0 << 0 << u"A"_s;
        // Heights outside the bar are held to its ends: 900 becomes 519, and 519 / 20 falls in
        // slot 25.
        QTest::addRow("below the usable height") << true << 900.0 << 25 << u"#"_s;
        QTest::addRow("a letter slot") << true << 259.0 << 12 << u"W"_s;
        QTest::addRow("the start of the Latin run") << true << 80.0 << 4 << u"E"_s;
        // 2.5 slots into the 7-slot run: 2.5 / 7 of its 17 hidden letters, the 7th.
        QTest::addRow("2.5 slots into the Latin run") << true << 130.0 << 6 << u"K"_s;
        // 219 / 20 is 10.95, which is 6.95 slots into the run. 6.95 / 7 of 17 letters gives 16.9,
        // so index 16 counted from E, which is U.
        QTest::addRow("the end of the Latin run") << true << 219.0 << 10 << u"U"_s;
        QTest::addRow("the start of the Korean run") << true << 380.0 << 19 << u"ㄹ"_s;
        // 435 / 20 is 21.75, which is 2.75 slots into the 3-slot run. 2.75 / 3 of 8 consonants
        // gives 7.3, so index 7, the last one.
        QTest::addRow("the end of the Korean run") << true << 435.0 << 21 << u"ㅋ"_s;
        QTest::addRow("a consonant slot") << true << 470.0 << 23 << u"ㅍ"_s;
        QTest::addRow("descending: the first slot") << false << 5.0 << 0 << u"ㅎ"_s;
        QTest::addRow("descending: the Korean run starts at ㅋ") << false << 60.0 << 3 << u"ㅋ"_s;
        // The run starts at slot 3, so 119 lies 2.95 slots into it: 2.95 / 3 of 8 gives index 7,
        // which is ㄹ when counted down from ㅋ.
        QTest::addRow("descending: and ends at ㄹ") << false << 119.0 << 5 << u"ㄹ"_s;
        QTest::addRow("descending: the Latin run starts at U") << false << 280.0 << 14 << u"U"_s;
        QTest::addRow("descending: and ends at E") << false << 419.0 << 20 << u"E"_s;
        QTest::addRow("descending: A before #") << false << 480.0 << 24 << u"A"_s;
        QTest::addRow("descending: # last") << false << 519.0 << 25 << u"#"_s;
    }

    void aFingerChoosesTheLetterUnderIt()
    {
        QFETCH(bool, ascending);
        QFETCH(qreal, y);
        QFETCH(int, slot);
        QFETCH(QString, letter);

        const auto touch = alphabeticalIndexTouch(y, 520, ascending);
        QVERIFY(touch);
        QCOMPARE(touch->slot, slot);
        QCOMPARE(touch->letter, letter);
        // The reported height is clamped too, to one below the usable 520, so that it never falls
        // into a 27th slot.
        QCOMPARE(touch->touchY, std::clamp(y, 0.0, 519.0));
    }

    void aShortBarStillMapsTouchesEvenly()
    {
        AlphabeticalIndexBarState bar;
        bar.setBarHeight(108);
        // The usable height is 8 less than the bar: 108 gives 100 here, and 1000 gives 992 below.
        QCOMPARE(bar.usableHeight(), 100.0);
        // 26 slots of 12 do not fit 100: the column is scaled down to fit.
        QCOMPARE(bar.slotHeight(), 12.0);
        QCOMPARE(bar.columnScale(), 100.0 / (26 * 12));
        bar.press(50);
        // Touches are spread over the usable height, not over the unscaled slots: 50 / 100 of 26
        // is slot 13. Dividing by the slot height of 12 would give slot 4.
        QCOMPARE(bar.activeIndex(), 13);
        QCOMPARE(bar.letter(), u"X"_s);
        // A bar without height has no slot to hit, so there is no touch at all.
        QVERIFY(!alphabeticalIndexTouch(10, 0, true));

        bar.setBarHeight(1000);
        // 992 / 26 is about 38, above the 12 a slot keeps on a short bar, so the slots grow and no
        // scaling is needed.
        QCOMPARE(bar.slotHeight(), 992.0 / 26);
        QCOMPARE(bar.columnScale(), 1.0);
    }

    void aGestureCommitsOneLetterWhenItEnds()
    {
        AlphabeticalIndexBarState bar;
        // Watches the slot model during the whole gesture and the later change of order, and turns
        // a broken model signal or index into a test failure.
        QAbstractItemModelTester tester(
            bar.column(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy committed(&bar, &AlphabeticalIndexBarState::letterCommitted);
        bar.setBarHeight(528);
        bar.press(10);
        QVERIFY(bar.isDragging());
        QVERIFY(bar.isBubbleVisible());
        QCOMPARE(bar.letter(), u"A"_s);
        // A touch at 130 puts the bubble at 100, which is 30 higher. The same distance from 10
        // would give -20, outside the bar, and the bubble stands at 8 instead.
        QCOMPARE(bar.bubbleY(), 8.0);
        QVERIFY(bar.column()
                    ->data(bar.column()->index(0), AlphabeticalIndexSlotModel::HighlightedRole)
                    .toBool());
        bar.move(130);
        QCOMPARE(bar.letter(), u"K"_s);
        QCOMPARE(bar.bubbleY(), 100.0);
        // A dot is never drawn highlighted.
        QVERIFY(!bar.column()
                     ->data(bar.column()->index(6), AlphabeticalIndexSlotModel::HighlightedRole)
                     .toBool());
        QVERIFY(!bar.column()
                     ->data(bar.column()->index(0), AlphabeticalIndexSlotModel::HighlightedRole)
                     .toBool());
        // Passing over letters emits nothing; the signal comes with commit, once, and carries the
        // last letter.
        QCOMPARE(committed.count(), 0);
        bar.commit();
        QCOMPARE(committed.count(), 1);
        QCOMPARE(committed.first().first().toString(), u"K"_s);
        QVERIFY(!bar.isDragging());
        QCOMPARE(bar.letter(), QString());
        QCOMPARE(bar.activeIndex(), -1);

        // "#" is handed on as the empty letter.
        bar.press(600);
        // 600 lies past the usable 520 and is held to the last slot, which is "#".
        bar.commit();
        QCOMPARE(committed.count(), 2);
        QCOMPARE(committed.last().first().toString(), QString());

        // An end with nothing touched calls nothing and only resets.
        bar.commit();
        QCOMPARE(committed.count(), 2);

        // The order changes the column; the slots stay 26.
        bar.setAscending(false);
        // The same bar is reused, so this also shows that the column follows a change of order
        // after gestures have run.
        QCOMPARE(bar.column()->rowCount(), 26);
        QCOMPARE(bar.column()
                     ->data(bar.column()->index(0), AlphabeticalIndexSlotModel::LetterRole)
                     .toString(),
            u"ㅎ"_s);
    }

    // The keys step every letter, those a dot run hides too: each is shown on the slot a
    // finger chooses it on, and committed as a lifted finger commits it.
    void aKeyStandsOnEveryLetterWhereAFingerFindsIt_data()
    {
        QTest::addColumn<bool>("ascending");
        // Counts through all 41 letters, hidden ones included, so it differs from the slot once
        // the first run is passed: V is position 21 but slot 11.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QString>("committed");
        QTest::newRow("first") << true << 0 << u"A"_s << 0 << true << u"A"_s;
        QTest::newRow("first hidden") << true << 4 << u"E"_s << 4 << false << u"E"_s;
        // M is the ninth hidden letter, index 8 of 17. 8 / 17 of 7 slots is 3.3, so it stands on
        // the fourth dot, slot 4 + 3 = 7, and a dot is not highlighted.
        QTest::newRow("inside a run") << true << 12 << u"M"_s << 7 << false << u"M"_s;
        QTest::newRow("after a run") << true << 21 << u"V"_s << 11 << true << u"V"_s;
        // ㅁ is index 1 of the 8 hidden consonants: 1 / 8 of 3 slots is under one, so it shares
        // slot 19 with ㄹ.
        QTest::newRow("hidden consonant") << true << 30 << u"ㅁ"_s << 19 << false << u"ㅁ"_s;
        QTest::newRow("hash") << true << 40 << u"#"_s << 25 << true << QString();
        // A position past the last letter is held at 40, so stepping on from "#" stays there.
        QTest::newRow("past the end") << true << 99 << u"#"_s << 25 << true << QString();
        QTest::newRow("descending first") << false << 0 << u"ㅎ"_s << 0 << true << u"ㅎ"_s;
        QTest::newRow("descending hash") << false << 40 << u"#"_s << 25 << true << QString();
    }

    void aKeyStandsOnEveryLetterWhereAFingerFindsIt()
    {
        QFETCH(bool, ascending);
        QFETCH(int, position);
        QFETCH(QString, letter);
        QFETCH(int, slot);
        QFETCH(bool, highlighted);
        QFETCH(QString, committed);
        AlphabeticalIndexBarState bar;
        bar.setAscending(ascending);
        bar.setBarHeight(528);
        QSignalSpy commits(&bar, &AlphabeticalIndexBarState::letterCommitted);
        // No press comes first: a key alone sets the letter, the slot and the bubble.
        bar.keyTo(position);
        QCOMPARE(bar.letterCount(), 41);
        QCOMPARE(bar.keyLetter(), letter);
        QCOMPARE(bar.letter(), letter);
        QCOMPARE(bar.activeIndex(), slot);
        QVERIFY(bar.isBubbleVisible());
        QCOMPARE(bar.column()
                     ->data(bar.column()->index(slot), AlphabeticalIndexSlotModel::HighlightedRole)
                     .toBool(),
            highlighted);
        // A finger at the slot's middle lands on it.
        const auto touch = alphabeticalIndexTouch(bar.touchY(), bar.usableHeight(), ascending);
        QVERIFY(touch);
        // The slot is compared and not the letter, because several hidden letters share a dot. E
        // stands on slot 4, but the middle of that slot is 0.5 / 7 of 17, index 1, which is F.
        QCOMPARE(touch->slot, slot);
        QCOMPARE(commits.count(), 0);
        bar.commit();
        QCOMPARE(commits.count(), 1);
        QCOMPARE(commits.first().first().toString(), committed);
        // The keys stay where they were for the next key.
        QVERIFY(!bar.isBubbleVisible());
        QCOMPARE(bar.keyLetter(), letter);
    }

    void theBarShowsTheBubbleWhileDragged()
    {
        // Declared before the fixture that is given it, so the clock is destroyed after the
        // screen.
        FakeClock clock;
        QmlScreenFixture screen(u"music_"_s, clock);
        QQuickItem *root = screen.loadText(R"(
import QtQuick
import Ui.Kit
import Orvia.Features.Music

Rectangle {
    id: scene
    property string chosen: "none"
    color: Theme.background
    AlphabeticalIndexBar {
        objectName: "bar"
        onLetterChosen: letter => scene.chosen = letter
    }
})",
            QUrl(u"qrc:/music_test/IndexBarScene.qml"_s), {}, QSize(300, 555));
        QVERIFY2(root, qPrintable(screen.errors));
        QQuickItem *bar = screen.find(u"bar"_s);
        QVERIFY(bar);
        QCOMPARE(bar->width(), 50.0);
        QCOMPARE(bar->height(), 540.0);
        // The bar sits at the right edge of the scene: 300 wide less 50 for the bar.
        QCOMPARE(bar->x(), 250.0);
        QVERIFY(!screen.find(u"indexBubble"_s)->isVisible());

        // 532 usable: a slot is 20.46 high; the finger rests in the Latin run.
        QQuickWindow *window = &screen.window;
        const QPoint press(bar->mapToScene(QPointF(25, 20)).toPoint());
        // 135 / 20.46 is 6.6, so 2.6 slots into the run. 2.6 / 7 of 17 gives index 6 from E, which
        // is K, the letter expected below.
        const QPoint drag(bar->mapToScene(QPointF(25, 135)).toPoint());
        QTest::mousePress(window, Qt::LeftButton, {}, press);
        // A stop at 60 on the bar lies in slot 2, on C. The bubble and the chosen letter must
        // follow on to the final position.
        QTest::mouseMove(window, QPoint(press.x(), press.y() + 40));
        QTest::mouseMove(window, drag);
        QmlScreenFixture::settle();
        QQuickItem *bubble = screen.find(u"indexBubble"_s);
        QVERIFY(bubble->isVisible());
        QVERIFY(screen.visibleTexts().contains(u"K"_s));
        // The bubble's right edge meets the left edge of the bar at 250, so it never covers the
        // letters here.
        QCOMPARE(bubble->mapToScene(QPointF(bubble->width(), 0)).x(), 250.0);
        screen.grab(u"index_bar_bubble"_s);

        QTest::mouseRelease(window, Qt::LeftButton, {}, drag);
        QmlScreenFixture::settle();
        // The scene starts with "none", so K proves that the release reached the QML handler with
        // the letter last shown.
        QCOMPARE(root->property("chosen").toString(), u"K"_s);
        QVERIFY(!bubble->isVisible());
    }
};

} // namespace orvia::test

using orvia::test::AlphabeticalIndexBarTest;
ORVIA_TEST(AlphabeticalIndexBarTest)

#include "alphabetical_index_bar_test.moc"
