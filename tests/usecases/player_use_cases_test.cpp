/*
 * Drives the player use cases against a fake streamer that answers over HTTP, and checks what goes
 * on the wire, how answers are mapped and what the player remembers between calls. Each test
 * builds its own rig, sets the routes it needs, runs the returned tasks to their end and then
 * looks at the outcome and at the requests the fake recorded. The remembered state is what links
 * the calls: the last polled source decides the unit of a seek, and the volume and mute overlays
 * are laid over later polls. Tests about overlapping calls use held routes, so that they choose
 * the moment an answer arrives.
 */
#include "core/app_error.h"
#include "core/busy_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "repositories/process_streamer_rig.h"
#include "services/http/http_exceptions.h"
#include "test_registry.h"
#include "usecases/local_playback_engine.h"
#include "usecases/player_use_cases.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace player_use_cases_test_detail {

using Command = std::function<QCoro::Task<ResultValue<bool>>(PlayerUseCases &)>;

// The interceptor over a fake streamer, with the inputs the composition root would give it;
// tests change `connection` and `target` between calls.
struct PlayerRig
{
    // The lambdas capture `this` and read the fields at call time, so a change to a field takes
    // effect on the next call without building a new player. For the same reason the rig has to
    // stay at one address while the player lives.
    PlayerRig()
        : connection(streamer.connection())
        , player({.services = appDioServices(),
              .busy = busy,
              .connection = [this] { return connection; },
              .memberToken = [this] { return memberToken; },
              .playbackTarget = [this] { return target; },
              .localEngine = &engine})
    { }

    // Replaces the answer for the polls that follow; a test can call it again halfway to play a
    // change of source.
    void answerState(const char *answer)
    {
        streamer.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            TestHttpServer::json(200, Json::parse(answer)));
    }

    // Folds a call that ended without a value and a call that completed with no state into one
    // `nullopt`. Tests that must tell the two apart run `currentState()` themselves and use
    // `gaveNothing`.
    std::optional<PlaybackState> poll()
    {
        return run(player.currentState()).value.value_or(std::nullopt);
    }

    // The exchanges a held route keeps on `port`, once `count` have arrived.
    QList<std::shared_ptr<TestHttpExchange>> held(quint16 port, int count)
    {
        TestHttpServer &server = streamer.fake.server(port);
        // A timeout gives an empty list and no failure of its own, so callers check the size
        // before they take an element.
        if (!waitUntil([&] { return server.pending().size() >= count; }))
            return {};
        return server.pending();
    }

    FakeClock clock;
    ProcessStreamerRig streamer;
    // Takes the clock by constructor, so the clock has to be declared above it.
    BusyController busy{clock};
    LocalPlaybackEngine engine;
    // Initialised from `streamer`, so it has to stay declared below it. It starts out pointing at
    // the fake, and a test may blank or alter it.
    DeviceConnection connection;
    PlaybackTarget target = PlaybackTarget::RemoteDevice;
    std::optional<QString> memberToken;
    // Declared last: it is built after the busy controller, the engine and the fields its lambdas
    // read, and destroyed before them.
    PlayerUseCases player;
};

// The call completed, with nothing to show.
template<class T>
bool gaveNothing(const Outcome<std::optional<T>> &outcome)
{
    // The outer optional says that the call delivered a result, the inner one whether there was
    // something in it. A poll answered with 500 passes here, while one answered with 401 fails,
    // because that one ends in an error.
    return !outcome.failed() && outcome.value && !*outcome.value;
}

// A field of the state by its name, for tables that state only the fields they are about.
QVariant fieldOf(const PlaybackState &state, const QString &name)
{
    // Built once, on the first call. Empty optionals become an invalid `QVariant`, so a row can
    // demand the absence of a value by expecting `QVariant()`.
    static const QHash<QString, std::function<QVariant(const PlaybackState &)>> fields{
        {u"title"_s, [](const PlaybackState &s) { return QVariant(s.title); }},
        {u"artist"_s, [](const PlaybackState &s) { return QVariant(s.artist); }},
        {u"artistId"_s,
            [](const PlaybackState &s) { return s.artistId ? QVariant(*s.artistId) : QVariant(); }},
        {u"artUrl"_s,
            [](const PlaybackState &s) { return s.artUrl ? QVariant(*s.artUrl) : QVariant(); }},
        {u"isPlaying"_s, [](const PlaybackState &s) { return QVariant(s.isPlaying); }},
        {u"positionMs"_s, [](const PlaybackState &s) { return QVariant(s.positionMs); }},
        {u"positionSec"_s, [](const PlaybackState &s) { return QVariant(s.positionSec); }},
        {u"durationSec"_s, [](const PlaybackState &s) { return QVariant(s.durationSec); }},
        {u"bufferSec"_s, [](const PlaybackState &s) { return QVariant(s.bufferSec); }},
        {u"volume"_s, [](const PlaybackState &s) { return QVariant(s.volume); }},
        {u"shuffleMode"_s, [](const PlaybackState &s) { return QVariant(s.shuffleMode); }},
        {u"repeatMode"_s, [](const PlaybackState &s) { return QVariant(s.repeatMode); }},
        {u"playType"_s, [](const PlaybackState &s) { return QVariant(s.playType); }},
        {u"isHires"_s, [](const PlaybackState &s) { return QVariant(s.isHires); }},
        {u"isDlnaFile"_s, [](const PlaybackState &s) { return QVariant(s.isDlnaFile); }},
        {u"isFavorite"_s, [](const PlaybackState &s) { return QVariant(s.isFavorite); }},
        {u"favoriteStar"_s, [](const PlaybackState &s) { return QVariant(s.favoriteStar); }},
        {u"uiState"_s, [](const PlaybackState &s) { return QVariant(s.uiState); }},
        {u"metaTag"_s, [](const PlaybackState &s) { return QVariant(s.metaTag); }},
        {u"isHdmiOn"_s, [](const PlaybackState &s) { return QVariant(s.isHdmiOn); }},
        {u"tempArr"_s, [](const PlaybackState &s) { return QVariant(s.tempArr); }},
    };
    // A misspelt name in a row yields a marker text instead of an invalid `QVariant`; otherwise
    // the typo would pass as an absent field wherever a row expects none.
    const auto field = fields.constFind(name);
    return field == fields.cend() ? QVariant(u"<unknown field>"_s) : (*field)(state);
}

} // namespace player_use_cases_test_detail

} // namespace orvia::test

// The macro specialises a Qt template and so has to stand at global scope, which is why the
// namespace is closed above and reopened below. The metatype lets the function objects travel
// through a test data column.
Q_DECLARE_METATYPE(orvia::test::player_use_cases_test_detail::Command)

namespace orvia::test {

namespace detail = player_use_cases_test_detail;
using detail::PlayerRig;

// Qt Test runs each private slot as a test of its own, and a slot ending in `_data` supplies the
// rows for the slot of the same name. No state is shared between slots or rows, since the rig is a
// local of the test function.
class PlayerUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandsSendTheirCodes_data()
    {
        QTest::addColumn<detail::Command>("command");
        QTest::addColumn<QString>("body");

        // The expected body goes through `compact` because the test compares it as text with what
        // was sent. The name is passed as an argument to "%s", so a percent sign in it would not
        // be read as a format.
        const auto row = [](const char *name, detail::Command command, const char *body) {
            QTest::addRow("%s", name) << command << ProcessStreamerRig::compact(body);
        };
        row(
            "play or pause", [](PlayerUseCases &p) { return p.playPause(); },
            R"({"currentPlayState":17,"orviaToken":"dev-token"})");
        row(
            "next", [](PlayerUseCases &p) { return p.next(); },
            R"({"currentPlayState":18,"orviaToken":"dev-token"})");
        row(
            "previous", [](PlayerUseCases &p) { return p.previous(); },
            R"({"currentPlayState":19,"orviaToken":"dev-token"})");
        row(
            "repeat", [](PlayerUseCases &p) { return p.toggleRepeat(); },
            R"({"currentPlayState":24,"orviaToken":"dev-token"})");
        row(
            "shuffle", [](PlayerUseCases &p) { return p.toggleShuffle(); },
            R"({"currentPlayState":25,"orviaToken":"dev-token"})");
        // The caller gives seconds. Nothing has been polled in this rig, so no Roon source is
        // known and 30 goes out as 30 * 1000 = 30000.
        row(
            "seek in milliseconds", [](PlayerUseCases &p) { return p.seek(30); },
            R"({"currentPlayState":22,"currentPlaySeekto":30000,"orviaToken":"dev-token"})");
    }

    void commandsSendTheirCodes()
    {
        QFETCH(detail::Command, command);
        QFETCH(QString, body);
        PlayerRig rig;
        QVERIFY(rig.streamer.started);

        const auto outcome = run(command(rig.player));
        // The outer optional stands for the completed call, the `ResultValue` inside it for the
        // streamer's verdict.
        QCOMPARE(outcome.value, std::optional(ResultValue<bool>::fromSuccess(true)));
        // Comparing the whole list also proves that the command was sent exactly once.
        QCOMPARE(rig.streamer.bodiesTo(u"/current_play_state"_s), QStringList{body});
    }

    void aRefusedCommandIsReportedToTheCaller()
    {
        PlayerRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            TestHttpServer::json(500, Json::parse(R"({"message":"not now","code":"P5"})")));

        const auto refused = run(rig.player.next());
        // An HTTP 500 with a readable body comes back as a value and not as a thrown error: `data`
        // is false, and the message, code and status are kept for the caller.
        QVERIFY(refused.value);
        QCOMPARE(refused.value->data, std::optional(false));
        QCOMPARE(refused.value->error,
            std::optional(ErrorValue{.message = u"not now"_s, .statusCode = 500, .code = u"P5"_s}));
        // This call runs into the same refusal but reduces it to a plain false, without the
        // details.
        QCOMPARE(run(rig.player.toggleRadioFavorite()).value, std::optional(false));
        // One request from each of the two calls, so a refusal is not retried.
        QCOMPARE(rig.streamer.bodiesTo(u"/current_play_state"_s).size(), 2);
    }

    void seekIsInSecondsWhileRoonPlays()
    {
        PlayerRig rig;
        // The poll has to come before the seek, since the player learns the source from the polled
        // state.
        rig.answerState(R"({"playType":"ROON","curPosition":"5","duration":"300"})");
        QVERIFY(rig.poll());
        (void)run(rig.player.seek(30));
        // The lower-case spelling does not count as Roon, so the second seek is back in
        // milliseconds.
        rig.answerState(R"({"playType":"roon"})");
        QVERIFY(rig.poll());
        (void)run(rig.player.seek(30));
        const QStringList bodies = rig.streamer.bodiesTo(u"/current_play_state"_s);
        QCOMPARE(bodies.size(), 2);
        // The comma at the end of the pattern matters: without it, "30" would also match the start
        // of "30000".
        QVERIFY(bodies.at(0).contains(u"\"currentPlaySeekto\":30,"_s));
        QVERIFY(bodies.at(1).contains(u"\"currentPlaySeekto\":30000,"_s));
    }

    void withoutAStreamerNothingIsSent()
    {
        PlayerRig rig;
        // With a blank connection each call has its own neutral result, and the checks below pin
        // them one by one: an empty `ResultValue`, false, or a completed read with nothing in it.
        rig.connection = DeviceConnection{};
        QCOMPARE(run(rig.player.playPause()).value, std::optional(ResultValue<bool>{}));
        QCOMPARE(run(rig.player.toggleRadioFavorite()).value, std::optional(false));
        QVERIFY(!run(rig.player.currentState()).value.value());
        QVERIFY(!run(rig.player.fetchVolumeMeta()).value.value());
        (void)run(rig.player.setVolume(40));
        // The overlay is left unset too, so no volume is shown that no device was told about.
        QCOMPARE(rig.player.overlayVolume(), std::nullopt);
        // Unlike the calls above, this one ends in an error, which carries a key.
        const auto hdmi = run(rig.player.toggleHdmi());
        QCOMPARE(hdmi.errorAs<AppError>()->key(), u"hdmi"_s);
        QVERIFY(rig.streamer.fake.requests().isEmpty());
    }

    void thisComputerPlaysThroughTheEngine()
    {
        PlayerRig rig;
        // From here on the player hands its commands to the engine, although the connection still
        // points at the reachable fake. The empty request list at the end therefore proves the
        // choice of target and not a lack of connection.
        rig.target = PlaybackTarget::LocalPhone;
        QCOMPARE(run(rig.player.toggleRepeat()).value,
            std::optional(ResultValue<bool>::fromSuccess(true)));
        // One toggle on a fresh engine lands on mode 2.
        QCOMPARE(rig.engine.repeatMode(), 2);
        (void)run(rig.player.setVolume(85));
        (void)run(rig.player.setVolumeUpDown(true));
        // 85 plus one step up is 86, so the step is 1.
        QCOMPARE(rig.engine.volume(), 86);
        // The overlay belongs to the streamer path; here the engine holds the volume itself.
        QCOMPARE(rig.player.overlayVolume(), std::nullopt);
        QCOMPARE(run(rig.player.fetchVolumeMeta()).value,
            std::optional(std::optional(PlayerVolumeMeta{.volumeNotSupported = 0})));
        QCOMPARE(run(rig.player.toggleRadioFavorite()).value, std::optional(false));
        QVERIFY(!run(rig.player.currentState()).value.value());
        QVERIFY(rig.streamer.fake.requests().isEmpty());
    }

    void oneVolumeRequestInFlightAndTheNewestWaits()
    {
        PlayerRig rig;
        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/volume"_s, TestHttpServer::hold());

        // The task starts as soon as it is called and is awaited only at the end of the test,
        // because it cannot finish while its request is held.
        auto first = rig.player.setVolume(10);
        QCOMPARE(rig.held(streamer_port::Control, 1).size(), 1);
        for (const int later : {20, 30, 40}) {
            // These calls complete although the first request is still unanswered: they only leave
            // their value behind for the running one and move the overlay at once. Each replaces
            // the value before it, so 40 is what remains.
            QVERIFY(run(rig.player.setVolume(later)).value);
            QCOMPARE(rig.player.overlayVolume(), std::optional(later));
        }
        QCOMPARE(rig.streamer.fake.requestsTo(u"/volume"_s).size(), 1);

        rig.held(streamer_port::Control, 1).first()->respondJson(200, Json::object());
        // The second request goes out only once the first has been answered, and it is sent by the
        // first call, whose task stays open until this answer has come as well.
        QVERIFY(rig.streamer.fake.waitForRequests(2));
        const auto waiting = rig.held(streamer_port::Control, 1);
        QCOMPARE(waiting.size(), 1);
        waiting.first()->respondJson(200, Json::object());
        QVERIFY(run(std::move(first)).value);

        // 10 went out at once and 40 afterwards; 20 and 30 were overwritten while waiting and
        // never reached the streamer.
        QCOMPARE(rig.streamer.bodiesTo(u"/volume"_s),
            (QStringList{
                rig.streamer.compact(
                    R"({"volumeType":"volume_set","volumeValue":10,"orviaToken":"dev-token"})"),
                rig.streamer.compact(
                    R"({"volumeType":"volume_set","volumeValue":40,"orviaToken":"dev-token"})")}));
    }

    void aWaitingVolumeEqualToTheSentOneIsNotSentAgain()
    {
        PlayerRig rig;
        // The first part lets a request fail. If the failure left the player believing that a
        // request was still in flight, the 25 below would only be stored as waiting and no held
        // request would arrive.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/volume"_s,
            TestHttpServer::json(500, Json::object()));
        (void)run(rig.player.setVolume(10));
        QCOMPARE(rig.streamer.fake.requestsTo(u"/volume"_s).size(), 1);

        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/volume"_s, TestHttpServer::hold());
        // 25 is in flight when the second 25 arrives and waits. After the answer the waiting value
        // equals the one just sent, so it is dropped. That makes two requests in all: the failed
        // 10 and a single 25.
        auto first = rig.player.setVolume(25);
        QCOMPARE(rig.held(streamer_port::Control, 1).size(), 1);
        (void)run(rig.player.setVolume(25));
        rig.held(streamer_port::Control, 1).first()->respondJson(200, Json::object());
        QVERIFY(run(std::move(first)).value);
        // The failed request left nothing stuck, and the equal value was not repeated.
        QCOMPARE(rig.streamer.fake.requestsTo(u"/volume"_s).size(), 2);
    }

    void volumeIsClampedAndShownOverPolledStates()
    {
        PlayerRig rig;
        (void)run(rig.player.setVolume(120));
        // 120 is cut to 99 for the overlay as well as for the request.
        QCOMPARE(rig.player.overlayVolume(), std::optional(99));
        (void)run(rig.player.setVolume(50, true));
        // With the second argument true, 50 is sent but the overlay keeps its 99.
        QCOMPARE(rig.player.overlayVolume(), std::optional(99));
        const QStringList sent = rig.streamer.bodiesTo(u"/volume"_s);
        QVERIFY(sent.at(0).contains(u"\"volumeValue\":99"_s));
        QVERIFY(sent.at(1).contains(u"\"volumeValue\":50"_s));

        rig.streamer.fake.state().volume = 35;
        rig.streamer.fake.state().muted = true;
        // The fake now stands at 35, yet the polled state carries the overlay's 99.
        QCOMPARE(rig.poll()->volume, 99);
        QCOMPARE(run(rig.player.refreshMuted()).value, std::optional(std::optional(true)));
        QVERIFY(rig.poll()->muted);
    }

    void muteReadsKeepTheLastKnownState()
    {
        PlayerRig rig;
        // Before any mute read the state counts as not muted. The useless answers below therefore
        // come after a true, so that a kept value can be told from this default.
        QCOMPARE(rig.poll()->muted, false);
        // A value of 2 counts as muted too, not just 1.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/mute.state.get"_s,
            TestHttpServer::json(200, Json::parse(R"({"mute":2})")));
        QCOMPARE(run(rig.player.refreshMuted()).value, std::optional(std::optional(true)));
        // An answer without the field, and after it a 503, leave the known true in place and are
        // not reported as errors. It takes an explicit 0 to clear it.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/mute.state.get"_s,
            TestHttpServer::json(200, Json::object()));
        QCOMPARE(run(rig.player.refreshMuted()).value, std::optional(std::optional(true)));
        rig.streamer.fake.route(
            streamer_port::Control, "POST", u"/mute.state.get"_s, TestHttpServer::reply(503));
        QCOMPARE(run(rig.player.refreshMuted()).value, std::optional(std::optional(true)));
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/mute.state.get"_s,
            TestHttpServer::json(200, Json::parse(R"({"mute":0})")));
        QCOMPARE(run(rig.player.refreshMuted()).value, std::optional(std::optional(false)));
    }

    void volumeInformationIsReadLeniently()
    {
        PlayerRig rig;
        // Text is trimmed (" 35 " gives 35), fractions are cut (99.9 gives 99) and "TRUE" is
        // accepted in capitals. "n/a" is no number, so that field keeps its default and is absent
        // from the expected value.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/volume"_s,
            TestHttpServer::json(200, Json::parse(R"({"volumeValue":" 35 ","isUsbEnable":"0",
                "usbEnable":"TRUE","maxVolume":99.9,"volumeNotSupported":"n/a"})")));
        const auto meta = run(rig.player.fetchVolumeMeta());
        QCOMPARE(meta.value,
            std::optional(
                std::optional(PlayerVolumeMeta{.maxVolume = 99, .usbEnable = true, .volume = 35})));
        // Reading the information also sets the overlay, so later polls would show 35.
        QCOMPARE(rig.player.overlayVolume(), std::optional(35));

        // Valid JSON that is not an object ends as a completed call with nothing in it, not as an
        // error.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/volume"_s,
            TestHttpServer::json(200, Json::parse("[35]")));
        QVERIFY(detail::gaveNothing(run(rig.player.fetchVolumeMeta())));
    }

    void pollMapsTheAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QVariantMap>("expected");

        // Expected maps name just the fields a row is about; the others go unchecked. In texts,
        // `{ip}` stands for the fake's address, which is known only at run time.
        const auto row = [](const char *name, const char *answer, QVariantMap expected) {
            QTest::addRow("%s", name) << QString::fromUtf8(answer) << expected;
        };
        // A position of 95 fits within a duration of 240, so both are seconds and the position
        // becomes 95000 ms. The buffer counts from the position: 95 + 12 = 107. The volume stays 0
        // despite the "35" in the answer, because it is taken from the overlay, which is unset
        // here.
        row("flat, numbers as text, seconds",
            R"({"titleName":"So What","artistName":" Miles ","curPosition":"95","duration":"240",
                "buf":"12","playType":"MUSIC","isPlaying":true,"volume":"35"})",
            {{u"title"_s, u"So What"_s}, {u"artist"_s, u"Miles"_s}, {u"positionMs"_s, 95000},
                {u"positionSec"_s, 95}, {u"durationSec"_s, 240}, {u"bufferSec"_s, 107},
                {u"volume"_s, 0}, {u"isPlaying"_s, true}});
        // The blank position inside `data` is passed over in favour of the one outside it. 95000
        // and 240000 are taken as milliseconds, which gives 95 and 240 seconds.
        row("wrapped in data, numbers as numbers, milliseconds",
            R"({"code":"G0000","curPosition":"95000","data":{"titleName":"X","curPosition":" ",
                "duration":240000,"buf":0,"isPlaying":1,"playType":"TIDAL","shuffleMode":1,
                "repeatMode":"2"}})",
            {{u"title"_s, u"X"_s}, {u"positionMs"_s, 95000}, {u"positionSec"_s, 95},
                {u"durationSec"_s, 240}, {u"isPlaying"_s, true}, {u"shuffleMode"_s, 1},
                {u"repeatMode"_s, 2}, {u"bufferSec"_s, 95}});
        // 300 cannot be a second within a track of 240, so it is kept as 300 ms, while the
        // duration is still read as seconds.
        row("a position past a duration in seconds is milliseconds",
            R"({"curPosition":"300","duration":"240","playType":"MUSIC"})",
            {{u"positionMs"_s, 300}, {u"durationSec"_s, 240}});
        // With a duration of 0 there is nothing to measure the position against, so 95 is left as
        // milliseconds.
        row("without a duration the position is milliseconds",
            R"({"curPosition":"95","duration":"0","playType":"MUSIC"})",
            {{u"positionMs"_s, 95}, {u"durationSec"_s, 0}});
        // The record is JSON stored as text inside the JSON answer, hence the double escaping. Its
        // 240 replaces the useless 0, and with it 95 is recognised as seconds again.
        row("the sub-app record gives the duration",
            "{\"curPosition\":\"95\",\"duration\":\"0\",\"playType\":\"QOBUZ\","
            "                \"subAppCurrentData\":\"{\\\"duration\\\":240}\"}",
            {{u"positionMs"_s, 95000}, {u"durationSec"_s, 240}});
        row("ROON: seconds, duration never scaled",
            R"({"curPosition":"95","duration":"2400","playType":"ROON"})",
            {{u"positionMs"_s, 95000}, {u"durationSec"_s, 2400}});
        // Here the buffer is not added to the position: 12000 ms gives 12, not 13.
        row("streamed video buffers in milliseconds",
            R"({"curPosition":"1000","duration":"60000","buf":"12000","playType":"YOUTUBE"})",
            {{u"bufferSec"_s, 12}, {u"positionSec"_s, 1}});
        // The list mixes paths with "name:value" markers. The markers set flags wherever they
        // stand, and the path is completed with the streamer's address.
        row("thumbnail path and markers",
            R"({"playType":"DLNA","thumbnail":["isHires:true","/thumbs/a.jpg","isDlnaFile:true",
                "isMetaTag:3"]})",
            {{u"artUrl"_s, u"http://{ip}:8080/thumbs/a.jpg"_s}, {u"isHires"_s, true},
                {u"isDlnaFile"_s, true}, {u"metaTag"_s, 3}});
        // The web address wins although the path comes first in the list. Without markers the
        // flags stay at false and 0.
        row("a web address beats a streamer path",
            "{\"playType\":\"MUSIC\",\"thumbnail\":[\"/x.jpg\",\"http://cdn.example/a.jpg\"]}",
            {{u"artUrl"_s, u"http://cdn.example/a.jpg"_s}, {u"isHires"_s, false},
                {u"metaTag"_s, 0}});
        // "1.5" is not rounded but rejected, just like "abc", whereas "2" is read as a number. A
        // `favCnt` of 7 comes out as 3 stars, and a missing play type as "NONE".
        row("malformed numbers read as 0, flags and counts leniently",
            R"({"shuffleMode":"1.5","repeatMode":"abc","ui_state":"2","favCnt":"7",
                "isFavorite":"1","isHdmiOn":"true"})",
            {{u"shuffleMode"_s, 0}, {u"repeatMode"_s, 0}, {u"uiState"_s, 2}, {u"favoriteStar"_s, 3},
                {u"isFavorite"_s, true}, {u"isHdmiOn"_s, true}, {u"playType"_s, u"NONE"_s}});
        row("a local video shows only art the streamer serves",
            "{\"playType\":\"VIDEO\",\"thumbnail\":[\"https://outside.example/v.jpg\"]}",
            {{u"artUrl"_s, QVariant()}});
        row("a local video from the second web server",
            R"({"playType":"VIDEO","thumbnail":["/v/t.jpg"]})",
            {{u"artUrl"_s, u"http://{ip}:8080/v/t.jpg"_s}});
        // The null entry is left out instead of turning into an empty text.
        row("key:value list without empty entries",
            R"({"playType":"RADIO","tempArr":["stream_title:Jazz FM",null]})",
            {{u"tempArr"_s, QStringList{u"stream_title:Jazz FM"_s}}});
        // An empty artist name falls back to the first artist of the record, trimmed. The id is
        // that artist's "7" and not the record's own 1.
        row("artist and its id from the sub-app record",
            "{\"playType\":\"TIDAL\",\"artistName\":\"\",\"subAppCurrentData\":"
            "                "
            "\"{\\\"id\\\":1,\\\"artists\\\":[{\\\"id\\\":\\\"7\\\",\\\"name\\\":\\\" Coltrane "
            "\\\"}]}\"}",
            {{u"artist"_s, u"Coltrane"_s}, {u"artistId"_s, u"7"_s}});
    }

    void pollMapsTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QVariantMap, expected);
        PlayerRig rig;
        // The temporary byte array lives until the end of this statement, which is enough because
        // the answer is parsed inside the call.
        rig.answerState(answer.toUtf8().constData());
        const std::optional<PlaybackState> state = rig.poll();
        QVERIFY(state);
        const QString ip = rig.streamer.fake.address().toString();
        for (auto field = expected.cbegin(); field != expected.cend(); ++field) {
            QVariant want = field.value();
            // Just texts go through the replacement; converting the other values with `toString`
            // would change their type before the comparison.
            if (want.typeId() == QMetaType::QString)
                want = want.toString().replace(u"{ip}"_s, ip);
            QCOMPARE(detail::fieldOf(*state, field.key()), want);
        }
    }

    void aStartingRadioDropsTheArtOfTheSourceBefore()
    {
        PlayerRig rig;
        rig.answerState(
            "{\"playType\":\"MUSIC\",\"thumbnail\":[\"http://cdn.example/album.jpg\"]}");
        QCOMPARE(rig.poll()->artUrl, std::optional(u"http://cdn.example/album.jpg"_s));
        rig.answerState(
            "{\"playType\":\"RADIO\",\"thumbnail\":[\"http://cdn.example/album.jpg\"]}");
        // Each `poll` is a request of its own, so this line and the next differ: the first radio
        // answer still carries the album's art and loses it, while the second, identical answer
        // shows it. The art is held back for one poll, not for good.
        QCOMPARE(rig.poll()->artUrl, std::nullopt);
        QCOMPARE(rig.poll()->artUrl, std::optional(u"http://cdn.example/album.jpg"_s));

        rig.answerState("{\"playType\":\"CD\",\"thumbnail\":[\"http://cdn.example/album.jpg\"]}");
        QCOMPARE(rig.poll()->artUrl, std::nullopt);
        // The polled source is remembered as a hint, and clearing it falls back to "NONE" without
        // another poll.
        QCOMPARE(rig.player.currentSourceType(), u"CD"_s);
        rig.player.clearCdPlayTypeHint();
        QCOMPARE(rig.player.currentSourceType(), u"NONE"_s);
    }

    void anAnswerFromBeforeADeviceChangeIsDropped()
    {
        PlayerRig rig;
        (void)run(rig.player.setVolume(30));
        rig.streamer.fake.state().muted = true;
        (void)run(rig.player.refreshMuted());
        rig.streamer.fake.route(
            streamer_port::StatePolling, "POST", u"/get_current_state"_s, TestHttpServer::hold());

        // The poll has to be on the wire before the connection changes, which the wait for the
        // held request ensures.
        auto poll = rig.player.currentState();
        const auto held = rig.held(streamer_port::StatePolling, 1);
        QCOMPARE(held.size(), 1);
        // Same address, another API version: another polling base.
        rig.connection.apiVersion = 8;
        held.first()->respondJson(200, Json::parse(R"({"titleName":"old streamer"})"));
        QVERIFY(detail::gaveNothing(run(std::move(poll))));
        // The remembered volume and mute belong to the earlier connection, so both are forgotten
        // together with the late answer.
        QCOMPARE(rig.player.overlayVolume(), std::nullopt);
        QCOMPARE(rig.player.overlayMuted(), std::nullopt);
        // With the overlay gone the volume is 0 again, and not the 30 set above.
        QCOMPARE(rig.poll()->volume, 0);
        // Guards the `last()` below, which must not be called on an empty list. The new poll went
        // to the other polling port, so the changed version was picked up.
        QVERIFY(!rig.streamer.fake.requestsTo(u"/get_current_state"_s).isEmpty());
        QCOMPARE(rig.streamer.fake.requestsTo(u"/get_current_state"_s).last().port,
            streamer_port::LegacyStatePolling);
    }

    void eachPollCancelsTheOneBefore()
    {
        PlayerRig rig;
        rig.streamer.fake.route(
            streamer_port::StatePolling, "POST", u"/get_current_state"_s, TestHttpServer::hold());
        auto overtaken = rig.player.currentState();
        QCOMPARE(rig.held(streamer_port::StatePolling, 1).size(), 1);
        auto latest = rig.player.currentState();
        // Being overtaken is not an error: the older call completes with nothing, so its caller
        // has no failure to handle.
        QVERIFY(detail::gaveNothing(run(std::move(overtaken))));

        // The overtaken request was cancelled on the wire; the latest one waits.
        QVERIFY(waitUntil(
            [&] { return rig.streamer.fake.requestsTo(u"/get_current_state"_s).size() == 2; }));
        // The cancelled exchange may still be in this list, so the answer goes to the last one.
        // The wait for two requests above makes sure that this is the newest poll.
        const auto held = rig.held(streamer_port::StatePolling, 1);
        QVERIFY(!held.isEmpty());
        held.last()->respondJson(200, Json::parse(R"({"titleName":"now"})"));
        QCOMPARE(run(std::move(latest)).value.value()->title, u"now"_s);

        auto stopped = rig.player.currentState();
        QVERIFY(waitUntil(
            [&] { return rig.streamer.fake.requestsTo(u"/get_current_state"_s).size() == 3; }));
        // Stopping from outside ends the running poll in the same way as being overtaken. The wait
        // for the third request makes sure that there is one under way to stop.
        rig.player.cancelStatePoll();
        QVERIFY(detail::gaveNothing(run(std::move(stopped))));
    }

    void anUnauthorisedPollReachesTheCaller()
    {
        PlayerRig rig;
        rig.streamer.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            TestHttpServer::reply(401, "expired"));
        // A 401 must get through so that the caller can react to the lost authorisation; the 500
        // below is swallowed and counts as a poll without news.
        QVERIFY(run(rig.player.currentState()).errorAs<UnauthorisedException>());
        rig.streamer.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            TestHttpServer::reply(500, "oops"));
        QVERIFY(detail::gaveNothing(run(rig.player.currentState())));
    }

    void singleDeviceCalls()
    {
        PlayerRig rig;
        QVERIFY(!run(rig.player.toggleHdmi()).failed());
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/hdmi_on_off"_s,
            TestHttpServer::json(500, Json::object()));
        // The same key as without a streamer, so callers handle both cases alike.
        QCOMPARE(run(rig.player.toggleHdmi()).errorAs<AppError>()->key(), u"hdmi"_s);

        QCOMPARE(run(rig.player.fetchSignalPath()).value.value().data->model,
            std::optional(u"FAKE-100"_s));

        // Set after the player was built, and still used, because the token is asked for at the
        // time of the call.
        rig.memberToken = u"member-token"_s;
        (void)run(rig.player.shazamSearch());
        QCOMPARE(rig.streamer.fake.lastRequestTo(u"/set.shazm.serarch"_s)
                     ->request.header("Authorization"),
            QByteArray("Bearer member-token"));

        (void)run(rig.player.setTubeAudioTrack(QString()));
        // An empty language is dropped before sending.
        QVERIFY(rig.streamer.fake.requestsTo(u"/tube_audio_track_set"_s).isEmpty());
        (void)run(rig.player.setTubeAudioTrack(u"en"_s));
        QCOMPARE(rig.streamer.bodiesTo(u"/tube_audio_track_set"_s),
            QStringList{rig.streamer.compact(R"({"lang":"en"})")});
    }

    void writesRunAsBusySends()
    {
        PlayerRig rig;
        QList<int> busyDuringRequest;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/set_fast_move_seek"_s,
            [&](const std::shared_ptr<TestHttpExchange> &exchange) {
                // Sampled inside the handler, the one moment at which the request is certainly
                // still unanswered. The list also shows that the handler ran just once.
                busyDuringRequest.append(rig.busy.activeCount());
                exchange->respondJson(200, Json::object());
            });
        (void)run(rig.player.setFastMoveSeek(true));
        QCOMPARE(busyDuringRequest, QList<int>{1});
        QCOMPARE(rig.busy.activeCount(), 0);
        // The argument sets the direction as `isPlus`, while the size of the step is sent along as
        // a fixed 10000.
        QCOMPARE(rig.streamer.bodiesTo(u"/set_fast_move_seek"_s),
            QStringList{rig.streamer.compact(R"({"moveValue":10000,"isPlus":true})")});
        // A poll is a read: no busy overlay.
        QVERIFY(rig.poll());
        // The busy controller runs on this clock, so the count is read after the clock has
        // settled.
        rig.clock.settle();
        QCOMPARE(rig.busy.activeCount(), 0);
    }
};

} // namespace orvia::test

using orvia::test::PlayerUseCasesTest;
// A class with `Q_OBJECT` defined in a .cpp needs its moc file included after the definition,
// hence the include at the very end.
ORVIA_TEST(PlayerUseCasesTest)
#include "player_use_cases_test.moc"
