/*
 * Drives the playlist cover watch from load to hand-over: a scripted loader plays the service, a
 * loopback server holds the pictures, and a fake clock runs the gaps between attempts. The watch
 * tests build a CoverRig, start one watch with a loader and an update callback, then move the
 * clock and read the counters. Fake time and socket time are separate: advance() moves only the
 * clock, so a test that expects a download waits with waitForFake first. The callbacks hold raw
 * pointers to rig and loader, so both stay in scope while the clock moves.
 */
#include "test_registry.h"

#include "co_test.h"
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "orvia_one/shared/content/my_playlist_covers.h"
#include "real_time_wait.h"
#include "usecases/playlist/playlist_service_ids.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The playlist as a service answers it, with `cover`.
ContentItem playlistWith(const QString &cover, Json raw = Json::object())
{
    // Id and title are fixed, so two results differ only in cover and raw, and whole items can be
    // compared with ==.
    return ContentItem{.kind = ContentItemKind::playlist,
        .id = u"p1"_s,
        .title = u"Mine"_s,
        .subtitle = {},
        .imageUrl = cover,
        .raw = std::move(raw)};
}

// A loader of the test's own: each call is counted and answers `answer()` (or throws).
struct ScriptedLoader
{
    int calls = 0;
    // Gets the number of the current call, counted from 1 because the counter rises first.
    std::function<std::optional<ContentItem>(int call)> answer;

    MyPlaylistCoverWatcher::Loader loader()
    {
        // A plain lambda, not a coroutine: a coroutine lambda would reach `this` through the
        // lambda object, which may be gone after a suspension. A throwing `answer` therefore
        // leaves at the call itself, before there is a task to await.
        return [this]() -> QCoro::Task<std::optional<ContentItem>> {
            ++calls;
            return answered(answer(calls));
        };
    }
    // Takes the item by value, so it lives in the coroutine frame.
    static QCoro::Task<std::optional<ContentItem>> answered(std::optional<ContentItem> item)
    {
        co_return item;
    }
};

// The picture server and the watch between them; the watch's gaps run on the fake clock, its
// download checks (the real ones) on a loopback socket.
struct CoverRig
{
    CoverRig() { started = server.listen(); }

    // Raises the counter only once the real check has answered, so it counts finished checks, not
    // begun ones. `finished` has to outlive the task.
    static QCoro::Task<bool> countedCheck(QString url, int *finished)
    {
        const bool ok = co_await coverHttpOk(std::move(url));
        ++*finished;
        co_return ok;
    }

    MyPlaylistCoverWatcher::Update update()
    {
        return [this](ContentItem item) { updates.append(std::move(item)); };
    }

    // Stands before `watcher`, whose initializer takes it: members are built in the order they are
    // declared.
    FakeClock clock;
    TestHttpServer server;
    bool started = false;
    int checksFinished = 0;
    MyPlaylistCoverWatcher watcher{
        clock, [this](QString url) { return countedCheck(std::move(url), &checksFinished); }};
    QList<ContentItem> updates;
};

// Host and size do not count as a difference in these tests; images/old against images/new does.
const QString OldCover = u"https://resources.invalid/images/old/640x640.jpg"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class MyPlaylistCoversTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBlankPreviousCoverLoadsNothing_data()
    {
        QTest::addColumn<std::optional<QString>>("previous");
        QTest::addRow("none") << std::optional<QString>();
        QTest::addRow("spaces") << std::optional(u"   "_s);
        // Without host and size nothing is left of this address to compare, so it counts as blank
        // too.
        QTest::addRow("only a size") << std::optional(u"https://a.invalid/640x640.jpg"_s);
    }
    void aBlankPreviousCoverLoadsNothing()
    {
        QFETCH(std::optional<QString>, previous);
        CoverRig rig;
        ScriptedLoader loader{
            .answer = [](int) { return playlistWith(u"https://x.invalid/a/1.jpg"_s); }};
        rig.watcher.watchTidalMyPlaylistCover(loader.loader(), rig.update(), previous);
        // Twenty gaps of 500 ms, so a load that was merely delayed would show up as well.
        rig.clock.advance(10'000);
        QCOMPARE(loader.calls, 0);
        QVERIFY(rig.updates.isEmpty());
    }

    void theSameCoverFiveTimesEndsTheWatchSilently()
    {
        CoverRig rig;
        // Another host and size of the same picture: the service has not built the new one.
        ScriptedLoader loader{.answer
            = [](int) { return playlistWith(u"https://cdn.invalid/images/old/320x320.jpg"_s); }};
        rig.watcher.watchTidalMyPlaylistCover(loader.loader(), rig.update(), OldCover);
        // Runs what is due without moving time: the first load has no gap before it.
        rig.clock.settle();
        QCOMPARE(loader.calls, 1);
        // 499 ms and then 1 ms pin the gap to exactly 500 ms.
        rig.clock.advance(499);
        QCOMPARE(loader.calls, 1);
        rig.clock.advance(1);
        QCOMPARE(loader.calls, 2);
        // Three more gaps, with loads 3, 4 and 5 at 1000, 1500 and 2000 ms.
        rig.clock.advance(1500);
        QCOMPARE(loader.calls, 5);
        rig.clock.advance(10'000);
        QCOMPARE(loader.calls, 5);
        QVERIFY(rig.updates.isEmpty());
        QCOMPARE(rig.server.requestCount(), 0);
        // No timer left means the watch has ended and is not just waiting for a later attempt.
        QCOMPARE(rig.clock.pendingTimers(), 0);
    }

    // Load 1 throws at 0 ms, load 2 is empty at 500 ms and load 3 brings the new cover at 1000 ms.
    // Neither failure ends the watch or reaches the update callback.
    void aFailingOrEmptyLoadCostsOnlyItsAttempt()
    {
        CoverRig rig;
        QVERIFY(rig.started);
        rig.server.route("GET", u"/images/new/640x640.jpg"_s, TestHttpServer::reply(200, "jpeg"));
        const QString cover = rig.server.url(u"/images/new/640x640.jpg"_s);
        // The return type is spelled out because the branches give nullopt and a ContentItem, from
        // which no common type is deduced.
        ScriptedLoader loader{.answer = [&cover](int call) -> std::optional<ContentItem> {
            if (call == 1)
                throw std::runtime_error("service down");
            if (call == 2)
                return std::nullopt;
            return playlistWith(cover);
        }};
        rig.watcher.watchTidalMyPlaylistCover(loader.loader(), rig.update(), OldCover);
        rig.clock.advance(1000);
        QCOMPARE(loader.calls, 3);
        QVERIFY(waitForFake([&rig] { return !rig.updates.isEmpty(); }));
        QCOMPARE(rig.updates.size(), 1);
        QCOMPARE(rig.checksFinished, 1);
    }

    // Once a load brings a new cover, only the download check is repeated, so five requests stand
    // against a single load.
    void aNewCoverThatNeverDownloadsIsCheckedFiveTimes()
    {
        CoverRig rig;
        QVERIFY(rig.started);
        rig.server.route("GET", u"/images/new/640x640.jpg"_s, TestHttpServer::reply(404));
        const QString cover = rig.server.url(u"/images/new/640x640.jpg"_s);
        ScriptedLoader loader{.answer = [&cover](int) { return playlistWith(cover); }};
        rig.watcher.watchTidalMyPlaylistCover(loader.loader(), rig.update(), OldCover);
        for (int check = 1; check <= 5; ++check) {
            // The check has answered and the watch waits on the clock again (after the fifth it
            // has ended).
            QVERIFY(waitForFake([&rig, check] {
                // Both conditions are needed: the counter rises before the watch has taken the
                // answer, and advancing the clock before the next timer is set would start that
                // gap late.
                return rig.checksFinished == check
                    && rig.clock.pendingTimers() == (check < 5 ? 1 : 0);
            }));
            QCOMPARE(rig.server.requestCount(), check);
            rig.clock.advance(499);
            QCOMPARE(rig.server.requestCount(), check);
            rig.clock.advance(1);
        }
        // Five checks and no further load: the watch has ended.
        rig.clock.advance(10'000);
        QCOMPARE(rig.server.requestCount(), 5);
        QCOMPARE(rig.clock.pendingTimers(), 0);
        QCOMPARE(loader.calls, 1);
        QVERIFY(rig.updates.isEmpty());
        // Holds the check to GET; a HEAD probe would fail here.
        for (const TestHttpRequest &request : rig.server.requests())
            QCOMPARE(request.method, QByteArray("GET"));
    }

    void aReadyCoverHandsOverTheMarkedPlaylistOnce_data()
    {
        QTest::addColumn<bool>("qobuz");
        QTest::addColumn<Json>("raw");
        QTest::addColumn<bool>("copied");
        // `copied` says whether the item handed over differs from the loaded one. {"uuid": "u"}
        // gains the marker and differs; an item already marked with the boolean true comes through
        // equal.
        QTest::addRow("Tidal, unmarked") << false << Json{{"uuid", "u"}} << true;
        QTest::addRow("Tidal, marked") << false << Json{{"_tidalMyPlaylist", true}} << false;
        // The text "true" is no marker, so it is replaced and the item changes.
        QTest::addRow("Tidal, marked as text")
            << false << Json{{"_tidalMyPlaylist", "true"}} << true;
        QTest::addRow("Qobuz, unmarked") << true << Json::object() << true;
        QTest::addRow("Qobuz, marked") << true << Json{{"_qobuzMyPlaylist", true}} << false;
    }
    void aReadyCoverHandsOverTheMarkedPlaylistOnce()
    {
        QFETCH(bool, qobuz);
        QFETCH(Json, raw);
        QFETCH(bool, copied);
        CoverRig rig;
        QVERIFY(rig.started);
        int checks = 0;
        // The second check finds the picture ready.
        rig.server.route("GET", u"/images/new/640x640.jpg"_s,
            [&checks](const std::shared_ptr<TestHttpExchange> &exchange) {
                // Request 1 gives 404 and request 2 gives 200, so the hand-over takes exactly one
                // gap.
                exchange->respond(++checks < 2 ? 404 : 200, "jpeg");
            });
        const ContentItem loaded = playlistWith(rig.server.url(u"/images/new/640x640.jpg"_s), raw);
        ScriptedLoader loader{.answer = [&loaded](int) { return loaded; }};
        if (qobuz)
            rig.watcher.watchQobuzMyPlaylistCover(loader.loader(), rig.update(), OldCover);
        else
            rig.watcher.watchTidalMyPlaylistCover(loader.loader(), rig.update(), OldCover);
        QVERIFY(waitForFake(
            [&rig] { return rig.checksFinished == 1 && rig.clock.pendingTimers() == 1; }));
        QVERIFY(rig.updates.isEmpty());
        rig.clock.advance(500);
        QVERIFY(waitForFake([&rig] { return !rig.updates.isEmpty(); }));
        // Time for many more gaps: the counts below show that nothing is checked, loaded or handed
        // over again.
        rig.clock.advance(10'000);
        QCOMPARE(rig.checksFinished, 2);
        QCOMPARE(rig.updates.size(), 1);
        QCOMPARE(loader.calls, 1);
        const ContentItem &handed = rig.updates.first();
        QVERIFY(qobuz ? isQobuzMyPlaylist(handed) : isTidalMyPlaylist(handed));
        // Equality has to fail exactly in the rows where a marker was added.
        QCOMPARE(handed == loaded, !copied);
        QCOMPARE(handed.imageUrl, loaded.imageUrl);
    }

    void aCoverWithNothingToFetchIsNotReady()
    {
        CoverRig rig;
        auto ready = std::make_shared<std::optional<bool>>();
        // The optional stays empty until the task answers, so the comparison below tells "not
        // ready" from "no answer yet".
        keepAnswer(rig.watcher.playlistCoverReady(u"null"_s), ready);
        rig.clock.settle();
        QCOMPARE(*ready, std::optional(false));
        // The text "null" counts as no cover and is turned down before the download check is
        // called.
        QCOMPARE(rig.checksFinished, 0);
        QCOMPARE(rig.server.requestCount(), 0);
    }

    void theMarkersCountOnlyAsTheBooleanTrue_data()
    {
        QTest::addColumn<Json>("marker");
        QTest::addColumn<bool>("mine");
        QTest::addRow("true") << Json(true) << true;
        QTest::addRow("text") << Json("true") << false;
        // A number is refused as well: the marker's JSON type counts, not whether it reads as
        // true.
        QTest::addRow("one") << Json(1) << false;
        QTest::addRow("false") << Json(false) << false;
    }
    void theMarkersCountOnlyAsTheBooleanTrue()
    {
        QFETCH(Json, marker);
        QFETCH(bool, mine);
        QCOMPARE(isQobuzMyPlaylist(playlistWith({}, Json{{"_qobuzMyPlaylist", marker}})), mine);
        QCOMPARE(isTidalMyPlaylist(playlistWith({}, Json{{"_tidalMyPlaylist", marker}})), mine);
    }
};

} // namespace orvia::test

using orvia::test::MyPlaylistCoversTest;
ORVIA_TEST(MyPlaylistCoversTest)

#include "my_playlist_covers_test.moc"
