/*
 * Drives ConnectionBloc through fetch, connect, local playback and disconnect, and compares what
 * it shows as state, what it replies and what DeviceConnectionStore loads back. Most tests use a
 * ScriptedLookup, which holds each device-info call until the test answers it, so the test decides
 * whether an answer comes before or after a newer connect. The https test instead runs the lookup
 * from makeDeviceInfoLookup against a FakeStreamer on a loopback address. Saved data is checked
 * after the pending work has been drained or the reply awaited, because handlers and file writes
 * finish asynchronously.
 */
#include "connection_test_support.h"
#include "core/device_connection_store.h"
#include "data/discovery/verified_https_devices.h"
#include "fake_clock.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_info_lookup.h"
#include "services/http/http_client.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// These let both types travel in a QVariant, which the test tables and QFETCH need. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(orvia::DeviceInfoRecord)
Q_DECLARE_METATYPE(orvia::DeviceConnection)

namespace orvia::test {

using connection_test::breakSettingsFile;
using connection_test::finish;
using connection_test::ScriptedLookup;

// Each test builds its own clock, preferences and lookup before the bloc. That order matters: the
// function handed to the bloc points back at the ScriptedLookup, which must be destroyed after it.
class ConnectionBlocTest : public QObject
{
    Q_OBJECT

    // Lets the handlers that were resumed run to their end, saves included.
    static void drain(FakeClock &clock, TempPreferences &prefs)
    {
        // Settling can start a save, and a finished save can let a handler go on, so the two steps
        // are repeated. A longer chain of saves would need more rounds.
        for (int round = 0; round < 3; ++round) {
            clock.settle();
            prefs.flush();
        }
    }

    // Throws std::bad_variant_access unless the bloc is in the loaded state. Take a copy of the
    // result to compare it across later events, as lateRefreshOfAStreamerLeftBehindIsDropped does.
    static const DeviceConnection &loaded(const ConnectionBloc &bloc)
    {
        return std::get<DeviceConnectionLoadedState>(bloc.state()).connection;
    }

    // The lookup the composition root makes, over a client that trusts `streamer`'s root.
    static DeviceInfoLookup lookupFor(const FakeStreamer &streamer, VerifiedHttpsDevices &verified)
    {
        HttpClientOptions options;
        options.securityContext
            = DeviceSecurityContext({streamer.caCertificate()}, {streamer.caCertificate()});
        const std::shared_ptr<HttpClient> client
            = HttpClient::create(Clock::instance(), std::move(options));
        // The client is shared with the returned lookup and lives as long as it does. The device
        // list is passed as a bare pointer, so the caller must keep it alive.
        return makeDeviceInfoLookup(DeviceInfoLookupSources{
            .fetchDevice = {}, .client = [client] { return client; }, .httpsDevices = &verified});
    }

private Q_SLOTS:
    void fetchWithNothingSavedAsksNobody()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));
        // Before any event the connection is empty, and playback is already aimed at a remote
        // device.
        QCOMPARE(bloc.connection(), DeviceConnection{});
        QCOMPARE(bloc.playbackTarget(), PlaybackTarget::RemoteDevice);

        bloc.add(ConnectionFetchEvent{});
        drain(clock, prefs);
        // A fetch that finds nothing still ends in the loaded state, holding an empty connection.
        QCOMPARE(bloc.state(),
            DeviceConnectionState(DeviceConnectionLoadedState{{}, PlaybackTarget::RemoteDevice}));
        QVERIFY(lookup.asked.isEmpty());
    }

    void fetchRefreshesAndPersistsTheSavedStreamer()
    {
        FakeClock clock;
        TempPreferences prefs;
        // The record is written before the bloc exists, through another store over the same
        // preferences.
        finish(DeviceConnectionStore(*prefs).save(
            {.ip = u"192.168.0.40"_s, .name = u"Old name"_s, .deviceId = u"AA11"_s}));
        ScriptedLookup lookup;
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));

        bloc.add(ConnectionFetchEvent{});
        // The lookup is still unanswered here, so the name on show is the saved one: a fetch does
        // not wait for the streamer.
        clock.settle();
        QCOMPARE(bloc.name(), u"Old name"_s);
        QCOMPARE(lookup.asked, QStringList{u"192.168.0.40"_s});
        // The answer has no device id, so the saved AA11 must survive the merge.
        lookup.answer(DeviceInfoRecord{.name = u"Living Room"_s, .orviaToken = u"tok-1"_s});
        drain(clock, prefs);

        QCOMPARE(bloc.name(), u"Living Room"_s);
        // After the restart the record has to come from what was really written.
        prefs.restart();
        const DeviceConnection saved = DeviceConnectionStore(*prefs).load();
        QCOMPARE(saved.name, std::optional(u"Living Room"_s));
        QCOMPARE(saved.orviaToken, std::optional(u"tok-1"_s));
        QCOMPARE(saved.deviceId, std::optional(u"AA11"_s));
    }

    void connectWithoutRefreshAnswersBeforeTheStreamerDoes()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));
        QSignalSpy changes(&bloc, &ConnectionBloc::stateChanged);

        ConnectionReply reply;
        // The blanks around the address are deliberate: the reply and the lookup must both get it
        // trimmed. With refreshDeviceInfo false the reply does not wait for the lookup, which is
        // started all the same.
        bloc.add(ConnectionConnectEvent{.completer = reply,
            .ip = u" 10.0.0.7 "_s,
            .name = u"Typed"_s,
            .refreshDeviceInfo = false});
        const ResultValue<DeviceConnection> answer = finish(reply.future());
        QVERIFY(!answer.error);
        QCOMPARE(answer.data->ip, std::optional(u"10.0.0.7"_s));
        // The reply is already in while the streamer's answer is still outstanding.
        QCOMPARE(lookup.pending.size(), size_t(1));
        QCOMPARE(lookup.asked, QStringList{u"10.0.0.7"_s});
        QCOMPARE(changes.count(), 1);

        lookup.answer(DeviceInfoRecord{.name = u"Kitchen"_s});
        drain(clock, prefs);
        // The first change came from the connect, the second from merging the late answer, which
        // is saved as well.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(bloc.name(), u"Kitchen"_s);
        QCOMPARE(DeviceConnectionStore(*prefs).load().name, std::optional(u"Kitchen"_s));
    }

    void connectWithAnIdenticalAnswerEmitsOnce()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        // The lookup returns exactly what the connect passes in, so merging changes nothing.
        lookup.immediate = DeviceInfoRecord{.deviceId = u"AA11"_s, .name = u"Den"_s};
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));
        QSignalSpy changes(&bloc, &ConnectionBloc::stateChanged);

        const auto answer = finish(
            bloc.blocToConnect({.ip = u"10.0.0.8"_s, .name = u"Den"_s, .deviceId = u"AA11"_s}));
        QVERIFY(!answer.error);
        QCOMPARE(answer.data, std::optional(loaded(bloc)));
        // One change covers connect and refresh together; an equal connection must not be
        // announced twice.
        QCOMPARE(changes.count(), 1);
    }

    void refreshMergesTheAnswer_data()
    {
        QTest::addColumn<DeviceInfoRecord>("answer");
        QTest::addColumn<DeviceConnection>("expected");

        // Must stay equal to the connect arguments in refreshMergesTheAnswer, since the expected
        // values are built from it.
        const DeviceConnection given{.ip = u"10.0.0.9"_s,
            .orviaToken = u"given-token"_s,
            .name = u"Given"_s,
            .type = u"TK500"_s,
            .version = u"1.0"_s,
            .deviceId = u"AA11"_s};
        // A default record has empty texts and unset optionals, and neither may wipe out a known
        // value.
        QTest::addRow("empty texts and no token keep what was given")
            << DeviceInfoRecord{} << given;
        // The record's apiVersion of 9 goes into its own field; the version text stays 1.0.
        QTest::addRow("present values replace, address and version stay")
            << DeviceInfoRecord{.apiVersion = 9,
                   .deviceId = u"BB22"_s,
                   .name = u"Hall"_s,
                   .orviaToken = u"new-token"_s,
                   .type = u"TK720"_s,
                   .useHttps = false}
            << given.copyWith({.orviaToken = u"new-token"_s,
                   .name = u"Hall"_s,
                   .type = u"TK720"_s,
                   .deviceId = u"BB22"_s,
                   .useHttps = false,
                   .apiVersion = 9});
        // The token is an optional, so a present but empty one replaces "given-token", while an
        // empty name would be ignored. Unset and empty must be kept apart here.
        QTest::addRow("an empty token is a token") << DeviceInfoRecord{.orviaToken = QString()}
                                                   << given.copyWith({.orviaToken = QString()});
    }

    void refreshMergesTheAnswer()
    {
        QFETCH(DeviceInfoRecord, answer);
        QFETCH(DeviceConnection, expected);
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        lookup.immediate = answer;
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));

        // blocToConnect replies after the refresh, so the reply already holds the merged values
        // and equals the state.
        const auto reply = finish(bloc.blocToConnect({.ip = u"10.0.0.9"_s,
            .orviaToken = u"given-token"_s,
            .name = u"Given"_s,
            .type = u"TK500"_s,
            .version = u"1.0"_s,
            .deviceId = u"AA11"_s}));
        QCOMPARE(reply.data, std::optional(expected));
        QCOMPARE(loaded(bloc), expected);
    }

    void localEngineKeepsTheConnectionUntilTheNextConnect()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        // The outer optional is set and the inner one is empty: each call is answered at once with
        // "no record". Assigning std::nullopt would clear the outer one instead and leave calls
        // waiting in pending.
        lookup.immediate = std::optional<DeviceInfoRecord>();
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));
        finish(bloc.blocToConnect({.ip = u"10.0.0.10"_s}));

        Completer<ResultValue<bool>> local;
        bloc.add(ConnectionUseLocalPhoneEvent{.completer = local});
        QCOMPARE(finish(local.future()).data, std::optional(true));
        // Switching to the phone changes the playback target alone; the streamer's address stays
        // known.
        QCOMPARE(bloc.playbackTarget(), PlaybackTarget::LocalPhone);
        QCOMPARE(bloc.ip(), u"10.0.0.10"_s);

        // A new connect turns the target back to the remote device without a separate event.
        finish(bloc.blocToConnect({.ip = u"10.0.0.11"_s}));
        QCOMPARE(bloc.playbackTarget(), PlaybackTarget::RemoteDevice);
    }

    void disconnectForgetsTheSavedStreamer()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        lookup.immediate = std::optional<DeviceInfoRecord>();
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));
        // This connect saves a record with a token, so the disconnect has something to clear.
        finish(bloc.blocToConnect({.ip = u"10.0.0.12"_s, .orviaToken = u"tok"_s}));

        const auto reply = finish(bloc.blocToDisconnect());
        QVERIFY(!reply.error);
        // The reply holds the empty connection, not the one just left.
        QCOMPARE(reply.data, std::optional(DeviceConnection{}));
        QVERIFY(!bloc.isConnected());
        prefs.restart();
        QCOMPARE(DeviceConnectionStore(*prefs).load(), DeviceConnection{});
    }

    void disconnectWhoseClearingFailsStillAnswers()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        lookup.immediate = std::optional<DeviceInfoRecord>();
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));
        finish(bloc.blocToConnect({.ip = u"10.0.0.13"_s}));
        // The file is broken after the connect, so that save succeeds and the clearing is the one
        // that fails.
        QVERIFY(breakSettingsFile(prefs));

        const auto reply = finish(bloc.blocToDisconnect());
        // The error and the data arrive together: the caller learns that clearing failed, yet the
        // bloc is disconnected all the same.
        QVERIFY(reply.error);
        QVERIFY(!reply.error->message.isEmpty());
        QCOMPARE(reply.data, std::optional(DeviceConnection{}));
        QVERIFY(!bloc.isConnected());
    }

    void connectWhoseSaveFailsKeepsTheState()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        lookup.immediate = std::optional<DeviceInfoRecord>();
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));
        finish(bloc.blocToConnect({.ip = u"10.0.0.14"_s}));
        QVERIFY(breakSettingsFile(prefs));
        // The spy is created after the first connect, so it counts the failing one alone.
        QSignalSpy changes(&bloc, &ConnectionBloc::stateChanged);

        const auto reply = finish(bloc.blocToConnect({.ip = u"10.0.0.15"_s}));
        QVERIFY(reply.error);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(bloc.ip(), u"10.0.0.14"_s);
    }

    // The device token of a streamer once read over verified https is never asked for over
    // plain http again, after a restart too, when its https handshake is later cut without a
    // certificate error; a connect told plain http (an older streamer's scheme flip) goes back
    // to https. A streamer never seen over https may answer over http (firmware without https).
    void deviceTokenOfAnHttpsStreamerIsNeverAskedOverHttp_data()
    {
        QTest::addColumn<bool>("seenOverHttps");
        QTest::addRow("seen over https before") << true;
        QTest::addRow("never seen over https") << false;
    }

    void deviceTokenOfAnHttpsStreamerIsNeverAskedOverHttp()
    {
        QFETCH(bool, seenOverHttps);
        TempPreferences prefs;
        // Both fake streamers use this one address, so to the bloc they are the same device.
        const QHostAddress address = nextLoopbackAddress();
        if (seenOverHttps) {
            // The block ends this streamer before the next one starts on the same address.
            FakeStreamer secure;
            QVERIFY2(secure.start(address), qPrintable(secure.errorString()));
            VerifiedHttpsDevices verified(*prefs);
            const auto record = finish(lookupFor(secure, verified)(address.toString()));
            QVERIFY(record);
            QCOMPARE(record->orviaToken, secure.state().deviceToken);
            QCOMPARE(record->useHttps, std::optional(true));
            // The list used below is built anew after this restart, so what it knows about https
            // must come from the saved settings.
            prefs.restart();
        }
        FakeStreamer stripped({.controlTls = false});
        QVERIFY2(stripped.start(address), qPrintable(stripped.errorString()));
        // TLS handshakes on the control port are cut rather than answered with a bad certificate,
        // while plain http is served there.
        stripped.server(streamer_port::Control).setDropTlsHandshakes(true);
        // A token of its own shows whether the connection took it from the plain http answer.
        stripped.state().deviceToken = u"token-read-in-clear"_s;
        VerifiedHttpsDevices verified(*prefs);
        ConnectionBloc bloc(lookupFor(stripped, verified), DeviceConnectionStore(*prefs));
        ConnectionReply reply;
        // The event asks for plain http and for a refresh before the reply, so the lookup has
        // ended once the reply is in.
        bloc.add(ConnectionConnectEvent{.completer = reply,
            .ip = address.toString(),
            .useHttps = false,
            .refreshDeviceInfo = true});
        const ResultValue<DeviceConnection> connected = finish(reply.future());
        // The connect succeeds in both rows, even where the lookup could not reach the device over
        // https.
        QVERIFY(!connected.error);

        // Handshakes are cut, so a request that reached this streamer came over plain http.
        const int plainAsked = int(stripped.requestsTo(u"/device_get_info"_s).size());
        const DeviceConnection &connection = loaded(bloc);
        if (seenOverHttps) {
            QCOMPARE(plainAsked, 0);
            // The event said false; the earlier https contact overrides it.
            QCOMPARE(connection.useHttps, std::optional(true));
            QVERIFY(connection.orviaToken != stripped.state().deviceToken);
        } else {
            QCOMPARE(plainAsked, 1);
            QCOMPARE(connection.useHttps, std::optional(false));
            QCOMPARE(connection.orviaToken, stripped.state().deviceToken);
        }
    }

    void lateRefreshOfAStreamerLeftBehindIsDropped_data()
    {
        QTest::addColumn<QString>("nextIp");
        QTest::addColumn<QString>("nextId");

        QTest::addRow("another address") << u"10.0.0.21"_s << u"AA11"_s;
        QTest::addRow("same address, another device") << u"10.0.0.20"_s << u"BB22"_s;
        // The health monitor reconnects the same streamer (over the other scheme, say): the
        // earlier connect's answer must not bring back what the newer one set.
        QTest::addRow("same streamer, connected anew") << u"10.0.0.20"_s << u"AA11"_s;
    }

    // The streamer's answer arrives while a newer connect is still saving its own streamer:
    // neither the state nor the saved record may end up with the older streamer's answer.
    void refreshAnsweredDuringANewerConnectIsDropped()
    {
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));

        ConnectionReply first;
        bloc.add(ConnectionConnectEvent{.completer = first,
            .ip = u"10.0.0.20"_s,
            .deviceId = u"AA11"_s,
            .refreshDeviceInfo = false});
        // The first connect is complete, but its lookup still waits at the front of the queue.
        finish(first.future());
        ConnectionReply second;
        bloc.add(ConnectionConnectEvent{.completer = second,
            .ip = u"10.0.0.20"_s,
            .name = u"Second"_s,
            .deviceId = u"AA11"_s,
            .useHttps = false,
            .refreshDeviceInfo = false});
        // The second connect has been added but not awaited, so this falls in the middle of it.
        // answer() serves the oldest call, which is the first connect's.
        lookup.answer(
            DeviceInfoRecord{.name = u"First"_s, .orviaToken = u"first-token"_s, .useHttps = true});
        finish(second.future());
        drain(clock, prefs);

        const DeviceConnection saved = DeviceConnectionStore(*prefs).load();
        QCOMPARE(bloc.name(), u"Second"_s);
        // The dropped answer said https, so a false here shows that it was not merged.
        QCOMPARE(loaded(bloc).useHttps, std::optional(false));
        QCOMPARE(saved.name, std::optional(u"Second"_s));
        QCOMPARE(saved.useHttps, std::optional(false));
        // The second connect gave no token, so one found here could have come from the first
        // answer alone.
        QCOMPARE(saved.orviaToken, std::nullopt);
    }

    void lateRefreshOfAStreamerLeftBehindIsDropped()
    {
        QFETCH(QString, nextIp);
        QFETCH(QString, nextId);
        FakeClock clock;
        TempPreferences prefs;
        ScriptedLookup lookup;
        ConnectionBloc bloc(lookup.function(), DeviceConnectionStore(*prefs));

        ConnectionReply first;
        bloc.add(ConnectionConnectEvent{.completer = first,
            .ip = u"10.0.0.20"_s,
            .deviceId = u"AA11"_s,
            .refreshDeviceInfo = false});
        finish(first.future());
        ConnectionReply second;
        bloc.add(ConnectionConnectEvent{.completer = second,
            .ip = nextIp,
            .name = u"Second"_s,
            .deviceId = nextId,
            .refreshDeviceInfo = false});
        // Here the second connect is complete before the old answer arrives, unlike in
        // refreshAnsweredDuringANewerConnectIsDropped.
        finish(second.future());
        // A copy, so that it still shows the state from before the late answer.
        const DeviceConnection current = loaded(bloc);

        // The first streamer's answer arrives last.
        lookup.answer(DeviceInfoRecord{
            .deviceId = u"AA11"_s, .name = u"First"_s, .orviaToken = u"first-token"_s});
        // Gives a wrongly accepted answer time to reach both state and file before they are
        // compared.
        drain(clock, prefs);
        QCOMPARE(loaded(bloc), current);
        QCOMPARE(DeviceConnectionStore(*prefs).load(), current);

        // The second one's own answer still applies.
        lookup.answer(DeviceInfoRecord{.name = u"Second, named"_s});
        // The first call has been taken off the queue, so this answer went to the second connect's
        // lookup. Dropping the old answer must not stop the current one from being merged.
        drain(clock, prefs);
        QCOMPARE(bloc.name(), u"Second, named"_s);
    }
};

} // namespace orvia::test

using orvia::test::ConnectionBlocTest;
ORVIA_TEST(ConnectionBlocTest)
#include "connection_bloc_test.moc"
