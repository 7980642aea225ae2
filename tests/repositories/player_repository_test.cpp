/*
 * Runs PlayerRepository against a fake streamer and checks the request bodies, the results and the
 * way each kind of failure comes back. Commands answer with true or false, plus an error when
 * refused, while reads answer with a record or an error. Control calls and state polling use
 * separate base addresses, both taken from the rig's connection. Planted routes replace the fake's
 * usual answer, so within a test the ordinary case comes before the failing ones.
 */
#include "dio_services_rig.h"
#include "process_streamer_rig.h"
#include "repositories/player_repository.h"
#include "services/http/http_exceptions.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

// The rig comes first in each test, since the base addresses come from its connection. The
// repository is built on the service from appDioServices(), not on one owned by the rig.
class PlayerRepositoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A command's result follows the HTTP status: a 2xx gives true, anything else gives false
    // together with an error.
    void commandsReportWhetherTheStreamerTookThem()
    {
        ProcessStreamerRig rig;
        QVERIFY(rig.started);
        const PlayerRepository repository(appDioServices().orviaPlayer);
        const QString base = *rig.connection().controlApiBase();

        const auto accepted = run(repository.sendCommand(base, 17, u"dev-token"_s));
        // Comparing the whole result also proves that no error sits beside the true.
        QCOMPARE(accepted.value, std::optional(ResultValue<bool>::fromSuccess(true)));

        // The reply body is never read: a 2xx answer that reports an error is still taken.
        rig.fake.route(streamer_port::Control, "POST", u"/hdmi_on_off"_s,
            TestHttpServer::json(200, Json::parse(R"({"code":"E9","message":"no"})")));
        QCOMPARE(run(repository.toggleHdmi(base, u"dev-token"_s)).value->data, std::optional(true));

        rig.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            TestHttpServer::json(500, Json::parse(R"({"message":"busy","code":"B1"})")));
        const auto refused = run(repository.sendCommand(base, 18, u"dev-token"_s));
        QVERIFY(refused.value);
        // A refused command holds data and an error at once. Callers therefore have to look at the
        // value, since data being present does not mean success.
        QCOMPARE(refused.value->data, std::optional(false));
        // Message and code are lifted from the JSON body, and the status comes from the response
        // itself.
        QCOMPARE(refused.value->error,
            std::optional(ErrorValue{.message = u"busy"_s, .statusCode = 500, .code = u"B1"_s}));

        // A plain request's 401 is a failed request like any other, not a sign-out.
        rig.fake.route(
            streamer_port::Control, "POST", u"/volume"_s, TestHttpServer::reply(401, "expired"));
        const auto unauthorised = run(repository.setVolume(base, 30, u"dev-token"_s));
        // failed() staying false shows that the 401 came back as a result; the state read further
        // down throws for the same status.
        QVERIFY(!unauthorised.failed());
        QCOMPARE(unauthorised.value->data, std::optional(false));
        QCOMPARE(unauthorised.value->error->statusCode, 401);
    }

    void commandsSendWhatTheStreamerExpects()
    {
        ProcessStreamerRig rig;
        QVERIFY(rig.started);
        const PlayerRepository repository(appDioServices().orviaPlayer);
        const QString base = *rig.connection().controlApiBase();

        (void)run(repository.sendCommand(base, 22, u"dev-token"_s, 0));
        (void)run(repository.sendCommand(base, 22, QString(), -1));
        // A seek position of 0 is a real target and is sent, while -1 leaves the field out. An
        // empty token likewise drops its field instead of sending an empty string.
        QCOMPARE(rig.bodiesTo(u"/current_play_state"_s),
            (QStringList{rig.compact(R"({"currentPlayState":22,"currentPlaySeekto":0,
                                               "orviaToken":"dev-token"})"),
                rig.compact(R"({"currentPlayState":22})")}));

        (void)run(repository.setVolume(base, 150, u"dev-token"_s));
        (void)run(repository.setVolume(base, -3, u"dev-token"_s));
        // Volume is clamped to 0 to 99 before it is sent: 150 becomes 99 and -3 becomes 0.
        QCOMPARE(rig.bodiesTo(u"/volume"_s),
            (QStringList{rig.compact(R"({"volumeType":"volume_set","volumeValue":99,
                                               "orviaToken":"dev-token"})"),
                rig.compact(R"({"volumeType":"volume_set","volumeValue":0,
                                               "orviaToken":"dev-token"})")}));

        (void)run(repository.setVolumeUpDown(base, false));
        // The body is the bare JSON value false, not an object with a named field.
        QCOMPARE(rig.bodiesTo(u"/remote_volume_up_down"_s), QStringList{u"false"_s});

        (void)run(repository.shazamSearch(base, u"dev-token"_s, QString()));
        // With an empty last argument the header must be absent altogether, even though a device
        // token was passed.
        QVERIFY(
            !rig.fake.lastRequestTo(u"/set.shazm.serarch"_s)->request.hasHeader("Authorization"));
    }

    // Takes one read through success, an unreadable body, an error status, a 401 and a cancel.
    // Each planted route replaces the one before it on the same path.
    void stateReadsFollowTheConvertedReplyShape()
    {
        ProcessStreamerRig rig;
        QVERIFY(rig.started);
        const PlayerRepository repository(appDioServices().orviaPlayer);
        const QString pollBase = *rig.connection().statePollingApiBase();
        // Set before the fetch, so that the title in the reply is known and can be traced into the
        // record.
        rig.fake.state().titleName = u"Blue in Green"_s;

        const auto polled = run(repository.fetchState(pollBase, nullptr, u"dev-token"_s));
        QVERIFY(polled.value && polled.value->data);
        QCOMPARE(polled.value->data->titleName, std::optional(u"Blue in Green"_s));

        // A 2xx body that is not a state record is a failure, with the status kept.
        rig.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            TestHttpServer::json(200, Json::parse(R"([1, 2])")));
        const auto unreadable = run(repository.fetchState(pollBase, nullptr, u"dev-token"_s));
        QVERIFY(unreadable.value && !unreadable.value->data);
        // The whole ErrorValue is compared, so the code has to be unset as well: an array body
        // offers none.
        QCOMPARE(unreadable.value->error,
            std::optional(ErrorValue{.message = u"load_failed"_s, .statusCode = 200}));

        rig.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            TestHttpServer::reply(503, "down"));
        const auto unavailable = run(repository.fetchState(pollBase, nullptr, u"dev-token"_s));
        QVERIFY(unavailable.value && !unavailable.value->data);
        QCOMPARE(unavailable.value->error->statusCode, 503);

        rig.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            TestHttpServer::reply(401, "expired"));
        // Unlike a command, a state read turns a 401 into an exception, so code that awaits it
        // must be ready to catch.
        QVERIFY(run(repository.fetchState(pollBase, nullptr, u"dev-token"_s))
                    .errorAs<UnauthorisedException>());

        // A held request gets no answer, which keeps the read in flight until the cancel below
        // ends it.
        rig.fake.route(
            streamer_port::StatePolling, "POST", u"/get_current_state"_s, TestHttpServer::hold());
        TestHttpServer &polling = rig.fake.server(streamer_port::StatePolling);
        // Earlier reads have already raised the counter, so the wait below is for one more than
        // this figure, not for a fixed number.
        const int before = polling.requestCount();
        const auto cancel = std::make_shared<CancelToken>();
        auto pending = repository.fetchState(pollBase, cancel, u"dev-token"_s);
        // The request arrives before run() is called, so the read starts when fetchState is
        // called. Cancelling before this wait could end it with nothing sent.
        QVERIFY(polling.waitForRequests(before + 1));
        cancel->cancel();
        const auto cancelled = run(std::move(pending));
        QVERIFY(cancelled.value && !cancelled.value->data);
        // A cancelled read ends as an ordinary error result with status 0, the same status as for
        // an unreachable streamer.
        QCOMPARE(cancelled.value->error->statusCode, 0);
    }

    void muteAndSignalPath()
    {
        ProcessStreamerRig rig;
        QVERIFY(rig.started);
        const PlayerRepository repository(appDioServices().orviaPlayer);
        const QString base = *rig.connection().controlApiBase();
        rig.fake.state().muted = true;

        // The fake's boolean true arrives as the number 1 in the record.
        QCOMPARE(run(repository.fetchMute(base, u"dev-token"_s)).value->data,
            std::optional(MuteResponse{.mute = 1}));
        QCOMPARE(
            run(repository.fetchSignalPath(base)).value->data->model, std::optional(u"FAKE-100"_s));

        rig.fake.route(streamer_port::Control, "POST", u"/signal.path.get"_s,
            TestHttpServer::json(200, Json::parse(R"({"code":"G0000"})")));
        const auto missing = run(repository.fetchSignalPath(base));
        // The reply has a code but no signal path, so it counts as a failure despite the 200. The
        // expected error sets only the message, so neither that status nor "G0000" may show up in
        // it.
        QCOMPARE(missing.value->error, std::optional(ErrorValue{.message = u"Unknown error"_s}));
    }

    void unreachableStreamerFailsWithoutStatus()
    {
        ProcessStreamerRig rig;
        const PlayerRepository repository(appDioServices().orviaPlayer);
        const auto refused = run(repository.remoteCurrentPlayView(refusedBase(9283)));
        // Even with no connection a command reports false instead of leaving the data empty, and
        // status 0 tells this apart from a refusal by the streamer.
        QCOMPARE(refused.value->data, std::optional(false));
        QCOMPARE(refused.value->error->statusCode, 0);
        QVERIFY(!refused.value->error->message.isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::PlayerRepositoryTest;
ORVIA_TEST(PlayerRepositoryTest)
#include "player_repository_test.moc"
