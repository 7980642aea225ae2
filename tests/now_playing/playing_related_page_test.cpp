/*
 * Checks the rules that move the now-playing tab between the main panel, page 0, and the related
 * page, page 1, and then the view that does the sliding. Most tests give the controller a fake
 * pager, feed it touches, wheel steps, list scrolling or playback changes, and compare the jumps
 * and slides it asked for. The controller remembers things between calls, such as whether the list
 * is at its top and how far the wheel has gathered, so each test starts with a new rig. The last
 * tests run the view itself against a fake clock.
 */
#include "fake_clock.h"
#include "orvia_one/features/now_playing/bloc/playing_related_page_controller.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace related_page_detail {

// A pager 600 pixels a page that records what the rules asked of it and moves only on a jump.
class FakePager final : public PlayingRelatedPager
{
public:
    [[nodiscard]] bool isAttached() const override { return attached; }
    // Counts in pages: offset 0 is page 0, 600 is page 1 and 30 is 0.05. There is no value while
    // the view has no size, even if the pager is attached.
    [[nodiscard]] std::optional<double> page() const override
    {
        if (!sized)
            return std::nullopt;
        return m_offset / Height;
    }
    [[nodiscard]] double offset() const override { return m_offset; }
    // With two pages, the second begins one page height down, and that is as far as the pager
    // goes.
    [[nodiscard]] double maxOffset() const override { return Height; }
    void jumpTo(double offset) override
    {
        jumps.append(offset);
        setOffset(offset);
    }
    // Only takes notes: the offset stays where it was. After a slide page() still gives the old
    // place, so a test that goes on from the new page has to say so itself.
    void animateToPage(int page, std::chrono::milliseconds duration) override
    {
        slides.append(page);
        durations.append(int(duration.count()));
    }

    // Where the user left the pager, as the view reports it.
    void setPage(double page) { setOffset(page * Height); }
    // The offset is stored before the callback runs, so whoever is told reads the new position.
    // The callback may be unset, hence the check.
    void setOffset(double offset)
    {
        m_offset = offset;
        if (moved)
            moved();
    }

    static constexpr double Height = 600;
    bool attached = true;
    bool sized = true;
    QList<double> jumps;
    QList<int> slides;
    QList<int> durations;

private:
    double m_offset = 0;
};

struct PagerRig
{
    // The controller is given the pager and the clock, so it is declared after both: members are
    // built in order of declaration.
    PagerRig() : pages(pager, clock) { }

    FakeClock clock;
    FakePager pager;
    PlayingRelatedPageController pages;
};

// Two tracks made with the same id are equal, which lets a test change one field at a time and see
// whether that alone counts as a new track.
PlaybackState track(const QString &id)
{
    PlaybackState playback;
    playback.playType = u"TIDAL"_s;
    playback.trackId = id;
    playback.title = u"Song "_s + id;
    return playback;
}

} // namespace related_page_detail

using namespace related_page_detail;

class PlayingRelatedPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A release must land on a page: a quick flick decides by its direction however little the
    // pager moved, a slow one by the nearer page.
    void snapsToAPage_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<double>("velocity");
        QTest::addColumn<int>("target");

        // A negative speed is a finger moving up, towards page 1. A fling starts at 250 inclusive:
        // -250 opens from 0.05, while -249 in the next row leaves it to the nearer page, which is
        // 0.
        QTest::addRow("upward fling from barely open") << 0.05 << -250.0 << 1;
        QTest::addRow("upward, just below a fling") << 0.05 << -249.0 << 0;
        QTest::addRow("downward fling from nearly open") << 0.95 << 250.0 << 0;
        QTest::addRow("slow release past half-way") << 0.6 << 100.0 << 1;
        // Exactly half-way goes to the related page.
        QTest::addRow("release exactly half-way") << 0.5 << 0.0 << 1;
        QTest::addRow("release just short of half-way") << 0.49 << 0.0 << 0;
    }

    void snapsToAPage()
    {
        QFETCH(double, page);
        QFETCH(double, velocity);
        QFETCH(int, target);

        PagerRig rig;
        rig.pager.setPage(page);
        rig.pages.snap(velocity);
        // The pager must be told once, and with the 280 ms slide.
        QCOMPARE(rig.pager.slides, QList<int>{target});
        QCOMPARE(rig.pager.durations, QList<int>{280});
    }

    // Before the page view is laid out nothing may move a page that is not there.
    void aDetachedPagerIsLeftAlone()
    {
        PagerRig rig;
        rig.pager.attached = false;
        rig.pages.dragBy(-100);
        rig.pages.snap(-1'000);
        rig.pages.toggle(0);
        rig.pages.tapHandle();
        // A whole touch with time between its events, so that an attached pager would have been
        // both dragged and snapped.
        rig.pages.handlePointerDown({10, 300});
        rig.clock.advance(10);
        rig.pages.handlePointerMove({10, 200});
        rig.pages.handlePointerUp();
        rig.pages.handleListScrollEnded();
        bool reset = false;
        // Page 0 is passed, so no callback is due. With page 1 it would be called even for a
        // detached pager, as the rows of resetsToTheMainPanel show.
        rig.pages.resetToMain(0, [&] { reset = true; });
        // A step of 10 is well above the 4 needed to change page, so the refusal comes from the
        // missing pager and not from the size of the step.
        QVERIFY(!rig.pages.handleWheelDelta(0, 10));
        QVERIFY(!rig.pages.handleWheelDelta(0, 10));
        QCOMPARE(rig.pages.pageOffset(), 0.0);
        QVERIFY(rig.pager.jumps.isEmpty());
        QVERIFY(rig.pager.slides.isEmpty());
        QVERIFY(!reset);
    }

    void pageOffsetIsZeroUntilTheViewHasASize()
    {
        PagerRig rig;
        rig.pager.sized = false;
        QCOMPARE(rig.pages.pageOffset(), 0.0);
        // The pager is attached, so the snap does go through. The missing page counts as 0 and
        // there is no speed, so the target is page 0.
        rig.pages.snap(0);
        QCOMPARE(rig.pager.slides, QList<int>{0});
    }

    void dragsWithinTheTwoPages_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("to");

        // The offset moves against the finger: 0 - (-150) = 150. The last two rows would give -50
        // and 650 and are held at the ends, 0 and 600.
        QTest::addRow("finger up opens") << 0.0 << -150.0 << 150.0;
        QTest::addRow("finger down closes") << 300.0 << 100.0 << 200.0;
        QTest::addRow("not past the main panel") << 50.0 << 100.0 << 0.0;
        QTest::addRow("not past the related page") << 550.0 << -100.0 << 600.0;
    }

    void dragsWithinTheTwoPages()
    {
        QFETCH(double, from);
        QFETCH(double, dy);
        QFETCH(double, to);

        PagerRig rig;
        rig.pager.setOffset(from);
        rig.pages.dragBy(dy);
        QCOMPARE(rig.pager.offset(), to);
    }

    // A pull on the related list at its top takes the page with it; anything else is the
    // list's own scrolling (or a sideways swipe) and leaves the pager where it is.
    void pullsTheRelatedPageFromTheListTop_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<bool>("listAtTop");
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<double>("offset");

        QTest::addRow("down at the top") << 1.0 << true << QPointF(2, 40) << 600.0 - 40;
        QTest::addRow("sideways swipe") << 1.0 << true << QPointF(40, 5) << 600.0;
        QTest::addRow("list scrolled down") << 1.0 << false << QPointF(0, 40) << 600.0;
        // The finger moves up here, the way that would open the page, but a closed related page is
        // not dragged from its list at all.
        QTest::addRow("related page closed") << 0.0 << true << QPointF(0, -40) << 0.0;
    }

    void pullsTheRelatedPageFromTheListTop()
    {
        QFETCH(double, page);
        QFETCH(bool, listAtTop);
        QFETCH(QPointF, move);
        QFETCH(double, offset);

        PagerRig rig;
        rig.pager.setPage(page);
        // The list has to report its position before the finger goes down; anything above 0 counts
        // as scrolled.
        rig.pages.handleListScrolled(listAtTop ? 0 : 120);
        const QPointF down(100, 300);
        rig.pages.handlePointerDown(down);
        rig.clock.advance(16);
        // The movement comes in two halves. For (2, 40) the page follows by 20 and then by 20
        // more, so the offset has to match the sum and not just the last step.
        rig.pages.handlePointerMove(down + move / 2);
        rig.clock.advance(16);
        rig.pages.handlePointerMove(down + move);
        QCOMPARE(rig.pager.offset(), offset);
    }

    // The release snaps with the speed the finger had: 20 px in 16 ms downwards is a fling
    // back to the main panel although the page hardly moved.
    void aReleaseSnapsWithTheFingersSpeed()
    {
        // The finger goes 30 px down in all, which takes the pager from 600 to 570, or page 0.95.
        // The nearer page would be 1. The last 20 px in 16 ms are 1250 px a second, far above the
        // fling limit of 250, so the slide goes to 0.
        PagerRig rig;
        rig.pager.setPage(1);
        rig.pages.handlePointerDown({100, 300});
        rig.clock.advance(16);
        rig.pages.handlePointerMove({100, 310});
        rig.clock.advance(16);
        rig.pages.handlePointerMove({100, 330});
        rig.pages.handlePointerUp();
        QCOMPARE(rig.pager.offset(), 570.0);
        QCOMPARE(rig.pager.slides, QList<int>{0});
    }

    void aReleaseOnTheOpenPageLeavesIt()
    {
        PagerRig rig;
        // The finger never moves, so the page is still exactly 1 on release and there is nothing
        // to settle.
        rig.pager.setPage(1);
        rig.pages.handlePointerDown({100, 300});
        rig.pages.handlePointerUp();
        QVERIFY(rig.pager.slides.isEmpty());
    }

    // Wheel steps gather towards the other page; a big step back starts again; noise counts
    // for nothing; the related page is left only from its list's top.
    void pagesByTheWheel_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("listAtTop");
        QTest::addColumn<QList<double>>("deltas");
        QTest::addColumn<QList<bool>>("taken");
        QTest::addColumn<QList<int>>("slides");

        // The steps add up until they reach 4: 1.5, 3, then 4.5, which opens the page and is the
        // first step reported as taken.
        QTest::addRow("three small steps open") << 0 << true << QList<double>{1.5, 1.5, 1.5}
                                                << QList<bool>{false, false, true} << QList<int>{1};
        // The sum is 3 when the -5 clears it. The three steps after it have to build it up again
        // from nothing: 1.5, 3, 4.5.
        QTest::addRow("a step of -5 starts again")
            << 0 << true << QList<double>{1.5, 1.5, -5, 1.5, 1.5, 1.5}
            << QList<bool>{false, false, false, false, false, true} << QList<int>{1};
        QTest::addRow("a step of -4 does not") << 0 << true << QList<double>{3, -4, 5}
                                               << QList<bool>{false, false, true} << QList<int>{1};
        // If these small steps counted, the sum would be 4.05 and the page would open. In the next
        // row a step of 0.1 does count and brings it to that same 4.05.
        QTest::addRow("0.05 is noise") << 0 << true << QList<double>{3.95, 0.05, 0.05}
                                       << QList<bool>{false, false, false} << QList<int>{};
        QTest::addRow("0.1 is not")
            << 0 << true << QList<double>{3.95, 0.1} << QList<bool>{false, true} << QList<int>{1};
        // The limit itself is enough: 4 opens the page.
        QTest::addRow("one big step opens")
            << 0 << true << QList<double>{4} << QList<bool>{true} << QList<int>{1};
        // On the related page the sum runs the other way and closes it at -4.
        QTest::addRow("related page, up at the list top")
            << 1 << true << QList<double>{-2, -2} << QList<bool>{false, true} << QList<int>{0};
        QTest::addRow("related page, list scrolled down")
            << 1 << false << QList<double>{-2, -2, -2} << QList<bool>{false, false, false}
            << QList<int>{};
        // The 5 scrolls down into the list and clears the -3 before it, so the last -3 stands
        // alone and falls short of -4.
        QTest::addRow("related page, down into the list starts again")
            << 1 << true << QList<double>{-3, 5, -3} << QList<bool>{false, false, false}
            << QList<int>{};
    }

    void pagesByTheWheel()
    {
        QFETCH(int, page);
        QFETCH(bool, listAtTop);
        QFETCH(QList<double>, deltas);
        QFETCH(QList<bool>, taken);
        QFETCH(QList<int>, slides);

        PagerRig rig;
        rig.pager.setPage(page);
        rig.pages.handleListScrolled(listAtTop ? 0 : 80);
        QList<bool> answers;
        // One controller takes all the steps of a row, since the sum it keeps between them is what
        // is tested.
        for (double dy : deltas)
            answers.append(rig.pages.handleWheelDelta(page, dy));
        QCOMPARE(answers, taken);
        QCOMPARE(rig.pager.slides, slides);
    }

    // Qt reports a wheel turned away from the user (scrolling up) as positive.
    void aWheelNotchDownOpensTheRelatedPage()
    {
        PagerRig rig;
        // The first turn is away from the user and does nothing on the main panel; the turn back
        // opens at once, because a single notch is more than enough.
        QVERIFY(!rig.pages.handleWheel(0, {0, 120}, {}));
        QVERIFY(rig.pages.handleWheel(0, {0, -120}, {}));
        // Finer steps come in the last argument, with the notch value at zero. One step of 3 is
        // not enough and the second closes the page. Page 1 is passed by hand, as the fake pager
        // did not move on the slide.
        QVERIFY(!rig.pages.handleWheel(1, {0, 0}, {0, 3}));
        QVERIFY(rig.pages.handleWheel(1, {0, 0}, {0, 3}));
        QCOMPARE(rig.pager.slides, (QList<int>{1, 0}));
    }

    void theListTopIsFollowed()
    {
        PagerRig rig;
        QSignalSpy changes(&rig.pages, &PlayingRelatedPageController::changed);
        QVERIFY(rig.pages.listAtTop());
        // The list counts as being at its top from the start, so hearing so again is no change.
        rig.pages.handleListScrolled(0);
        QCOMPARE(changes.count(), 0);
        rig.pages.handleListScrolled(30);
        QVERIFY(!rig.pages.listAtTop());
        rig.pages.handleListScrolled(45);
        // Going from 30 to 45 stays off the top, so only the step that left the top was announced.
        QCOMPARE(changes.count(), 1);
        rig.pages.handleListScrolled(0);
        QVERIFY(rig.pages.listAtTop());
        // Coming back to the top moves nothing by itself; it takes a pull beyond it, as in the
        // next test.
        QVERIFY(rig.pager.slides.isEmpty());
    }

    // Pulled past its top, the related list hands the user back to the main panel.
    void theListPulledPastItsTopCloses()
    {
        PagerRig rig;
        rig.pager.setPage(1);
        // A negative offset is a list pulled down beyond its top.
        rig.pages.handleListScrolled(-12);
        QCOMPARE(rig.pager.slides, QList<int>{0});
    }

    void overscrollPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("overscroll");
        QTest::addColumn<double>("listOffset");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QList<int>>("slides");

        QTest::addRow("main panel past its bottom") << 0 << 8.0 << 0.0 << true << QList<int>{1};
        QTest::addRow("main panel past its top") << 0 << -8.0 << 0.0 << false << QList<int>{};
        // The list may still be up to 24 px from its top when the overscroll comes. The next row,
        // at 25, is refused and left to the list.
        QTest::addRow("related list past its top") << 1 << -8.0 << 24.0 << true << QList<int>{0};
        QTest::addRow("related list far from its top")
            << 1 << -8.0 << 25.0 << false << QList<int>{};
        QTest::addRow("related list past its end") << 1 << 8.0 << 0.0 << false << QList<int>{};
    }

    void overscrollPages()
    {
        QFETCH(int, page);
        QFETCH(double, overscroll);
        QFETCH(double, listOffset);
        QFETCH(bool, taken);
        QFETCH(QList<int>, slides);

        PagerRig rig;
        rig.pager.setPage(page);
        QCOMPARE(rig.pages.handleOverscroll(page, overscroll, listOffset), taken);
        QCOMPARE(rig.pager.slides, slides);
    }

    // A scroll that ends with the related page part-way open settles it; an open or a closed
    // page stays.
    void aScrollEndSettlesAPartlyOpenPage_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<QList<int>>("slides");

        QTest::addRow("part-way open") << 0.7 << QList<int>{1};
        // At 0.02 the page is 12 px open, which still counts as part-way, so it is closed rather
        // than left.
        QTest::addRow("hardly open") << 0.02 << QList<int>{0};
        QTest::addRow("open") << 1.0 << QList<int>{};
        QTest::addRow("closed") << 0.0 << QList<int>{};
    }

    void aScrollEndSettlesAPartlyOpenPage()
    {
        QFETCH(double, page);
        QFETCH(QList<int>, slides);

        PagerRig rig;
        rig.pager.setPage(page);
        rig.pages.handleListScrollEnded();
        QCOMPARE(rig.pager.slides, slides);
    }

    void theHandleFadesOnAnOpenScrolledPage_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<bool>("listAtTop");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("progress");

        QTest::addRow("closed") << 0.0 << false << 1.0 << 0.0;
        QTest::addRow("half open, list scrolled") << 0.5 << false << 1.0 << 0.5;
        // The handle keeps its full opacity this close to the end, and the progress is simply the
        // page position.
        QTest::addRow("at 0.98, list scrolled") << 0.98 << false << 1.0 << 0.98;
        // It is hidden only when both hold: the page is open and the list is scrolled. The row
        // below shows that the list's top alone brings it back.
        QTest::addRow("open, list scrolled") << 1.0 << false << 0.0 << 1.0;
        QTest::addRow("open, list at its top") << 1.0 << true << 1.0 << 1.0;
    }

    void theHandleFadesOnAnOpenScrolledPage()
    {
        QFETCH(double, page);
        QFETCH(bool, listAtTop);
        QFETCH(double, opacity);
        QFETCH(double, progress);

        PagerRig rig;
        rig.pages.handleListScrolled(listAtTop ? 0 : 200);
        rig.pager.setPage(page);
        QCOMPARE(rig.pages.handleOpacity(), opacity);
        // The rows give an opacity of 0 or 1 only, so comparing with 0 is enough here; the exact
        // limit of 0.05 has its own test below.
        QCOMPARE(rig.pages.isHandleResponsive(), opacity > 0);
        QCOMPARE(rig.pages.handleProgress(), progress);
    }

    void theHandleRespondsFromOpacity005_data()
    {
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("responds");

        QTest::addRow("0") << 0.0 << false;
        QTest::addRow("0.04") << 0.04 << false;
        QTest::addRow("0.05") << 0.05 << true;
        QTest::addRow("1") << 1.0 << true;
        QTest::addRow("above 1") << 1.5 << true;
    }

    void theHandleRespondsFromOpacity005()
    {
        QFETCH(double, opacity);
        QFETCH(bool, responds);
        QCOMPARE(PlayingRelatedPageController::handleResponds(opacity), responds);
    }

    // On the open related page, a tap on the handle must not yank the page away from a user
    // reading further down the list.
    void aHandleTapToggles_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<bool>("listAtTop");
        QTest::addColumn<QList<int>>("slides");

        QTest::addRow("main panel") << 0.0 << true << QList<int>{1};
        // Where the list was left matters only while the related page is the nearer one; from the
        // main panel a tap opens it regardless.
        QTest::addRow("main panel, list left scrolled") << 0.0 << false << QList<int>{1};
        QTest::addRow("related page at its top") << 1.0 << true << QList<int>{0};
        QTest::addRow("related page scrolled down") << 1.0 << false << QList<int>{};
        // At 0.6 the related page is the nearer one, so the tap counts as made on it and closes
        // it.
        QTest::addRow("nearer the related page") << 0.6 << true << QList<int>{0};
    }

    void aHandleTapToggles()
    {
        QFETCH(double, page);
        QFETCH(bool, listAtTop);
        QFETCH(QList<int>, slides);

        PagerRig rig;
        rig.pager.setPage(page);
        rig.pages.handleListScrolled(listAtTop ? 0 : 200);
        rig.pages.tapHandle();
        QCOMPARE(rig.pager.slides, slides);
    }

    // Two things are decided apart from each other. The callback depends on the page the caller
    // last saw, and the jump on where the pager really is.
    void resetsToTheMainPanel_data()
    {
        QTest::addColumn<int>("trackedPage");
        QTest::addColumn<double>("page");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QList<double>>("jumps");
        QTest::addColumn<bool>("called");

        QTest::addRow("from the related page") << 1 << 1.0 << true << QList<double>{0} << true;
        QTest::addRow("on the main page") << 0 << 0.0 << true << QList<double>{} << false;
        // 0.7 is nearer to page 1, so the pager is brought back, but the caller already believed
        // it was on page 0 and is not called. At 0.3 in the next row nothing happens at all.
        QTest::addRow("main page seen, pager pulled open")
            << 0 << 0.7 << true << QList<double>{0} << false;
        QTest::addRow("main page seen, pager barely moved")
            << 0 << 0.3 << true << QList<double>{} << false;
        // Without a pager there is nothing to jump, yet the caller still has to learn that its
        // page is now 0.
        QTest::addRow("related page seen, pager gone")
            << 1 << 0.0 << false << QList<double>{} << true;
    }

    void resetsToTheMainPanel()
    {
        QFETCH(int, trackedPage);
        QFETCH(double, page);
        QFETCH(bool, attached);
        QFETCH(QList<double>, jumps);
        QFETCH(bool, called);

        PagerRig rig;
        rig.pager.setPage(page);
        rig.pager.attached = attached;
        // Puts the list off its top, so that the last check shows the reset setting it back, also
        // in rows without a jump or a callback.
        rig.pages.handleListScrolled(300);
        bool reset = false;
        rig.pages.resetToMain(trackedPage, [&] { reset = true; });
        QCOMPARE(rig.pager.jumps, jumps);
        // The reset is a jump at once, never a slide.
        QVERIFY(rig.pager.slides.isEmpty());
        QCOMPARE(reset, called);
        QVERIFY(rig.pages.listAtTop());
    }

    // A new track shows the main panel again; a poll that only moves the position must not
    // take the related page away from the user.
    void aNewTrackReturnsToTheMainPanel_data()
    {
        QTest::addColumn<PlaybackState>("next");
        QTest::addColumn<bool>("returns");

        // Each row starts from the same track 1. Position and play state may change freely, while
        // the id, title, path, record and play type each count as a new track on their own.
        PlaybackState moved = track(u"1"_s);
        moved.positionMs = 40'000;
        moved.isPlaying = true;
        QTest::addRow("position moved") << moved << false;
        QTest::addRow("another id") << track(u"2"_s) << true;
        PlaybackState retitled = track(u"1"_s);
        retitled.title = u"Other"_s;
        QTest::addRow("another title") << retitled << true;
        PlaybackState file = track(u"1"_s);
        file.path = u"/music/a.flac"_s;
        QTest::addRow("another file") << file << true;
        PlaybackState record = track(u"1"_s);
        record.subAppJson = uR"({"id":"1"})"_s;
        QTest::addRow("another record") << record << true;
        PlaybackState source = track(u"1"_s);
        source.playType = u"QOBUZ"_s;
        QTest::addRow("another source") << source << true;
    }

    void aNewTrackReturnsToTheMainPanel()
    {
        QFETCH(PlaybackState, next);
        QFETCH(bool, returns);

        PagerRig rig;
        // The first playback only gives the controller something to compare with. The page is
        // opened after it, so that this call cannot be what moves it.
        rig.pages.followPlayback(track(u"1"_s));
        rig.pager.setPage(1);
        QCOMPARE(rig.pages.currentPage(), 1);
        rig.pages.followPlayback(next);
        QCOMPARE(rig.pages.currentPage(), returns ? 0 : 1);
        QCOMPARE(rig.pager.jumps, returns ? QList<double>{0} : QList<double>{});
    }
};

// The pager the tab draws, timed by the clock.
class PlayingRelatedPageViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slidesWithAnEaseOutCurve()
    {
        FakeClock clock;
        // The return type is written out because a deduced one would drop the reference and return
        // a copy of the clock.
        PlayingRelatedPageView view([&]() -> Clock & { return clock; });
        view.setViewportHeight(600);
        view.animateToPage(1, 280ms);
        // By now 600 * (1 - (136/280)^3), about 531 of the 600 px, are covered in just over half
        // the time.
        clock.advance(144);
        // Ease-out cubic: 1 - (1 - t)^3 at t = 144/280.
        QVERIFY(qAbs(view.offset() - 600 * (1 - std::pow(1 - 144.0 / 280, 3))) < 0.001);
        // This makes 288 ms, past the 280 ms of the slide, so the offset has to stop exactly at
        // the end of the page.
        clock.advance(144);
        QCOMPARE(view.offset(), 600.0);
        QVERIFY(view.page() == std::optional<double>(1.0));
        // A finished slide leaves no timer running.
        QCOMPARE(clock.pendingTimers(), 0);
    }

    void aJumpEndsASlide()
    {
        FakeClock clock;
        PlayingRelatedPageView view([&]() -> Clock & { return clock; });
        view.setViewportHeight(600);
        view.animateToPage(1, 280ms);
        clock.advance(48);
        view.jumpTo(0);
        // Long past the end of the slide: had it gone on after the jump, the offset would be 600
        // by now.
        clock.advance(400);
        QCOMPARE(view.offset(), 0.0);
    }

    // A window resized with the related page open keeps it open.
    void keepsItsPageWhenResized()
    {
        FakeClock clock;
        PlayingRelatedPageView view([&]() -> Clock & { return clock; });
        view.setViewportHeight(600);
        view.jumpTo(600);
        // The page is kept and not the pixel offset: page 1 was at 600 and is now at 500.
        view.setViewportHeight(500);
        QCOMPARE(view.offset(), 500.0);
        QCOMPARE(view.maxOffset(), 500.0);
        // Without a height there are no pages to divide the offset into, so the view counts as
        // detached and gives no page. A slide asked for in this state must not start a timer.
        view.setViewportHeight(0);
        QVERIFY(!view.isAttached());
        QVERIFY(!view.page());
        view.animateToPage(1, 280ms);
        QCOMPARE(clock.pendingTimers(), 0);
    }
};

ORVIA_TEST(PlayingRelatedPageTest)
ORVIA_TEST(PlayingRelatedPageViewTest)

} // namespace orvia::test

#include "playing_related_page_test.moc"
