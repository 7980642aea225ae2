/*
 * Drives the header search box through a rig that runs it over a fake clock, a saved history and a
 * fake search. The tests feed it focus changes, edits, keys and presses, then read back its rows,
 * its highlight and the log of searches it started. Time moves when a test advances the clock, so
 * the typing pause and the delayed close are checked to the millisecond. What a search adds to the
 * history is read back after the clock has settled.
 */
#include "core/search_history_store.h"
#include "fake_clock.h"
#include "fake_shell_support.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The header's search box over a history of its own, suggestions answered when the test says,
// and a log of the searches it starts.
struct HeaderRig
{
    explicit HeaderRig(QStringList savedHistory = {}) : history(*prefs)
    {
        // The list is added backwards because the entry added last comes first in the history.
        // With "abba" and "beatles", "beatles" is added first and "abba" ends up on top, so the
        // rows match the order the test wrote.
        for (auto it = savedHistory.crbegin(); it != savedHistory.crend(); ++it)
            history.add(*it);
        // The history settles before the controller exists, so the controller starts from the
        // finished list.
        clock.settle();
        controller = std::make_unique<PcHeaderController>(&history, &search, clock);
        tester = std::make_unique<QAbstractItemModelTester>(controller.get());
    }

    // The order of the fields matters: the history is built on the preferences and the search on
    // the clock. Destruction runs the other way, so the model tester goes before the controller,
    // and the controller before the objects it points to.
    FakeClock clock;
    TempPreferences prefs;
    SearchHistoryStore history;
    FakeHeaderSearch search{clock};
    std::unique_ptr<PcHeaderController> controller;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PcHeaderControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void focusShowsRecentSearches()
    {
        HeaderRig rig({u"abba"_s, u"beatles"_s});
        PcHeaderController &c = *rig.controller;
        QVERIFY(!c.isDropdownShown());
        c.focusChanged(true);
        QVERIFY(c.isDropdownShown());
        QCOMPARE(c.rowTexts(), (QStringList{u"abba"_s, u"beatles"_s}));
        QVERIFY(c.data(c.index(0), PcHeaderController::IsHistoryRole).toBool());

        // With no history there is nothing to list, so focus alone leaves the dropdown closed.
        HeaderRig empty;
        empty.controller->focusChanged(true);
        QVERIFY(!empty.controller->isDropdownShown());
    }

    void suggestionsWaitForTheTypingToPause()
    {
        HeaderRig rig({u"abba"_s});
        PcHeaderController &c = *rig.controller;
        c.focusChanged(true);
        c.textEdited(u"b"_s);
        rig.clock.advance(200ms);
        c.textEdited(u"be"_s);
        // The second edit starts the wait afresh. 449 ms after "b", but 249 ms after "be", nothing
        // has been asked; one more millisecond completes the 250 ms pause and "be" alone is asked.
        rig.clock.advance(249ms);
        QVERIFY(rig.search.asked.isEmpty());
        rig.clock.advance(1ms);
        QCOMPARE(rig.search.asked, QStringList{u"be"_s});
        QCOMPARE(c.rowTexts(), (QStringList{u"be one"_s, u"be two"_s}));
        // A blank text shows the recent searches again.
        c.textEdited(u"  "_s);
        rig.clock.advance(1s);
        QCOMPARE(c.rowTexts(), QStringList{u"abba"_s});
        QCOMPARE(rig.search.asked, QStringList{u"be"_s});
    }

    void aLateAnswerForAnOlderTextIsDropped()
    {
        HeaderRig rig({u"abba"_s});
        rig.search.answerDelay = 500ms;
        PcHeaderController &c = *rig.controller;
        c.focusChanged(true);
        c.textEdited(u"old"_s);
        rig.clock.advance(300ms); // asked for "old"
        c.textEdited(u"new"_s);
        rig.clock.advance(300ms); // "old" answers now, "new" asked
        QCOMPARE(c.rowTexts(), QStringList{u"abba"_s});
        // This step runs from 600 to 1100 ms. "old" was asked no earlier than 250 ms and "new" no
        // earlier than 550 ms, so with the 500 ms delay both answers fall due inside it, and the
        // rows must be those of the later text.
        rig.clock.advance(500ms);
        QCOMPARE(c.rowTexts(), (QStringList{u"new one"_s, u"new two"_s}));
    }

    void arrowKeysMoveTheHighlight()
    {
        HeaderRig rig({u"one"_s, u"two"_s, u"three"_s});
        PcHeaderController &c = *rig.controller;
        c.focusChanged(true);
        QVERIFY(c.keyPressed(Qt::Key_Down));
        QVERIFY(c.keyPressed(Qt::Key_Down));
        QCOMPARE(c.highlight(), 1);
        QSignalSpy fieldTexts(&c, &PcHeaderController::fieldTextRequested);
        // With a row highlighted, Return is consumed: the row's text goes to the field, is
        // searched and moves to the top of the history.
        QVERIFY(c.keyPressed(Qt::Key_Return));
        QCOMPARE(fieldTexts.value(0).value(0).toString(), u"two"_s);
        QCOMPARE(rig.search.searches, QStringList{u"open orviaHome two"_s});
        rig.clock.settle();
        QCOMPARE(rig.history.load().first(), u"two"_s);

        c.focusChanged(true);
        QVERIFY(c.keyPressed(Qt::Key_Down));
        QVERIFY(c.keyPressed(Qt::Key_Up));
        QCOMPARE(c.highlight(), -1);
        QVERIFY(c.keyPressed(Qt::Key_Up));
        QCOMPARE(c.highlight(), -1);
        // Three rows stop the highlight at index 2 however often Down is pressed, just as Up stops
        // at -1. Neither end wraps around.
        for (int i = 0; i < 5; ++i)
            c.keyPressed(Qt::Key_Down);
        QCOMPARE(c.highlight(), 2);
        QVERIFY(!c.keyPressed(Qt::Key_Escape));
    }

    void enterWithoutAHighlightSearchesTheField()
    {
        HeaderRig rig({u"one"_s});
        PcHeaderController &c = *rig.controller;
        c.focusChanged(true);
        // False tells the caller that the key was not used, which leaves the text to arrive
        // through submitText.
        QVERIFY(!c.keyPressed(Qt::Key_Enter));
        QSignalSpy releases(&c, &PcHeaderController::focusReleaseRequested);
        c.submitText(u"   "_s);
        QVERIFY(rig.search.searches.isEmpty());
        QCOMPARE(releases.size(), 0);
        c.submitText(u"  jazz "_s);
        QCOMPARE(rig.search.searches, QStringList{u"open orviaHome jazz"_s});
        QCOMPARE(releases.size(), 1);
        rig.clock.settle();
        QCOMPARE(rig.history.load().first(), u"jazz"_s);
    }

    void searchPreselectsThePagesService_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("search");

        QTest::newRow("qobuz page") << u"/qobuz/content/all"_s << false << u"open qobuz q"_s;
        QTest::newRow("hub qobuz") << u"/services/qobuz"_s << false << u"open orviaHome q"_s;
        QTest::newRow("apple") << u"/apple_music"_s << false << u"open appleMusic q"_s;
        QTest::newRow("tube") << u"/orvia_tube/x"_s << false << u"open ziruzIruz q"_s;
        QTest::newRow("music") << u"/music/all"_s << false << u"open music q"_s;
        QTest::newRow("search open") << u"/global_search"_s << true << u"submit q"_s;
        // The open flag, not the path, decides between submitting to a search and opening one.
        QTest::newRow("search page, no screen")
            << u"/global_search"_s << false << u"open orviaHome q"_s;
    }

    void searchPreselectsThePagesService()
    {
        QFETCH(QString, path);
        QFETCH(bool, open);
        QFETCH(QString, search);
        HeaderRig rig;
        rig.search.path = path;
        rig.search.searchOpen = open;
        rig.controller->submitText(u"q"_s);
        QCOMPARE(rig.search.searches.last(), search);
    }

    void typingUpdatesAnOpenSearch()
    {
        HeaderRig rig;
        rig.search.searchOpen = true;
        rig.controller->textEdited(u"ab"_s);
        QCOMPARE(rig.search.searches, QStringList{u"update ab"_s});
    }

    void removingTheHighlightedLastRowClearsTheHighlight()
    {
        HeaderRig rig({u"one"_s, u"two"_s});
        PcHeaderController &c = *rig.controller;
        c.focusChanged(true);
        // Row 1 is the last of two. Once it is removed, index 1 would point past the end, so the
        // highlight falls back to -1.
        c.hover(1);
        QCOMPARE(c.highlight(), 1);
        c.removeHistory(1);
        QCOMPARE(c.highlight(), -1);
        QCOMPARE(c.rowTexts(), QStringList{u"one"_s});
        rig.clock.settle();
        QCOMPARE(rig.history.load(), QStringList{u"one"_s});
    }

    void aPressOnTheDropdownKeepsItOpen()
    {
        HeaderRig rig({u"one"_s});
        PcHeaderController &c = *rig.controller;
        c.focusChanged(true);
        c.focusChanged(false);
        // Losing focus closes the dropdown after 120 ms, here 119 and then 1.
        rig.clock.advance(119ms);
        QVERIFY(c.isDropdownShown());
        rig.clock.advance(1ms);
        QVERIFY(!c.isDropdownShown());

        c.focusChanged(true);
        c.focusChanged(false);
        // The press calls off the pending close. Without that, the row would be gone before the
        // select that follows the press.
        c.dropdownPressed();
        rig.clock.advance(500ms);
        QVERIFY(c.isDropdownShown());
        c.select(0);
        QCOMPARE(rig.search.searches, QStringList{u"open orviaHome one"_s});
    }
};

} // namespace orvia::test

using orvia::test::PcHeaderControllerTest;
ORVIA_TEST(PcHeaderControllerTest)
#include "pc_header_controller_test.moc"
