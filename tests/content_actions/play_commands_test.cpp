/*
 * Tests how a tap or a menu action becomes a play request. ActionsRig joins PlayCommands to a real
 * player that polls a fake streamer, to the CD guard behind a counting gate, and to a toast bloc.
 * A test starts the rig, sends a request through it and then looks at four things: the calls the
 * fake source wrote down, the rows marked as about to play, the polls made and the questions asked
 * of the guard. The player's own polling is stopped after the start, so poll counts are exact.
 */
#include "dio_services_rig.h"
#include "fakes/fake_content_source.h"
#include "now_playing/player_bloc_rig.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/player/cd_play_gate.h"
#include "services/streamer/orvia_cd_dio_service.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include <QCoroTask>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Id and title are derived from the number, and the record repeats the id, so a call text such as
// "play t3 replace" names the track without ambiguity.
ContentItem track(int n)
{
    ContentItem item;
    item.kind = ContentItemKind::track;
    item.id = u"t%1"_s.arg(n);
    item.title = u"Track %1"_s.arg(n);
    item.raw = Json{{"source", "TIDAL"}, {"id", item.id.toStdString()}};
    return item;
}

// The numbers start at 0, so a track's id matches its place in the list: at(3) is t3.
QList<ContentItem> tracks(int count)
{
    QList<ContentItem> list;
    for (int n = 0; n < count; ++n)
        list.append(track(n));
    return list;
}

ContentItem playlistItem()
{
    ContentItem item;
    item.kind = ContentItemKind::playlist;
    item.id = u"pl1"_s;
    return item;
}

// The CD guard, counting what the play commands ask of it.
struct CountingGate : CdPlayGate
{
    // Keeps a reference and no copy, so the guard has to outlive the gate; ActionsRig declares it
    // first for that reason.
    explicit CountingGate(const CdPlayGuard &guard) : guard(guard) { }

    bool presentCdPlayBlockIfNeeded() const override
    {
        // Counted before the guard is asked, so a refused request counts as well. The guard's
        // answer is passed on unchanged.
        ++cdChecks;
        return guard.presentCdPlayBlockIfNeeded();
    }
    QCoro::Task<std::optional<bool>> runPlayStep(
        std::function<QCoro::Task<bool>()> action) const override
    {
        // This function is no coroutine itself, so the count rises at the call, even before the
        // returned task is awaited.
        ++busyPlays;
        return guard.runPlayStep(std::move(action));
    }

    const CdPlayGuard &guard;
    // The counters are mutable because the interface declares both methods const.
    mutable int cdChecks = 0;
    mutable int busyPlays = 0;
};

// The play commands over a real player that polls the fake streamer and the app's CD guard
// over it; the sources only write down what they are asked.
struct ActionsRig
{
    // Members are built in the order of their declaration, not of this list. The guard takes
    // addresses of the presenter and the player, and the commands those of the gate and the
    // toasts, so the declarations must stay in this order. The lambdas capture this, which means a
    // rig must not be copied or moved.
    ActionsRig()
        : guard({.presenter = &presenter,
            .player = &player.bloc,
            .interceptor = &player.player,
            .busy = &player.busy,
            .drive = CdDrive(appDioServices().orviaCd),
            .liveConnection = [this] { return player.connection; },
            .savedConnection = [] { return DeviceConnection(); }})
        , gate(guard)
        , services({.player = &player.bloc,
              .cd = &gate,
              .playType = [this] { return playType; },
              .toasts = &toasts})
    { }

    // The player has polled once and stopped polling on its own, so every later poll is one a
    // test asked for.
    [[nodiscard]] bool started(const QString &streamerPlayType = u"TIDAL"_s)
    {
        // Has to be set before the start, because the first poll already reads this answer.
        player.answer.playType = streamerPlayType;
        if (!player.start())
            return false;
        // Stops the periodic polling, so that a later rise in the poll count can be traced to a
        // request or to a tick the test sends.
        player.bloc.add(PlayerStopEvent{});
        return true;
    }

    [[nodiscard]] bool finish(QCoro::Task<PlayOutcome> task)
    {
        // Runs the event loop until the request has its answer. The answer comes before the poll
        // it triggers, so finish also waits for that poll before a test reads the state.
        const PlayOutcome answer = QCoro::waitFor(std::move(task));
        // The poll the request asked for.
        [[maybe_unused]] const bool polled = player.settled();
        // Whether the poll arrived is left aside; a test that cares compares polls() itself.
        return answer.sent;
    }

    [[nodiscard]] QStringList marked() const { return player.bloc.optimisticIdList(); }

    // Declared first because the suppression registry and the toasts use its clock and the guard
    // its bloc. Advancing that one clock therefore moves time for them too.
    PlayerBlocRig player;
    OverlaySuppressionRegistry suppression{player.clock};
    CdPlayBlockPresenter presenter{&suppression};
    CdPlayGuard guard;
    CountingGate gate;
    ToastBloc toasts{player.clock};
    // The commands read this through a lambda when they need it, so a test may change it after the
    // rig is built. The default 15 means add and play.
    int playType = 15;
    PlayCommands services;
};

// Tells a request that is still waiting from one that was answered with a refusal, which the
// outcome alone could not show.
struct Answer
{
    bool arrived = false;
    PlayOutcome outcome = {};
};

// Takes the request by value, so the coroutine frame owns it while it waits. The answer is held by
// pointer and must live until the task ends.
QCoro::Task<> answerOf(QCoro::Task<PlayOutcome> request, Answer *answer)
{
    answer->outcome = co_await std::move(request);
    // Set after the outcome, so a true flag means the outcome can be read.
    answer->arrived = true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PlayCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Of the numbers tried, 12, 13 and 16 have a mode of their own; the rest, among them 0 and the
    // gap at 14, come out as directAdd.
    void tapModeFollowsThePlayType_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("mode");
        QTest::addRow("12 replace") << 12 << int(QueuePlayMode::replace);
        QTest::addRow("13 add last") << 13 << int(QueuePlayMode::lastAdd);
        QTest::addRow("14 is no type: add and play") << 14 << int(QueuePlayMode::directAdd);
        QTest::addRow("15 add and play") << 15 << int(QueuePlayMode::directAdd);
        QTest::addRow("16 add next") << 16 << int(QueuePlayMode::nextAdd);
        QTest::addRow("17 from here: add and play") << 17 << int(QueuePlayMode::directAdd);
        QTest::addRow("18") << 18 << int(QueuePlayMode::directAdd);
        QTest::addRow("19") << 19 << int(QueuePlayMode::directAdd);
        QTest::addRow("0") << 0 << int(QueuePlayMode::directAdd);
    }
    void tapModeFollowsThePlayType()
    {
        QFETCH(int, playType);
        QFETCH(int, mode);
        // Neither player, guard nor toasts are given, which shows that asking for the mode needs
        // the playType callback alone.
        const PlayCommands services({.playType = [playType] { return playType; }});
        QCOMPARE(int(services.tapQueueMode()), mode);
        QCOMPARE(int(resolvedTapQueueMode(playType)), mode);
        // Without that callback the mode falls back to directAdd.
        QCOMPARE(int(PlayCommands().tapQueueMode()), int(QueuePlayMode::directAdd));
    }

    void aTapPlaysAsTheSettingSays_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("index"); // -1: tapped outside a list
        QTest::addColumn<bool>("inPlaylist");
        QTest::addColumn<bool>("queueable");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<int>("busyPlays"); // through the player's one queue play
        // The tapped item is list.at(3) in every row, so the mark is either t3 or nothing.
        const QStringList three{u"t3"_s};
        // A mark goes with a request that starts the track at once. Adding last or next leaves the
        // current track playing, so 13 and 16 expect no mark.
        QTest::addRow("12 replaces, marked")
            << 12 << 3 << false << false << u"play t3 replace"_s << three << 0;
        QTest::addRow("13 adds last, no mark")
            << 13 << 3 << false << false << u"play t3 lastAdd"_s << QStringList{} << 0;
        QTest::addRow("15 adds and plays, marked")
            << 15 << 3 << false << false << u"play t3 directAdd"_s << three << 0;
        QTest::addRow("16 adds next, no mark")
            << 16 << 3 << false << false << u"play t3 nextAdd"_s << QStringList{} << 0;
        QTest::addRow("14 as 15") << 14 << 3 << false << false << u"play t3 directAdd"_s << three
                                  << 0;
        // The types 17, 18 and 19 send the whole list of ten with the index 3. They go through the
        // player's queue play, which the 1 in the last column counts.
        QTest::addRow("17 plays from the row")
            << 17 << 3 << false << false << u"playFrom 10 3 play"_s << three << 1;
        QTest::addRow("18 cleans, then plays from the row")
            << 18 << 3 << false << false << u"playFrom 10 3 clean"_s << three << 1;
        QTest::addRow("19 plays from the row as next")
            << 19 << 3 << false << false << u"playFrom 10 3 end"_s << three << 1;
        QTest::addRow("17 with the playlist")
            << 17 << 3 << true << true << u"playFrom 10 3 play in pl1"_s << three << 1;
        // Playing from a row needs a row: without a list the tap turns into directAdd of the
        // single item and no queue play is opened.
        QTest::addRow("17 outside a list: adds and plays")
            << 17 << -1 << false << false << u"play t3 directAdd"_s << three << 0;
        // The list has ten tracks, so index 10 is the first one past its end and is handled like
        // no list.
        QTest::addRow("19 with an index past the list: adds and plays")
            << 19 << 10 << false << false << u"play t3 directAdd"_s << three << 0;
        // The playlist goes along with a list request, so one item is sent as a list of one. A
        // source that cannot queue lists gets a plain play without the playlist, as the last row
        // shows.
        QTest::addRow("12 in a playlist of a queueing source: a one-item list")
            << 12 << 3 << true << true << u"enqueueItems t3 replace in pl1"_s << three << 0;
        QTest::addRow("13 in a playlist of a queueing source")
            << 13 << 3 << true << true << u"enqueueItems t3 lastAdd in pl1"_s << QStringList{} << 0;
        QTest::addRow("12 in a playlist of a source that cannot queue lists")
            << 12 << 3 << true << false << u"play t3 replace"_s << three << 0;
    }
    void aTapPlaysAsTheSettingSays()
    {
        QFETCH(int, playType);
        QFETCH(int, index);
        QFETCH(bool, inPlaylist);
        QFETCH(bool, queueable);
        QFETCH(QString, call);
        QFETCH(QStringList, marked);
        QFETCH(int, busyPlays);
        ActionsRig rig;
        QVERIFY(rig.started());
        rig.playType = playType;
        FakeContentSource plain;
        FakeQueueingContentSource queueing;
        // The reference binds to the chosen object itself, so the queueing source keeps its
        // additional abilities when it is passed on as a FakeContentSource.
        FakeContentSource &source = queueable ? queueing : plain;
        const QList<ContentItem> list = tracks(10);
        // Left as it is, the place means a tap outside any list and any playlist.
        TappedItemPlace place;
        if (index >= 0) {
            place.siblings = list;
            place.index = index;
        }
        if (inPlaylist)
            place.playlist = playlistItem();
        // Taken after the start, whose own poll must not be counted.
        const int polls = rig.player.polls();

        QVERIFY(rig.finish(
            playTappedItem(rig.services, tidalContentProvider(source), list.at(3), place)));
        QCOMPARE(source.calls, QStringList{call});
        QCOMPARE(rig.marked(), marked);
        // The hold flag and the list of marked ids have to agree: a hold without a mark would be
        // as wrong as a mark without a hold.
        QCOMPARE(rig.player.bloc.state().isOptimisticHold, !marked.isEmpty());
        QCOMPARE(rig.gate.busyPlays, busyPlays);
        // The state is polled after the request; a queue play holds the polls off while it
        // runs, and the player takes them up again on its own.
        if (busyPlays) {
            // Although finish has waited for a poll, none may have run while the queue play held
            // them off; the next one comes once time moves on.
            QCOMPARE(rig.player.polls(), polls);
            QVERIFY(rig.player.advance(1000));
        }
        // Both ways end with exactly one poll more than before the request.
        QCOMPARE(rig.player.polls(), polls + 1);
    }

    // The mark lasts until the streamer reports another track, or 8 s.
    void theMarkEndsWithTheNextTrackOrAfterEightSeconds_data()
    {
        QTest::addColumn<bool>("trackChanges");
        QTest::addRow("the track changes") << true;
        QTest::addRow("8 s pass") << false;
    }
    void theMarkEndsWithTheNextTrackOrAfterEightSeconds()
    {
        QFETCH(bool, trackChanges);
        ActionsRig rig;
        QVERIFY(rig.started());
        FakeContentSource source;
        // No place is given and the rig's play type is 15, so this is a directAdd, one of the
        // modes that mark the track.
        QVERIFY(
            rig.finish(playTappedItem(rig.services, tidalContentProvider(source), track(4), {})));
        // The poll after the request still saw the old track.
        QCOMPARE(rig.marked(), QStringList{u"t4"_s});
        // The streamer's answer changes in its title alone, and that is enough for the player to
        // see another track. In the other case the answer stays the same and the clock moves just
        // past 8 s.
        if (trackChanges)
            rig.player.answer.title = u"Song B"_s;
        else
            rig.player.clock.advance(8001);
        // Polling is stopped in the rig, so the tick has to be sent by hand for the player to look
        // again.
        rig.player.bloc.add(PlayerTickEvent{});
        QVERIFY(rig.player.settled());
        QVERIFY(!rig.player.bloc.state().isOptimisticHold);
        QVERIFY(rig.marked().isEmpty());
    }

    // While a CD plays every play request is refused before anything is sent, the CD notice
    // shows, and no row is marked; sharing is no play request.
    void theCdGuardRefusesEveryPlayRequest()
    {
        ActionsRig rig;
        // The rig starts with the streamer already reporting a CD, so the guard has it in the
        // player state when the first request comes.
        QVERIFY(rig.started(u"CD"_s));
        FakeQueueingContentSource source;
        source.link = u"https://share.example/7"_s;
        const ContentProvider provider = tidalContentProvider(source);
        const PlayCommands &commands = rig.services;
        const QList<ContentItem> list = tracks(4);
        // The three types take different routes: replace, add and play, and play from the row,
        // which goes through the queue play. The guard has to stop each of them.
        for (const int playType : {12, 15, 17}) {
            rig.playType = playType;
            QVERIFY(!rig.finish(playTappedItem(commands, provider, list.at(1),
                {.siblings = list,
                    .index = 1,
                    .playlist = std::nullopt,
                    .siblingsForPlayFrom = {}})));
        }
        // The same commands called directly, as a menu would, without the tap logic in front.
        QVERIFY(!rig.finish(commands.enqueue(provider, list.at(0), QueuePlayMode::replace)));
        QVERIFY(!rig.finish(commands.enqueueItems(provider, list, QueuePlayMode::directAdd)));
        QVERIFY(!rig.finish(commands.playFrom(provider, list, 0, QueueFromMode::clean)));
        QVERIFY(!rig.finish(commands.playAll(provider, list)));
        // One check after all the requests is enough, since the source adds every call to the same
        // list.
        QVERIFY(source.calls.isEmpty());
        QVERIFY(rig.presenter.isVisible());
        QVERIFY(rig.marked().isEmpty());
        // The CD notice told the user; no toast on top of it.
        QVERIFY(rig.toasts.message().isEmpty());

        // share is static and has no gate to ask, so the link arrives while the CD still plays.
        QCOMPARE(QCoro::waitFor(PlayCommands::share(provider, list.at(2))),
            std::optional(u"https://share.example/7"_s));
        QCOMPARE(source.calls, QStringList{u"share t2"_s});
    }

    void operationsMarkOnlyWhatStartsPlaying_data()
    {
        // The number picks the branch of the switch in the test; the default branch serves
        // operation 5.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("marked");
        // A list added with directAdd starts with its first track, so t0 is marked and the other
        // two are not.
        QTest::addRow("several, directAdd: the first")
            << 0 << u"enqueueItems t0,t1,t2 directAdd"_s << QStringList{u"t0"_s};
        QTest::addRow("several, nextAdd: none")
            << 1 << u"enqueueItems t0,t1,t2 nextAdd"_s << QStringList{};
        // The call text gives the list's length, the index and the mode, so "3 2 end" starts at
        // t2, and that is the row marked.
        QTest::addRow("from index 2") << 2 << u"playFrom 3 2 end"_s << QStringList{u"t2"_s};
        // The index is passed to the source unchanged, and the mark is left out because the list
        // has no track there. Index 3 in the next row is the same case at the other end; reading
        // the list at either place would go out of bounds.
        QTest::addRow("from index -1: sent, no mark")
            << 3 << u"playFrom 3 -1 play"_s << QStringList{};
        QTest::addRow("from the length: sent, no mark")
            << 4 << u"playFrom 3 3 play"_s << QStringList{};
        // Shuffled, the list's first track need not be the one that starts, so no row is marked.
        QTest::addRow("all, shuffled: no mark") << 5 << u"playAll 3 shuffle"_s << QStringList{};
    }
    void operationsMarkOnlyWhatStartsPlaying()
    {
        QFETCH(int, operation);
        QFETCH(QString, call);
        QFETCH(QStringList, marked);
        ActionsRig rig;
        QVERIFY(rig.started());
        FakeQueueingContentSource source;
        const ContentProvider provider = tidalContentProvider(source);
        const PlayCommands &commands = rig.services;
        const QList<ContentItem> list = tracks(3);
        // The lambda is called on the spot so that each branch can return its task. The task is
        // not copyable and is moved into finish afterwards.
        QCoro::Task<PlayOutcome> request = [&]() {
            switch (operation) {
            case 0:
                return commands.enqueueItems(provider, list, QueuePlayMode::directAdd);
            case 1:
                return commands.enqueueItems(provider, list, QueuePlayMode::nextAdd);
            case 2:
                return commands.playFrom(provider, list, 2, QueueFromMode::end);
            case 3:
                return commands.playFrom(provider, list, -1, QueueFromMode::play);
            case 4:
                return commands.playFrom(provider, list, 3, QueueFromMode::play);
            default:
                return commands.playAll(provider, list, std::nullopt, true);
            }
        }();
        QVERIFY(rig.finish(std::move(request)));
        QCOMPARE(source.calls, QStringList{call});
        QCOMPARE(rig.marked(), marked);
    }

    // A play-all is the player's one queue play, whose opening asks the CD guard: the commands
    // ask it nothing more, and a play-all inside a queue play its caller opened opens no second.
    void aPlayAllIsOneQueuePlay()
    {
        ActionsRig rig;
        QVERIFY(rig.started());
        FakeQueueingContentSource source;
        const ContentProvider provider = tidalContentProvider(source);
        const PlayCommands &commands = rig.services;
        QVERIFY(rig.finish(commands.playAll(provider, tracks(2))));
        QCOMPARE(rig.gate.busyPlays, 1);
        // The direct CD question must stay at zero: opening the queue play has already asked the
        // guard, and a second question could show the notice twice.
        QCOMPARE(rig.gate.cdChecks, 0);

        // The lambda runs later, inside runPlayBusy, and refers to commands by reference; that is
        // fine here because waitFor returns before the test ends. sentOf reduces the outcome to
        // the bool a play step has to give.
        std::function<QCoro::Task<bool>()> held = [&commands, provider] {
            return sentOf(
                commands.playAll(provider, tracks(3), std::nullopt, true, PlayStep::Held));
        };
        // PlayStep::Held says that the caller has opened the queue play. The count therefore goes
        // from 1 to 2; opening another one inside would make it 3.
        QCOMPARE(QCoro::waitFor(commands.runPlayBusy(std::move(held))), std::optional(true));
        QCOMPARE(rig.gate.busyPlays, 2);
        QCOMPARE(rig.gate.cdChecks, 0);
        QCOMPARE(source.calls, (QStringList{u"playAll 2"_s, u"playAll 3 shuffle"_s}));
    }

    void anEmptyListIsRefusedBeforeTheCdCheck()
    {
        // The rig is not started, since the request has to be refused before the player matters.
        ActionsRig rig;
        FakeQueueingContentSource source;
        QVERIFY(!QCoro::waitFor(
            rig.services.enqueueItems(tidalContentProvider(source), {}, QueuePlayMode::directAdd))
                     .sent);
        // Zero here proves the order of the checks: asking the guard first could show a CD notice
        // for a request that had nothing to play.
        QCOMPARE(rig.gate.cdChecks, 0);
        QVERIFY(source.calls.isEmpty());
    }

    // A source that lacks the list capability is refused without a toast; a failing source's
    // refusal carries its key, which shows as a toast, and a failure without a key shows none.
    // Nothing is polled for either.
    void aRefusalCarriesItsKeyToTheToast_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("toast");
        // Without a translator a toast shows its key.
        QTest::addRow("nothing playable") << u"no_playable_tracks"_s << u"no_playable_tracks"_s;
        QTest::addRow("no streamer") << u"no_connected_device"_s << u"no_connected_device"_s;
        QTest::addRow("a broken connection: no key") << QString() << QString();
    }
    void aRefusalCarriesItsKeyToTheToast()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, toast);
        ActionsRig rig;
        QVERIFY(rig.started());
        FakeContentSource source;
        const ContentProvider provider = tidalContentProvider(source);
        // The plain fake offers neither list queueing nor progress, which makes the first request
        // below fail for lack of the ability and not through the source.
        QVERIFY(!PlayCommands::supportsEnqueueItems(provider));
        QVERIFY(!PlayCommands::supportsPlayWithProgress(provider));
        // This refusal has an empty key, so there is nothing to show as a toast.
        QCOMPARE(
            QCoro::waitFor(rig.services.enqueueItems(provider, tracks(2), QueuePlayMode::lastAdd)),
            PlayOutcome::refused());
        QVERIFY(rig.toasts.message().isEmpty());
        // Set after the first request, so that the two kinds of refusal stay apart.
        source.fail = true;
        source.refusal = refusal;
        // settled() gives a wrongly requested poll the time to run, so the equal count further
        // down really means that none was asked for.
        const int polls = rig.player.polls();
        QCOMPARE(QCoro::waitFor(rig.services.enqueue(provider, track(1), QueuePlayMode::lastAdd)),
            PlayOutcome::refused(refusal));
        QVERIFY(rig.player.settled());
        QCOMPARE(rig.player.polls(), polls);
        // One call alone: the list request was turned away before it reached the source, while the
        // failing play did reach it.
        QCOMPARE(source.calls, QStringList{u"play t1 lastAdd"_s});
        QCOMPARE(rig.toasts.message(), toast);
    }

    // The progress callback reaches a source that reports progress; another source plays the
    // item plainly and the callback is never called.
    void progressGoesOnlyToASourceThatReportsIt()
    {
        ActionsRig rig;
        FakeQueueingContentSource progressive;
        // The pairs are loaded and total, which the fake hands to the callback in this order.
        progressive.progressReports = {{100, 300}, {300, 300}};
        FakeContentSource plain;
        QList<std::pair<int, std::optional<int>>> told;
        const PlayProgress progress = [&told](int loaded, std::optional<int> total) {
            told.append({loaded, total});
        };
        // copyWith changes the kind and keeps the id, so the album still appears as pl1 in the
        // calls.
        const ContentItem album = playlistItem().copyWith({.kind = ContentItemKind::album});

        QVERIFY(QCoro::waitFor(rig.services.enqueue(tidalContentProvider(plain), album,
                                   QueuePlayMode::nextAdd, progress))
                    .sent);
        QCOMPARE(plain.calls, QStringList{u"play pl1 nextAdd"_s});
        // The plain source was given the callback's request too and played the album, but nothing
        // may have been reported.
        QVERIFY(told.isEmpty());

        const ContentProvider provider = tidalContentProvider(progressive);
        QVERIFY(PlayCommands::supportsPlayWithProgress(provider));
        QVERIFY(
            QCoro::waitFor(rig.services.enqueue(provider, album, QueuePlayMode::nextAdd, progress))
                .sent);
        QCOMPARE(progressive.calls, QStringList{u"progress pl1 nextAdd"_s});
        // Both reports arrived, and the last one says 300 of 300.
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.last().first, 300);
    }

    // A request holds nothing of the commands it was made through: a copy that goes still
    // answers.
    void aRequestOutlivesTheCommandsItWasMadeThrough()
    {
        ActionsRig rig;
        FakeContentSource source;
        // While this is set the source keeps its answer back, which leaves the request suspended
        // for as long as the test needs.
        source.hold = Completer<>();
        // The copy shares its state with the one in the source, so completing it lets the source
        // go on.
        const Completer<> gate = *source.hold;
        auto commands = std::make_unique<PlayCommands>(rig.services);
        Answer answer;
        // A QCoro task starts running at the call, so the source has been asked by the time the
        // next line counts its calls.
        QCoro::Task<> waiting = answerOf(
            commands->enqueue(tidalContentProvider(source), track(1), QueuePlayMode::lastAdd),
            &answer);
        QCOMPARE(source.calls.size(), 1);
        // The commands go while the request is suspended. Anything the coroutine still read
        // through them would now be a dangling access, so it must have taken what it needs
        // beforehand.
        commands.reset();
        QVERIFY(!answer.arrived);
        // Releasing the source resumes the request, which has to end with ok although its commands
        // are gone.
        gate.complete();
        QCoro::waitFor(std::move(waiting));
        QVERIFY(answer.arrived);
        QCOMPARE(answer.outcome, PlayOutcome::ok());
    }

    void shareAnswersTheSourcesLink()
    {
        ActionsRig rig;
        FakeContentSource source;
        const ContentProvider provider = tidalContentProvider(source);
        QVERIFY(provider.supportsShare());
        // The source supports sharing but has no link yet, so the answer is empty and not an empty
        // string.
        QCOMPARE(QCoro::waitFor(PlayCommands::share(provider, track(5))), std::optional<QString>());
        source.link = u"https://l.example/5"_s;
        QCOMPARE(QCoro::waitFor(PlayCommands::share(provider, track(5))),
            std::optional(u"https://l.example/5"_s));
        // The link is still set, so the empty answer comes from the failure. A caller cannot tell
        // it from a source without a link.
        source.fail = true;
        QCOMPARE(QCoro::waitFor(PlayCommands::share(provider, track(5))), std::optional<QString>());
    }

    void focusIdsOfAnItem_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QStringList>("ids");
        // A library item with an index is identified by that index alone, trimmed to "42"; its id
        // a1 is left out.
        QTest::addRow("library item: its padded index alone")
            << u"a1"_s << QByteArray("{\"source\":\"music\",\"#idx\":\"  42 \",\"id\":\"a1\"}")
            << QStringList{u"42"_s};
        // Zero is a valid library index, unlike a track id of 0, which is dropped further down.
        QTest::addRow("library index 0 counts")
            << u"a1"_s << QByteArray("{\"source\":\"VIDEO\",\"#idx\":0}") << QStringList{u"0"_s};
        // A blank "#idx" counts as missing, so idx is tried next and its 7 again stands alone.
        QTest::addRow("library item without an index: idx")
            << u"a1"_s << QByteArray("{\"source\":\"MUSIC\",\"#idx\":\" \",\"idx\":7}")
            << QStringList{u"7"_s};
        // With no index the library item falls back to the general ids, its own id first and then
        // the library id.
        QTest::addRow("library item with no index at all: the others")
            << u"a1"_s << QByteArray("{\"source\":\"MUSIC\",\"_libraryId\":\"L9\"}")
            << QStringList{u"a1"_s, u"L9"_s};
        // The text "123" and the number 123 are the same id once written as text, so it is listed
        // once.
        QTest::addRow("id repeated, zero track id dropped")
            << u"123"_s << QByteArray("{\"source\":\"TIDAL\",\"id\":123,\"track_id\":0}")
            << QStringList{u"123"_s};
        // The empty item id and the word null are dropped, and the others follow in a fixed order:
        // file key, record id, track id.
        QTest::addRow("null text dropped, order kept")
            << u""_s
            << QByteArray(
                   "{\"clientKey\":\"null\",\"#fii\":\"f1\",\"id\":\"i1\",\"track_id\":\"k1\"}")
            << QStringList{u"f1"_s, u"i1"_s, u"k1"_s};
        // The play parameters under attributes replace those on the record, so the catalogId 1 is
        // missing from the result. Of the two used, the catalogue id 9 comes before the id 77.
        QTest::addRow("play parameters under attributes come last")
            << u"s1"_s
            << QByteArray("{\"attributes\":{\"playParams\":{\"catalogId\":9,\"id\":77}},"
                          "\"playParams\":{\"catalogId\":1}}")
            << QStringList{u"s1"_s, u"9"_s, u"77"_s};
        QTest::addRow("play parameters on the record itself")
            << u"s1"_s << QByteArray("{\"playParams\":{\"catalogId\":\"c5\"}}")
            << QStringList{u"s1"_s, u"c5"_s};
        QTest::addRow("the catalog relationship's first entry")
            << u"s1"_s
            << QByteArray(
                   "{\"relationships\":{\"catalog\":{\"data\":[{\"id\":\"r1\"},{\"id\":\"r2\"}]}}}")
            << QStringList{u"s1"_s, u"r1"_s};
        // An empty list has no first entry to read, so it adds nothing and must not be indexed.
        QTest::addRow("an empty relationship list")
            << u"s1"_s << QByteArray("{\"relationships\":{\"catalog\":{\"data\":[]}}}")
            << QStringList{u"s1"_s};
        // The item's own id "0" is dropped like a zero track id, which can leave no id at all.
        QTest::addRow("nothing at all") << u"0"_s << QByteArray("{}") << QStringList{};
    }
    void focusIdsOfAnItem()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, ids);
        ContentItem item;
        item.id = id;
        item.raw = Json::parse(raw.toStdString());
        // The lists are compared element by element, so the order of the ids is part of the
        // expectation.
        QCOMPARE(playFocusIds(item), ids);
    }
};

ORVIA_TEST(PlayCommandsTest)

} // namespace orvia::test

#include "play_commands_test.moc"
