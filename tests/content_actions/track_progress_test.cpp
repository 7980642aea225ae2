/*
 * Checks when the progress dialog for a long track list opens, which counts it shows and when it
 * leaves. The dialog tests build a ProgressRig, hand its host() to a TrackProgressRun or to one of
 * the coroutine wrappers, and read the outcome back through counts(), the service's open count and
 * the suppression key. Where the work has to stay unfinished, HeldWork keeps it suspended so that
 * a test can send reports by hand between checks. Time comes from the rig's fake clock, so delayed
 * effects show after settle() or advance().
 */
#include "fake_clock.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/shared/content/cards/playlist_subtitle.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_actions/track_progress.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"

#include <QQuickItem>
#include <QTest>

#include <exception>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A run's host over a real dialog service and suppression registry, on the fake clock.
struct ProgressRig
{
    // The host borrows the rig's members by address and its callback captures `this`, so the rig
    // must outlive every run made from it. The tests declare the rig first, which destroys it
    // last.
    [[nodiscard]] TrackProgressHost host()
    {
        return {
            .dialogs = &dialogs, .suppression = &suppression, .clock = &clock, .isShown = [this] {
                // Reads the member at call time, so a change to `shown` after host() is still seen
                // by the run.
                return shown;
            }};
    }
    // Checked apart from counts() because the key and the dialog can part ways: after a dismissal
    // the dialog is gone while the key is still held.
    [[nodiscard]] bool keyHeld() const { return suppression.contains(u"get_track_dialog"_s); }
    // The open dialog's "loaded/total", or "closed".
    [[nodiscard]] QString counts() const
    {
        const OrviaDialogRequest *dialog = dialogs.topDialog();
        // A request the service still returns but that is no longer open reads as closed as well.
        if (!dialog || !dialog->isOpen())
            return u"closed"_s;
        return u"%1/%2"_s.arg(dialog->done()).arg(dialog->total());
    }

    // Has to stay above `suppression`, which is built from it; members are initialised in the
    // order they are declared.
    FakeClock clock;
    OverlaySuppressionRegistry suppression{clock};
    DialogService dialogs;
    bool shown = true;
};

// A work function held open until the test lets it end, reporting through `progress`.
struct HeldWork
{
    // Filled by heldWork when the work starts, so a test may call it once the wrapper has been
    // called, not before.
    PlayProgress progress;
    Completer<bool> end;
};

// Takes HeldWork by pointer, so the test must keep that object alive until the work has ended.
// QCoro tasks start eagerly, which means `progress` is already stored when the call returns at the
// first suspension.
QCoro::Task<bool> heldWork(HeldWork *held, PlayProgress progress)
{
    held->progress = std::move(progress);
    // The copy lives in the coroutine's frame and shares its completion with the original, so
    // completing `held->end` in the test resumes this work.
    const Completer<bool> end = held->end;
    const bool result = co_await end.future();
    co_return result;
}

QCoro::Task<bool> failingWork(PlayProgress progress)
{
    // 900 of 1000 is past the limit of 500, so a dialog is up when the exception is thrown, even
    // though the run was given no total beforehand.
    progress(900, 1000);
    throw std::runtime_error("source gone");
    // Never reached, but the co_return makes this function a coroutine. The exception is therefore
    // kept in the task and rethrown where it is awaited, instead of escaping from the call itself.
    co_return false;
}

// What the run threw, or "" when it ended.
QCoro::Task<QString> failureOf(QCoro::Task<bool> running)
{
    try {
        // Awaiting rethrows what the work threw, so it has to happen inside the try block.
        co_await std::move(running);
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// The app's dialog host over a plain backdrop.
const QByteArray DialogScene = R"(
import QtQuick
import Ui.Kit
Rectangle {
    id: scene
    required property DialogService service
    color: Theme.divider
    DialogHost { anchors.fill: parent; service: scene.service }
}
)";

// The fixed id "al1" is the one the expected source calls name, such as "progress al1 replace".
// `raw` must be valid JSON text.
ContentItem albumOf(const QByteArray &raw)
{
    ContentItem album;
    album.kind = ContentItemKind::album;
    album.id = u"al1"_s;
    album.raw = Json::parse(raw.toStdString());
    return album;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class TrackProgressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensPastFiveHundred_data()
    {
        QTest::addColumn<int>("total"); // 0: unknown
        QTest::addColumn<int>("initialLoaded");
        QTest::addColumn<bool>("forceOpen");
        QTest::addColumn<QString>("counts");
        QTest::addRow("120 tracks: no dialog") << 120 << 0 << false << u"closed"_s;
        QTest::addRow("500 tracks: no dialog") << 500 << 0 << false << u"closed"_s;
        // Together with the row before it this pins the limit: 500 tracks open nothing, 501 open
        // the dialog.
        QTest::addRow("501 tracks: at once") << 501 << 0 << false << u"0/501"_s;
        QTest::addRow("800 tracks: 0/800 at once") << 800 << 0 << false << u"0/800"_s;
        QTest::addRow("unknown total: not yet") << 0 << 0 << false << u"closed"_s;
        // With no total known, the loaded count stands in for it, so 600 loaded reads 600/600.
        QTest::addRow("600 loaded already") << 0 << 600 << false << u"600/600"_s;
        // forceOpen bypasses the limit, even with both counts at zero.
        QTest::addRow("forced with nothing known") << 0 << 0 << true << u"0/0"_s;
    }
    void opensPastFiveHundred()
    {
        QFETCH(int, total);
        QFETCH(int, initialLoaded);
        QFETCH(bool, forceOpen);
        QFETCH(QString, counts);
        ProgressRig rig;
        // The column's 0 becomes an empty optional here. A reported total of exactly 0 is covered
        // by the next test.
        TrackProgressRun run(rig.host(),
            {.total = total > 0 ? std::optional(total) : std::nullopt,
                .forceOpen = forceOpen,
                .initialLoaded = initialLoaded});
        // Compared right after construction with the clock untouched, so opening has to happen
        // within the constructor.
        QCOMPARE(rig.counts(), counts);
        QCOMPARE(rig.keyHeld(), counts != u"closed");
        QCOMPARE(run.wasShown(), counts != u"closed");
        run.finish();
        // finish() has to close the dialog and release the key without the clock being moved.
        QCOMPARE(rig.counts(), u"closed"_s);
        QVERIFY(!rig.keyHeld());
    }

    // Without a known total the dialog opens once the loaded count passes 500, and the total
    // it shows follows the count; a total of 0 counts as unknown.
    void anUnknownTotalFollowsTheCount()
    {
        ProgressRig rig;
        TrackProgressRun run(rig.host(), {});
        run.report(300, std::nullopt);
        QCOMPARE(rig.counts(), u"closed"_s);
        // The run keeps its numbers while no dialog is open: 300 loaded with no total gives a
        // total of 300.
        QCOMPARE(run.total(), 300);
        run.report(501, std::nullopt);
        QCOMPARE(rig.counts(), u"501/501"_s);
        run.report(600, 0);
        QCOMPARE(rig.counts(), u"600/600"_s);
        QCOMPARE(run.loaded(), 600);
        // A real total arriving late replaces the one that followed the count, giving 700/1200 and
        // not 700/700.
        run.report(700, 1200);
        QCOMPARE(rig.counts(), u"700/1200"_s);
    }

    // With closeWhenLoaded the dialog goes as soon as every track is loaded, while the work
    // still runs, and the busy overlay comes back; later reports do not bring it back.
    void closesOnceEverythingIsLoaded()
    {
        ProgressRig rig;
        HeldWork held;
        std::function<QCoro::Task<bool>(PlayProgress)> work
            = [&held](PlayProgress progress) { return heldWork(&held, std::move(progress)); };
        // The wrapper runs the work up to its first suspension before it returns, so held.progress
        // can be used from here on. The task is kept in a variable so that its result can be
        // awaited at the end.
        QCoro::Task<bool> running = runWithGetTrackProgress<bool>(
            std::move(work), rig.host(), {.total = 800, .closeWhenLoaded = true});
        QCOMPARE(rig.counts(), u"0/800"_s);
        QVERIFY(rig.keyHeld());
        held.progress(400, 800);
        QCOMPARE(rig.counts(), u"400/800"_s);
        held.progress(800, 800);
        // Lets pending clock work run before the closed state is checked.
        rig.clock.settle();
        QCOMPARE(rig.counts(), u"closed"_s);
        QVERIFY(!rig.keyHeld());
        held.progress(800, 800);
        QCOMPARE(rig.dialogs.openCount(), 0);
        // The work has been suspended up to here, which proves that the dialog closed on the
        // counts alone. Without this completion waitFor would never return.
        held.end.complete(true);
        QVERIFY(QCoro::waitFor(std::move(running)));
    }

    // Clicking beside the dialog closes it and leaves the work running; the dialog stays away
    // for the rest of the run, and the busy overlay stays held back until the run ends.
    void aDismissedDialogStaysAway()
    {
        ProgressRig rig;
        HeldWork held;
        std::function<QCoro::Task<bool>(PlayProgress)> work
            = [&held](PlayProgress progress) { return heldWork(&held, std::move(progress)); };
        QCoro::Task<bool> running
            = runWithGetTrackProgress<bool>(std::move(work), rig.host(), {.total = 900});
        rig.dialogs.topDialog()->dismiss();
        rig.clock.settle();
        QCOMPARE(rig.dialogs.openCount(), 0);
        // The key belongs to the run, not to the dialog, so dismissing the dialog must not release
        // it.
        QVERIFY(rig.keyHeld());
        held.progress(600, 900);
        held.progress(900, 900);
        QCOMPARE(rig.dialogs.openCount(), 0);
        // Ending with false also shows that the work's own result comes back through the wrapper.
        held.end.complete(false);
        QVERIFY(!QCoro::waitFor(std::move(running)));
        QVERIFY(!rig.keyHeld());
    }

    // The wrapper hands the exception on to its caller, and neither an open dialog nor the key may
    // be left behind.
    void aFailingWorkClosesTheDialogFirst()
    {
        ProgressRig rig;
        std::function<QCoro::Task<bool>(PlayProgress)> work = failingWork;
        QCOMPARE(QCoro::waitFor(
                     failureOf(runWithGetTrackProgress<bool>(std::move(work), rig.host(), {}))),
            u"source gone"_s);
        rig.clock.settle();
        QCOMPARE(rig.dialogs.openCount(), 0);
        QVERIFY(!rig.keyHeld());
    }

    // A screen that went away opens no dialog.
    void aScreenThatWentOpensNothing()
    {
        ProgressRig rig;
        rig.shown = false;
        // 2000 tracks would open the dialog at once on a shown screen, so `shown` alone holds it
        // back here.
        TrackProgressRun run(rig.host(), {.total = 2000});
        QCOMPARE(rig.dialogs.openCount(), 0);
        QVERIFY(!rig.keyHeld());
    }

    void aLoadedListShowsItsCountBriefly_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("dialog");
        QTest::addRow("500 items: at once") << 500 << false;
        QTest::addRow("501 items: 501/501 for 300 ms") << 501 << true;
    }
    void aLoadedListShowsItsCountBriefly()
    {
        QFETCH(int, size);
        QFETCH(bool, dialog);
        ProgressRig rig;
        // Default items are enough, since this test depends on the size of the list and not on its
        // contents.
        QList<ContentItem> items(size);
        bool done = false;
        QList<ContentItem> result;
        QCoro::connect(showLoadedTrackProgress(rig.host(), items), &rig.dialogs,
            [&](QList<ContentItem> shown) {
                done = true;
                result = std::move(shown);
            });
        rig.clock.settle();
        // With 500 items the task has ended before any time is advanced; with 501 it is still
        // waiting behind the dialog.
        QCOMPARE(done, !dialog);
        QCOMPARE(rig.counts(), dialog ? u"501/501"_s : u"closed"_s);
        // 299 ms and then 1 ms pin the delay exactly: still open at 299, gone at 300.
        rig.clock.advance(299);
        QCOMPARE(done, !dialog);
        rig.clock.advance(1);
        QVERIFY(done);
        QCOMPARE(result.size(), size);
        QCOMPARE(rig.counts(), u"closed"_s);
        QVERIFY(!rig.keyHeld());
    }

    void anAlbumIsQueuedBehindTheDialog_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("dialog");
        const int album = int(ContentItemKind::album);
        QTest::addRow("800 tracks") << album << QByteArray("{\"trackCount\":800}") << true
                                    << u"progress al1 replace"_s << true;
        QTest::addRow("800 tracks as text, under tracksCount")
            << album << QByteArray("{\"tracksCount\":\"800\"}") << true << u"progress al1 replace"_s
            << true;
        QTest::addRow("120 tracks") << album << QByteArray("{\"numberOfTracks\":120}") << true
                                    << u"progress al1 replace"_s << false;
        QTest::addRow("a playlist of 700")
            << int(ContentItemKind::playlist) << QByteArray("{\"totalCount\":700}") << true
            << u"progress al1 replace"_s << true;
        // Shows that the kind decides first: a track goes straight to play although its JSON
        // claims 800 tracks.
        QTest::addRow("a track: directly")
            << int(ContentItemKind::track) << QByteArray("{\"trackCount\":800}") << true
            << u"play al1 replace"_s << false;
        QTest::addRow("a source without progress: directly")
            << album << QByteArray("{\"trackCount\":800}") << false << u"play al1 replace"_s
            << false;
    }
    void anAlbumIsQueuedBehindTheDialog()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(bool, progressive);
        QFETCH(QString, call);
        QFETCH(bool, dialog);
        ProgressRig rig;
        FakeQueueingContentSource queueing;
        FakeContentSource plain;
        // The reference selects which fake is called and inspected. Both fakes live to the end of
        // the test.
        FakeContentSource &source = progressive ? queueing : plain;
        // The dialog's counts at the first report, and after the last one.
        QStringList seen;
        ContentItem item = albumOf(raw).copyWith({.kind = ContentItemKind(kind)});
        const int tracks = contentItemTrackCount(item).value_or(0);
        // Replays a start and an end report. For 800 tracks these are 0/800 and 800/800; for 120
        // neither passes the limit, so no dialog appears.
        queueing.progressReports = {{0, tracks}, {tracks, tracks}};
        const PlayCommands services;
        // The dialog has come and gone by the time waitFor returns, so its appearance is recorded
        // while it happens.
        QObject::connect(&rig.dialogs, &DialogService::dialogsChanged, &rig.dialogs,
            [&] { seen.append(rig.counts()); });
        QVERIFY(QCoro::waitFor(enqueueWithTrackProgress(rig.host(), services,
            bugsContentProvider(source), std::move(item), QueuePlayMode::replace)));
        rig.clock.settle();
        // Exactly one call is expected, so an item must not be both played directly and queued
        // with progress.
        QCOMPARE(source.calls, QStringList{call});
        QCOMPARE(seen.isEmpty(), !dialog);
        QCOMPARE(rig.dialogs.openCount(), 0);
        QVERIFY(!rig.keyHeld());
    }

    void trackCountOfAnItem_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("count"); // -1: none
        QTest::addRow("trackCount") << QByteArray("{\"trackCount\":12}") << 12;
        // Priority follows the reader's own list of names: track_count gives 5 although
        // numberOfTracks is there too.
        QTest::addRow("the first present wins")
            << QByteArray("{\"track_count\":5,\"numberOfTracks\":9}") << 5;
        QTest::addRow("null is absent")
            << QByteArray("{\"trackCount\":null,\"totalCount\":3}") << 3;
        // The spaces around the number must not stop it from being read: " 40 " gives 40.
        QTest::addRow("numeric text") << QByteArray("{\"tracksCount\":\" 40 \"}") << 40;
        QTest::addRow("none") << QByteArray("{\"count\":4}") << -1;
    }
    void trackCountOfAnItem()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, count);
        QCOMPARE(contentItemTrackCount(albumOf(raw)).value_or(-1), count);
    }

    void theDialogShowsTheCounts()
    {
        ProgressRig rig;
        QmlScreenFixture screen{u"content_actions_"_s, rig.clock};
        QVERIFY2(
            screen.loadText(DialogScene, QUrl(u"qrc:/content_actions_test/Progress.qml"_s),
                {{u"service"_s, QVariant::fromValue<QObject *>(&rig.dialogs)}}, QSize(600, 400)),
            qPrintable(screen.errors));
        // Started after the scene has loaded, so the dialog host has to pick up a dialog that
        // arrives later.
        TrackProgressRun run(rig.host(), {.total = 800});
        QmlScreenFixture::settle();
        QQuickItem *counts = screen.find(u"trackCounts"_s);
        QVERIFY(counts);
        QCOMPARE(counts->property("text").toString(), u"0/800"_s);
        run.report(600, 800);
        QmlScreenFixture::settle();
        QCOMPARE(counts->property("text").toString(), u"600/800"_s);
        // The fill takes the loaded share of a width of 250: 600 of 800 gives 187.5.
        QCOMPARE(screen.find(u"trackFill"_s)->width(), 250.0 * 600 / 800);
        screen.grab(u"track_progress"_s);
        run.finish();
        QmlScreenFixture::settle();
        rig.clock.settle();
        QCOMPARE(rig.dialogs.openCount(), 0);
    }
};

ORVIA_TEST(TrackProgressTest)

} // namespace orvia::test

#include "track_progress_test.moc"
