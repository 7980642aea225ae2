/*
 * Sends commands to a PlayerBloc that talks to a fake streamer, then checks what was sent, what
 * the caller is told and when the bloc polls again. A test starts the rig, which costs one poll,
 * and from there moves a fake clock by hand, so that holds and poll delays can be checked to the
 * millisecond. Commands go in as events carrying a PlayerReply or as calls from QML that return a
 * promise. What the next poll reports is set through rig.answer: a change there reaches the bloc's
 * state only once a poll has run.
 */
#include "orvia_one/app_state/events/app_events.h"
#include "player_bloc_rig.h"
#include "test_registry.h"

#include <QCoroQml>
#include <QJSValue>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace player_bloc_commands_test_detail {

using AddCommand = std::function<void(PlayerBloc &, PlayerReply)>;

// The reply to an accepted command. A command that is dropped answers with a default-built
// ResultValue<bool> instead, and the tests tell the two apart by comparing with one or the other.
ResultValue<bool> succeeded()
{
    return ResultValue<bool>::fromSuccess(true);
}

} // namespace player_bloc_commands_test_detail

} // namespace orvia::test

// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed before it and opened again after it.
Q_DECLARE_METATYPE(orvia::test::player_bloc_commands_test_detail::AddCommand)

namespace orvia::test {

namespace detail = player_bloc_commands_test_detail;

// Every test builds its own rig, so no clock, poll count or hold carries over from one to the
// next.
class PlayerBlocCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code is the currentPlayState number expected in the request that the event causes.
    void commandsReachTheStreamerAndEndWithAPoll_data()
    {
        QTest::addColumn<detail::AddCommand>("command");
        QTest::addColumn<int>("code");

        QTest::addRow("play or pause")
            << detail::AddCommand([](PlayerBloc &b, PlayerReply r) { b.add(PlayerToggleEvent{r}); })
            << 17;
        QTest::addRow("next") << detail::AddCommand([](PlayerBloc &b, PlayerReply r) {
            b.add(PlayerNextEvent{r});
        }) << 18;
        QTest::addRow("previous") << detail::AddCommand([](PlayerBloc &b, PlayerReply r) {
            b.add(PlayerPrevEvent{r});
        }) << 19;
        QTest::addRow("repeat") << detail::AddCommand([](PlayerBloc &b, PlayerReply r) {
            b.add(PlayerRepeatEvent{r});
        }) << 24;
        QTest::addRow("shuffle") << detail::AddCommand([](PlayerBloc &b, PlayerReply r) {
            b.add(PlayerShuffleEvent{r});
        }) << 25;
    }

    void commandsReachTheStreamerAndEndWithAPoll()
    {
        QFETCH(detail::AddCommand, command);
        QFETCH(int, code);
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        // The event takes a copy of this reply, yet the future of the original completes: copies
        // share one result.
        PlayerReply reply;
        command(rig.bloc, reply);
        QCOMPARE(rig.await(reply.future()), std::optional(detail::succeeded()));
        QVERIFY(rig.settled());
        // The list must hold this one body and nothing else, so a command sent twice fails too.
        // For "next" the body carries "currentPlayState":18.
        QCOMPARE(rig.commands(),
            QStringList{u"{\"currentPlayState\":%1,\"orviaToken\":\"dev-token\"}"_s.arg(code)});
        // One poll from the start and one right after the command; the next is already on the
        // timer.
        QCOMPARE(rig.polls(), 2);
        QCOMPARE(rig.bloc.pollCondition(), PlayerBloc::PollCondition::Scheduled);
    }

    void theHelpersAreCallableFromQml()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        // Teaches the QML engine the QCoro task type, without which the script could not call
        // then() on the result.
        QCoro::Qml::registerTypes();
        QQmlEngine engine;
        // The bloc is a member of the rig. An object without a parent that is passed to
        // newQObject() would otherwise belong to the engine, whose garbage collector could delete
        // it.
        QQmlEngine::setObjectOwnership(&rig.bloc, QQmlEngine::CppOwnership);
        engine.globalObject().setProperty(u"bloc"_s, engine.newQObject(&rig.bloc));
        // The value of the script is its last expression, the title. `answered` starts as null so
        // that an empty string, which means success, can be told from no answer yet.
        const QJSValue title = engine.evaluate(
            u"var answered = null; bloc.blocToToggle().then(function(key) { answered = key; });"
            " bloc.title"_s);
        QVERIFY2(!title.isError(), qPrintable(title.toString()));
        QCOMPARE(title.toString(), u"Song A"_s);
        QVERIFY(
            waitUntil([&] { return engine.globalObject().property(u"answered"_s).isString(); }));
        QCOMPARE(engine.globalObject().property(u"answered"_s).toString(), QString());
        QCOMPARE(rig.commands().size(), 1);
        QVERIFY(rig.settled());
    }

    void aRefusedCommandAnswersQmlWithTheStreamersReason_data()
    {
        QTest::addColumn<QString>("call");
        // The count includes the poll made at the start: 1 means that none has followed the
        // refusal yet, 2 that one followed at once.
        QTest::addColumn<int>("pollsAtOnce");

        // Play/pause, shuffle and repeat poll again half a second after a failure; a skip and
        // a seek poll at once either way.
        QTest::addRow("play or pause") << u"blocToToggle()"_s << 1;
        QTest::addRow("shuffle") << u"blocToShuffle()"_s << 1;
        QTest::addRow("repeat") << u"blocToRepeat()"_s << 1;
        QTest::addRow("next") << u"blocToNext()"_s << 2;
        QTest::addRow("previous") << u"blocToPrev()"_s << 2;
        QTest::addRow("seek") << u"blocToSeek(30)"_s << 2;
    }

    void aRefusedCommandAnswersQmlWithTheStreamersReason()
    {
        QFETCH(QString, call);
        QFETCH(int, pollsAtOnce);
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        Json refusal = Json::object();
        refusal["message"] = "device_busy";
        // Set after the start and only for the command's path, so polls are still answered while
        // commands fail with status 500 and a reason.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            TestHttpServer::json(500, refusal));
        QCoro::Qml::registerTypes();
        QQmlEngine engine;
        QQmlEngine::setObjectOwnership(&rig.bloc, QQmlEngine::CppOwnership);
        engine.globalObject().setProperty(u"bloc"_s, engine.newQObject(&rig.bloc));
        // The row's text is pasted into the script, for example bloc.blocToSeek(30).then(...).
        const QJSValue called = engine.evaluate(
            u"var answered = null; bloc.%1.then(function(key) { answered = key; });"_s.arg(call));
        QVERIFY2(!called.isError(), qPrintable(called.toString()));
        QVERIFY(
            waitUntil([&] { return engine.globalObject().property(u"answered"_s).isString(); }));
        QCOMPARE(engine.globalObject().property(u"answered"_s).toString(), u"device_busy"_s);
        QCOMPARE(rig.commands().size(), 1);
        QVERIFY(rig.settled());
        QCOMPARE(rig.polls(), pollsAtOnce);
        // Either way exactly one more poll comes within the half second: 1 becomes 2 for the play
        // button, 2 becomes 3 for a skip.
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.polls(), pollsAtOnce + 1);
        // A refused seek shows where the streamer stayed, not the target.
        QCOMPARE(rig.bloc.state().playback.positionSec, 10);
    }

    // The keyboard and the media keys send their commands without a reply: their refusals are
    // told through commandRefused like those of the screens' buttons, once each.
    void aRefusedCommandIsToldOnceWhoeverSentIt_data()
    {
        // The commands take a reply so that all rows share one signature, but only the "awaited"
        // row passes it on to its event.
        QTest::addColumn<detail::AddCommand>("command");

        QTest::addRow("play or pause, no reply")
            << detail::AddCommand([](PlayerBloc &b, PlayerReply) { b.add(PlayerToggleEvent{}); });
        QTest::addRow("play or pause, awaited") << detail::AddCommand(
            [](PlayerBloc &b, PlayerReply r) { b.add(PlayerToggleEvent{r}); });
        QTest::addRow("next") << detail::AddCommand(
            [](PlayerBloc &b, PlayerReply) { b.add(PlayerNextEvent{}); });
        QTest::addRow("previous") << detail::AddCommand(
            [](PlayerBloc &b, PlayerReply) { b.add(PlayerPrevEvent{}); });
        QTest::addRow("shuffle") << detail::AddCommand(
            [](PlayerBloc &b, PlayerReply) { b.add(PlayerShuffleEvent{}); });
        QTest::addRow("repeat") << detail::AddCommand(
            [](PlayerBloc &b, PlayerReply) { b.add(PlayerRepeatEvent{}); });
        QTest::addRow("seek") << detail::AddCommand(
            [](PlayerBloc &b, PlayerReply) { b.add(PlayerSeekEvent{.seconds = 30}); });
    }

    void aRefusedCommandIsToldOnceWhoeverSentIt()
    {
        QFETCH(detail::AddCommand, command);
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        // Attached after the start, so the spy counts only what the command brings about.
        QSignalSpy told(&rig.bloc, &PlayerBloc::commandRefused);
        Json refusal = Json::object();
        refusal["message"] = "device_busy";
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            TestHttpServer::json(500, refusal));
        // Nobody waits on this reply. The refusal has to come through the signal even when the
        // event does carry one.
        command(rig.bloc, PlayerReply());
        QVERIFY(waitUntil([&] { return !told.isEmpty(); }));
        QVERIFY(rig.settled());
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toString(), u"device_busy"_s);
        // Time for the poll that follows a failure, which must not tell the same refusal again.
        QVERIFY(rig.advance(500));
        QCOMPARE(told.size(), 1);
    }

    // The half second counts from the accepted click, and refused clicks do not extend it. With
    // the first at 0 ms, those at 300 and 499 are refused and the one at 500 goes through; had the
    // refusal at 300 started a new half second, it would have lasted until 800.
    void clicksWithinHalfASecondOfAnAcceptedOneAreRefused()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        PlayerReply first;
        PlayerReply second;
        PlayerReply skip;
        rig.bloc.add(PlayerToggleEvent{first});
        rig.clock.advance(300);
        rig.bloc.add(PlayerToggleEvent{second});
        rig.bloc.add(PlayerNextEvent{skip});
        // Checked before anything is awaited: a refused click is answered inside add(), so its
        // caller does not wait for the streamer.
        QVERIFY(second.isCompleted());
        QVERIFY(skip.isCompleted());
        QCOMPARE(rig.await(second.future()), std::optional(ResultValue<bool>{}));
        QCOMPARE(rig.await(skip.future()), std::optional(ResultValue<bool>{}));
        QCOMPARE(rig.await(first.future()), std::optional(detail::succeeded()));

        // 300 + 199 = 499 ms after the accepted click, the last millisecond that is still refused.
        rig.clock.advance(199);
        PlayerReply early;
        rig.bloc.add(PlayerShuffleEvent{early});
        QCOMPARE(rig.await(early.future()), std::optional(ResultValue<bool>{}));
        rig.clock.advance(1);
        PlayerReply accepted;
        rig.bloc.add(PlayerNextEvent{accepted});
        QCOMPARE(rig.await(accepted.future()), std::optional(detail::succeeded()));
        QVERIFY(rig.settled());
        // Only the two accepted clicks reached the streamer, play or pause as 17 and next as 18.
        const QStringList codes = rig.commands();
        QCOMPARE(codes.size(), 2);
        QVERIFY(codes.at(0).contains(u":17,"_s));
        QVERIFY(codes.at(1).contains(u":18,"_s));
    }

    void anUnconfirmedHdmiToggleFailsAndPollsHalfASecondLater()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/hdmi_on_off"_s, TestHttpServer::reply(500));
        PlayerReply reply;
        rig.bloc.add(PlayerHdmiToggleEvent{reply});
        QCOMPARE(rig.await(reply.future()), std::optional(ResultValue<bool>{}));
        // One request means that the failed toggle is not tried again.
        QCOMPARE(rig.streamer.fake.requestsTo(u"/hdmi_on_off"_s).size(), 1);
        QCOMPARE(rig.polls(), 1);
        // No poll has followed the failure yet. The count stays at the starting 1 until the half
        // second is over.
        QCOMPARE(rig.bloc.pollCondition(), PlayerBloc::PollCondition::HeldOff);
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.polls(), 2);
    }

    void theOptimisticMarkHoldsEightSecondsAtMost()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        // Ends the regular polling, so that the ticks added below decide when the streamer is
        // asked.
        rig.bloc.add(PlayerStopEvent{});
        QSignalSpy changes(&rig.bloc, &PlayerBloc::stateChanged);
        // An event without ids marks nothing and does not even signal a change.
        rig.bloc.add(PlayerOptimisticPlayEvent{});
        QCOMPARE(changes.count(), 0);

        rig.bloc.add(PlayerOptimisticPlayEvent{.ids = {u"track-2"_s}});
        QVERIFY(rig.bloc.state().isOptimisticHold);
        QCOMPARE(rig.bloc.optimisticIdList(), QStringList{u"track-2"_s});

        // The limit includes its last millisecond: a tick at 8000 keeps the mark, a tick at 8001
        // clears both the flag and the ids. The streamer goes on reporting the same track, so
        // nothing but time can end the hold here.
        rig.clock.advance(8000);
        rig.bloc.add(PlayerTickEvent{});
        QVERIFY(rig.settled());
        QVERIFY(rig.bloc.state().isOptimisticHold);
        rig.clock.advance(1);
        rig.bloc.add(PlayerTickEvent{});
        QVERIFY(rig.settled());
        QVERIFY(!rig.bloc.state().isOptimisticHold);
        QVERIFY(rig.bloc.state().optimisticIds.isEmpty());
    }

    // The clock does not move in this test, so the eight-second limit plays no part and only the
    // reported title can end the mark. An empty title counts as no news; a different one counts as
    // the new track.
    void theOptimisticMarkEndsWithANewTrackNotWithAnEmptyAnswer()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        rig.bloc.add(PlayerStopEvent{});
        rig.bloc.add(PlayerOptimisticPlayEvent{.ids = {u"track-2"_s}});

        rig.answer.title.clear(); // nothing playing for a moment
        rig.bloc.add(PlayerTickEvent{});
        QVERIFY(rig.settled());
        QVERIFY(rig.bloc.state().isOptimisticHold);

        rig.answer.title = u"Song B"_s;
        rig.bloc.add(PlayerTickEvent{});
        QVERIFY(rig.settled());
        QVERIFY(!rig.bloc.state().isOptimisticHold);
        QCOMPARE(rig.bloc.state().playback.title, u"Song B"_s);
    }

    void aSeekHoldsTheTargetUntilTheStreamerCatchesUp()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        QCOMPARE(rig.bloc.state().playback.positionSec, 10);

        PlayerReply reply;
        // The target goes out in milliseconds, so 12 seconds are sent as 12000, while the state
        // shows it before the streamer has answered.
        rig.bloc.add(PlayerSeekEvent{.seconds = 12, .reply = reply});
        QCOMPARE(rig.bloc.state().playback.positionSec, 12); // at once
        QCOMPARE(rig.await(reply.future()), std::optional(detail::succeeded()));
        QVERIFY(rig.settled());
        QVERIFY(rig.commands().last().contains(u"\"currentPlaySeekto\":12000"_s));
        QCOMPARE(rig.bloc.state().playback.positionSec, 12); // the poll said 10: not there yet

        // One second short of the target is near enough to end the hold, so the display steps back
        // from 12 to the reported 11.
        rig.answer.positionMs = 11'000;
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.bloc.state().playback.positionSec, 11);
        // 11.5 seconds still read as 11, as positions are cut to whole seconds. A hold still in
        // force would show 12.
        rig.answer.positionMs = 11'500;
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.bloc.state().playback.positionSec, 11);
    }

    void aSeekTheStreamerIgnoresIsShownFiveSecondsAtMost()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        PlayerReply reply;
        rig.bloc.add(PlayerSeekEvent{.seconds = 100, .reply = reply});
        QCOMPARE(rig.await(reply.future()), std::optional(detail::succeeded()));
        QVERIFY(rig.settled());
        // Ten polls, half a second apart, reach 5000 ms with the target still shown. The eleventh,
        // at 5500 ms, gives way to the reported 10.
        for (int poll = 1; poll <= 10; ++poll) {
            QVERIFY(rig.advance(500));
            QCOMPARE(rig.bloc.state().playback.positionSec, 100);
        }
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.bloc.state().playback.positionSec, 10);
    }

    void aNewTrackEndsTheSeekHold()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        PlayerReply reply;
        rig.bloc.add(PlayerSeekEvent{.seconds = 100, .reply = reply});
        (void)rig.await(reply.future());
        QVERIFY(rig.settled());
        // Neither of the other ways out applies: 1 second is far from the target of 100, and only
        // half a second has passed. The new title alone ends the hold.
        rig.answer.title = u"Song B"_s;
        rig.answer.positionMs = 1000;
        QVERIFY(rig.advance(500));
        QCOMPARE(rig.bloc.state().playback.positionSec, 1);
    }

    void seeksAreClampedAndRefusedWhereTheSourceCannotSeek()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        PlayerReply negative;
        rig.bloc.add(PlayerSeekEvent{.seconds = -5, .reply = negative});
        QCOMPARE(rig.await(negative.future()), std::optional(detail::succeeded()));
        // The -5 is sent as 0. The comma in the pattern makes sure that the number ends there.
        QVERIFY(rig.commands().last().contains(u"\"currentPlaySeekto\":0,"_s));
        QVERIFY(rig.settled());

        rig.answer.playType = u"SPOTIFY"_s;
        // The bloc learns the play type from a poll, so one has to run before the seek can be
        // refused.
        QVERIFY(rig.advance(500));
        // Created after that poll, so the change of play type is not counted as a change made by
        // the seek.
        QSignalSpy changes(&rig.bloc, &PlayerBloc::stateChanged);
        PlayerReply refused;
        rig.bloc.add(PlayerSeekEvent{.seconds = 30, .reply = refused});
        QCOMPARE(rig.await(refused.future()), std::optional(ResultValue<bool>{}));
        QCOMPARE(changes.count(), 0);
        // Still only the first seek: the second was turned down before a request went out.
        QCOMPARE(rig.commands().size(), 1);
    }

    void aQueuePlayArrivingWhileOneRunsIsDroppedAndAnsweredEmpty()
    {
        PlayerBlocRig rig;
        QVERIFY(rig.start());
        // Keeps the first play running until the test completes it. The lambda holds a copy, and
        // completing the original releases it.
        Completer<int> gate;
        bool secondRan = false;
        auto first = rig.bloc.queuePlay<int>([gate] { return gate.future(); });
        QCOMPARE(rig.bloc.pollCondition(), PlayerBloc::PollCondition::HeldOff);
        auto second = rig.bloc.queuePlay<int>([&secondRan] {
            secondRan = true;
            return Completer<int>().future();
        });
        // The outer optional comes from await(), the inner one is the answer of queuePlay()
        // itself, empty because the second play was dropped. Its function is not called at all.
        QCOMPARE(
            rig.await(std::move(second)), std::optional<std::optional<int>>(std::optional<int>()));
        QVERIFY(!secondRan);

        gate.complete(7);
        QCOMPARE(rig.await(std::move(first)), std::optional<std::optional<int>>(7));
        // The poll is due half a second after the play ends: not at 499 ms, but at 500.
        QVERIFY(rig.advance(499));
        QCOMPARE(rig.polls(), 1);
        QVERIFY(rig.advance(1));
        QCOMPARE(rig.polls(), 2);

        // Free again: the next one runs, and its failure reaches its caller.
        const auto failed
            = streamer_test_support::run(rig.bloc.queuePlay<int>([]() -> QCoro::Task<int> {
                  throw std::runtime_error("refused");
                  // Never reached, but it makes the lambda a coroutine, so the exception travels
                  // in the task and is not thrown out of the call itself.
                  co_return 0;
              }));
        QCOMPARE(streamer_test_support::errorText(failed), u"refused"_s);
    }

    void theNewestAudioTrackCheckWins()
    {
        PlayerBlocRig rig(10);
        rig.answer.playType = u"YOUTUBE"_s;
        // The fake keeps the requests here unanswered, so that both checks are open at once and
        // the test decides when each gets its answer.
        QList<std::shared_ptr<TestHttpExchange>> checks;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/tube_audio_track_get"_s,
            [&checks](
                const std::shared_ptr<TestHttpExchange> &exchange) { checks.append(exchange); });
        QVERIFY(rig.start());
        rig.bloc.add(PlayerStopEvent{});
        // Collects the tracks at every state change, so that a stale answer shown only for a
        // moment would be caught as well.
        QList<QStringList> shown;
        connect(&rig.bloc, &PlayerBloc::stateChanged, this,
            [&] { shown.append(rig.bloc.state().tubeAudioTracks); });

        // The notification sets off the first check by itself; the event further down asks for the
        // second.
        rig.events.publish(DeviceNotiEvent{.messageType = u"queue_play"_s});
        rig.clock.settle();
        // Two requests on two connections may arrive in either order: the older one is in
        // before the newer one goes, so the fake answers them in the order they were sent.
        QVERIFY(waitUntil([&] { return checks.size() == 1; }));
        rig.bloc.add(PlayerTubeAudioCheckEvent{});
        QVERIFY(waitUntil([&] { return checks.size() == 2; }));
        checks.at(0)->respondJson(
            200, Json::parse(R"({"data":{"audioTrack":["en"],"lang":"en"}})"));
        checks.at(1)->respondJson(
            200, Json::parse(R"({"data":{"audioTrack":["ko"],"lang":"ko"}})"));
        QVERIFY(waitUntil([&] { return rig.bloc.tubeAudioLang() == u"ko"_s; }));
        // Exactly one change, and it is the newer answer: "en" from the older check was not shown
        // at any point.
        QCOMPARE(shown, QList<QStringList>{QStringList{u"ko"_s}});

        // The only track on offer is "ko", so choosing "fr" leaves the language as it was.
        rig.bloc.add(PlayerTubeAudioLangEvent{u"fr"_s});
        QCOMPARE(rig.bloc.tubeAudioLang(), u"ko"_s);
    }

    void aRadioFavouriteFromAnotherScreenHoldsWhileTheChannelPlays()
    {
        PlayerBlocRig rig;
        rig.answer.playType = u"RADIO"_s;
        rig.answer.title = u"Jazz FM"_s;
        QVERIFY(rig.start());
        Json channel = Json::object();
        channel["source"] = "orvia_radio";
        channel["url"] = "";
        channel["title"] = "Jazz FM";
        channel["favorite"] = true;
        // The title matches the channel being played and the source is another screen, so the bloc
        // takes the favourite over without waiting for a poll.
        rig.events.publish(RadioFavoriteEvent{.channel = channel});
        rig.clock.settle();
        QVERIFY(rig.bloc.isFavorite());

        channel["source"] = "player"; // our own announcement is not taken back
        channel["favorite"] = false;
        rig.events.publish(RadioFavoriteEvent{.channel = channel});
        rig.clock.settle();
        QVERIFY(rig.bloc.isFavorite());
        QVERIFY(rig.advance(500)); // the streamer still reports no favourite
        QVERIFY(rig.bloc.isFavorite());
    }
};

} // namespace orvia::test

using orvia::test::PlayerBlocCommandsTest;
ORVIA_TEST(PlayerBlocCommandsTest)
#include "player_bloc_commands_test.moc"
