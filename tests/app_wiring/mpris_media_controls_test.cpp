#include "fake_clock.h"
#include "fakes/fake_streamer.h"
#include "now_playing/player_bloc_rig.h"
#include "now_playing/volume_keys_fakes.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app/volume_media_wiring.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/media/mpris_media_controls.h"
#include "orvia_one/app_state/media/orvia_media_controller.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"
#include "required_tool.h"
#include "startup/startup_rig.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "ui_kit/toast_bloc.h"

#include <QCoroProcess>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace mpris_detail {

const QString BusName = u"orvia-media-controls-test"_s;
const QString ClientBusName = u"orvia-media-controls-client"_s;
const QString ApplicationInterface = u"org.mpris.MediaPlayer2"_s;

// A session bus of the test's own: dbus-run-session runs a shell that prints the bus address
// and then waits for its input to close; closing it ends the shell and with it the bus.
class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        const QString runner = QStandardPaths::findExecutable(u"dbus-run-session"_s);
        m_playerctl = QStandardPaths::findExecutable(u"playerctl"_s);
        if (runner.isEmpty() || m_playerctl.isEmpty()) {
            m_missing = runner.isEmpty() ? u"dbus-run-session"_s : u"playerctl"_s;
            return;
        }
        m_session.setProcessChannelMode(QProcess::SeparateChannels);
        m_session.start(runner,
            {u"--"_s, u"sh"_s, u"-c"_s,
                u"printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat"_s});
        if (!m_session.waitForStarted(scaledMs(10'000)))
            return;
        while (!m_session.canReadLine() && m_session.waitForReadyRead(scaledMs(10'000))) { }
        m_address = QString::fromUtf8(m_session.readLine()).trimmed();
        if (!m_address.isEmpty())
            m_bus = std::make_unique<QDBusConnection>(
                QDBusConnection::connectToBus(m_address, BusName));
    }

    ~PrivateSessionBus()
    {
        m_bus.reset();
        QDBusConnection::disconnectFromBus(ClientBusName);
        QDBusConnection::disconnectFromBus(BusName);
        if (m_session.state() != QProcess::NotRunning) {
            m_session.closeWriteChannel();
            if (!m_session.waitForFinished(10'000))
                m_session.kill();
            m_session.waitForFinished(10'000);
        }
    }

    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Empty when both tools are there.
    [[nodiscard]] const QString &missing() const { return m_missing; }
    [[nodiscard]] bool isConnected() const { return m_bus && m_bus->isConnected(); }
    [[nodiscard]] QDBusConnection connection() const { return *m_bus; }
    [[nodiscard]] const QString &address() const { return m_address; }

    // Runs playerctl against the app's player on this bus (the event loop keeps running, so the
    // app answers it) and gives its output, trimmed.
    [[nodiscard]] QString playerctl(const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_address);
        process.setProcessEnvironment(environment);
        process.start(m_playerctl, QStringList{u"--player=orviaone"_s} + arguments);
        QCoro::waitFor(qCoro(process).waitForFinished(scaledBudget(20s)));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // Calls `method` of `interface` on the app's player object from a connection of its own,
    // as another program on the bus does; the event loop keeps running, so the app answers.
    [[nodiscard]] QDBusMessage callPlayer(
        const QString &interface, const QString &method, const QVariantList &arguments = {}) const
    {
        QDBusConnection client = QDBusConnection::connectToBus(m_address, ClientBusName);
        QDBusMessage call
            = QDBusMessage::createMethodCall(QString::fromLatin1(MprisMediaControls::ServiceName),
                QString::fromLatin1(MprisMediaControls::ObjectPath), interface, method);
        call.setArguments(arguments);
        return client.call(call, QDBus::BlockWithGui, 20'000);
    }

    // A property of the player's application interface as another program reads it; invalid
    // when the read fails.
    [[nodiscard]] QVariant applicationProperty(const QString &name) const
    {
        const QDBusMessage reply = callPlayer(
            u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {ApplicationInterface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }

private:
    QProcess m_session;
    QString m_playerctl;
    QString m_address;
    QString m_missing;
    std::unique_ptr<QDBusConnection> m_bus;
};

// The player's Seeked signals as another program on the bus hears them.
class SeekListener : public QObject
{
    Q_OBJECT

public:
    explicit SeekListener(const PrivateSessionBus &bus)
        : m_client(QDBusConnection::connectToBus(bus.address(), ClientBusName))
        , m_player(bus.connection())
    {
        m_connected
            = m_client.connect(QString(), QString::fromLatin1(MprisMediaControls::ObjectPath),
                u"org.mpris.MediaPlayer2.Player"_s, u"Seeked"_s, this, SLOT(hear(qlonglong)));
    }

    [[nodiscard]] bool isListening() const { return m_connected; }
    // Waits for what is on its way and gives what was heard since the last take, in µs. A
    // round trip from the player's connection first: its signals sent before it have reached
    // the bus then (a connection keeps the order of what it sends); then one from this
    // connection, which the bus answers after what it forwarded to it before.
    // Each round trip is awaited with the test's own bounded wait: a blocking call leaves its
    // time-out to the bus library, and a blocking call that runs an event loop was once seen to
    // wait on past it, for the test's whole budget, on a loaded machine.
    [[nodiscard]] QList<qlonglong> take()
    {
        const QDBusMessage ping = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s,
            u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus.Peer"_s, u"Ping"_s);
        for (const QDBusConnection &connection : {m_player, m_client}) {
            const QDBusPendingCall answer = connection.asyncCall(ping, scaledMs(10'000));
            QTest::qWaitFor([&answer] { return answer.isFinished(); }, scaledMs(10'000));
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return std::exchange(m_heard, {});
    }

private Q_SLOTS:
    void hear(qlonglong position) { m_heard.append(position); }

private:
    QDBusConnection m_client;
    QDBusConnection m_player;
    bool m_connected = false;
    QList<qlonglong> m_heard;
};

class WiredConnectivity : public ConnectivitySource
{
public:
    [[nodiscard]] ConnectivityResults current() const override
    {
        return {ConnectivityResult::Ethernet};
    }
};

// The app as it runs with a streamer saved and the intro seen: the start-up over a root of the
// rig's own (the fake streamer's CA trusted, the links `links`), and the app object made when the
// start-up starts the UI, with its main window and its media controls on `bus`. The fake plays a
// track.
struct RunningApp
{
    RunningApp(const PrivateSessionBus &bus, ConnectivityResults links)
    {
        if (!streamer.start()) {
            failure = u"fake streamer: "_s + streamer.errorString();
            return;
        }
        FakeStreamerState &fake = streamer.state();
        fake.titleName = u"Blue in Green"_s;
        fake.artistName = u"Miles Davis"_s;
        fake.albumName = u"Kind of Blue"_s;
        fake.isPlaying = true;
        fake.curPositionMs = 61'000;
        fake.durationMs = 337'000;
        rig.connectivity.now = std::move(links);
        window.resize(900, 800);
        window.show();

        AppStartUp::Steps steps = rig.connectedSteps(streamer);
        rig.onStartUi
            = [this, connection = bus.connection()](std::shared_ptr<AppDependencies> dependencies) {
                  OrviaOneLiteApp::Inputs inputs = rig.appInputs(dependencies.get());
                  inputs.window = &window;
                  inputs.mediaControlsBus = connection;
                  app = std::make_unique<OrviaOneLiteApp>(inputs);
              };
        AppStartUp &startUp = rig.run(std::move(steps));
        if (startUp.hasFailed() || !app)
            failure = u"start-up: "_s + startUp.errorText();
    }

    ~RunningApp() { app.reset(); }

    RunningApp(const RunningApp &) = delete;
    RunningApp &operator=(const RunningApp &) = delete;

    [[nodiscard]] const PlayerBlocState &player() const
    {
        return rig.startUp->dependencies()->playerBloc().state();
    }

    // Connects the streamer of `saved` again, as choosing it in the device search does.
    [[nodiscard]] bool connectAgain(const DeviceConnection &saved)
    {
        ConnectionBloc &connection = rig.startUp->dependencies()->connectionBloc();
        const ConnectionConnectFields fields{.ip = *saved.ip,
            .orviaToken = saved.orviaToken,
            .deviceId = saved.deviceId,
            .useHttps = saved.useHttps,
            .apiVersion = saved.apiVersion};
        return !QCoro::waitFor(connection.blocToConnect(fields)).error;
    }

    // Runs events and moves the fake clock along with real time, for the real sockets, until
    // `condition` holds or 30 s of real time have passed.
    [[nodiscard]] bool pump(const std::function<bool()> &condition)
    {
        return rig.clock.followRealTime(condition, 30s);
    }

    FakeStreamer streamer;
    StartupRig rig;
    QQuickWindow window;
    QString failure;
    std::unique_ptr<OrviaOneLiteApp> app;
};

} // namespace mpris_detail

using namespace mpris_detail;

// The app's MPRIS player on a private session bus, driven by playerctl, over the real player
// state holder and a fake streamer.
class MprisMediaControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The links the system names and the ones it does not (a bridge, bond, VLAN, VPN or veth
    // link, a service that reports no medium, a phone link: all Other) against whether a
    // streamer is connected.
    void showsOnAnyLinkThatReachesTheStreamer_data()
    {
        QTest::addColumn<ConnectivityResults>("links");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("shown");

        using enum ConnectivityResult;
        QTest::addRow("Wi-Fi, a streamer") << ConnectivityResults{Wifi} << true << true;
        QTest::addRow("Wi-Fi, none yet") << ConnectivityResults{Wifi} << false << true;
        QTest::addRow("Ethernet, a streamer") << ConnectivityResults{Ethernet} << true << true;
        QTest::addRow("Ethernet, none yet") << ConnectivityResults{Ethernet} << false << true;
        QTest::addRow("unnamed link, a streamer") << ConnectivityResults{Other} << true << true;
        QTest::addRow("unnamed link, none") << ConnectivityResults{Other} << false << false;
        QTest::addRow("unnamed link beside a cable")
            << ConnectivityResults{Other, Ethernet} << false << true;
        // A LAN without a gateway: the system reports no network, the streamer answers.
        QTest::addRow("reported offline, a streamer connected")
            << ConnectivityResults{None} << true << true;
        QTest::addRow("offline, none") << ConnectivityResults{None} << false << false;
        QTest::addRow("nothing reported, a streamer") << ConnectivityResults{} << true << true;
        QTest::addRow("nothing reported, none") << ConnectivityResults{} << false << false;
    }

    void showsOnAnyLinkThatReachesTheStreamer()
    {
        QFETCH(ConnectivityResults, links);
        QFETCH(bool, connected);
        QFETCH(bool, shown);
        QCOMPARE(mediaControlsReachStreamer(links, connected), shown);
    }

    // The whole app as the root builds it, on a link the system does not name: the desktop's
    // client reads the streamer's track while it is connected, its play-pause reaches the
    // streamer, and its Raise brings the main window back as it was.
    void theRunningAppShowsTheStreamerAndComesForward()
    {
        PrivateSessionBus bus;
        if (!bus.missing().isEmpty())
            ORVIA_REQUIRE_TOOL(bus.missing() + u" is not installed"_s);
        QVERIFY2(bus.isConnected(), "the private session bus did not start");
        RunningApp app(bus, {ConnectivityResult::Other});
        QVERIFY2(app.failure.isEmpty(), qPrintable(app.failure));

        QVERIFY2(app.pump([&] { return app.player().playback.title == u"Blue in Green"_s; }),
            "the player did not read the streamer");
        QCOMPARE(bus.playerctl({u"metadata"_s, u"--format"_s,
                     u"{{title}}|{{artist}}|{{album}}|{{mpris:length}}"_s}),
            u"Blue in Green|Miles Davis|Kind of Blue|337000000"_s);
        QCOMPARE(bus.playerctl({u"status"_s}), u"Playing"_s);

        QCOMPARE(bus.playerctl({u"play-pause"_s}), QString());
        QVERIFY2(app.pump([&] { return !app.streamer.state().isPlaying; }),
            "the streamer got no play-pause");
        const QList<FakeStreamerRequest> commands
            = app.streamer.requestsTo(u"/current_play_state"_s);
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands.constFirst().json().value_or(Json()).value("currentPlayState", 0), 17);
        QVERIFY(app.pump([&] { return !app.player().playback.isPlaying; }));
        QCOMPARE(bus.playerctl({u"status"_s}), u"Paused"_s);

        // Over such a link the controls follow the connection: nothing plays once the streamer
        // is left, its track is back once it is connected again.
        ConnectionBloc &connection = app.rig.startUp->dependencies()->connectionBloc();
        const DeviceConnection saved = connection.connection();
        QVERIFY(!QCoro::waitFor(connection.blocToDisconnect()).error);
        app.rig.clock.settle();
        QCOMPARE(bus.playerctl({u"status"_s}), u"Stopped"_s);
        QVERIFY(app.connectAgain(saved));
        QVERIFY(app.pump([&] { return bus.playerctl({u"status"_s}) == u"Paused"_s; }));
        QCOMPARE(bus.playerctl({u"metadata"_s, u"--format"_s, u"{{title}}"_s}), u"Blue in Green"_s);

        QCOMPARE(bus.applicationProperty(u"CanRaise"_s), QVariant(true));
        // The offscreen windows say they cannot be raised, which shows the raise was asked for.
        if (QGuiApplication::platformName() == u"offscreen"_s) {
            for (int raise = 0; raise < 2; ++raise)
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        }
        // Minimised from maximised, as the window system reports it.
        app.window.showMaximized();
        app.window.setWindowStates(Qt::WindowMaximized | Qt::WindowMinimized);
        QCOMPARE(
            bus.callPlayer(ApplicationInterface, u"Raise"_s).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(app.window.windowStates(), Qt::WindowStates(Qt::WindowMaximized));
        app.window.hide();
        QCOMPARE(
            bus.callPlayer(ApplicationInterface, u"Raise"_s).type(), QDBusMessage::ReplyMessage);
        QVERIFY(app.window.isVisible());
        QCOMPARE(app.window.windowStates(), Qt::WindowStates(Qt::WindowMaximized));
        QVERIFY(waitUntil([&] { return QGuiApplication::focusWindow() == &app.window; }));
    }

    // A home network without a gateway: the system's service reports the network disconnected,
    // yet the streamer answers over the local link. The controls show its track and steer it,
    // go with the streamer and come back with it, whatever the system reports meanwhile.
    void aLanWithoutAGatewayShowsTheConnectedStreamer()
    {
        PrivateSessionBus bus;
        if (!bus.missing().isEmpty())
            ORVIA_REQUIRE_TOOL(bus.missing() + u" is not installed"_s);
        QVERIFY2(bus.isConnected(), "the private session bus did not start");
        const ConnectivityResults disconnected
            = SystemConnectivity::resultsOf(QNetworkInformation::Reachability::Disconnected,
                QNetworkInformation::TransportMedium::Ethernet);
        QCOMPARE(disconnected, ConnectivityResults{ConnectivityResult::None});
        RunningApp app(bus, disconnected);
        QVERIFY2(app.failure.isEmpty(), qPrintable(app.failure));

        QVERIFY2(app.pump([&] { return app.player().playback.title == u"Blue in Green"_s; }),
            "the player did not read the streamer");
        QVERIFY(app.pump([&] { return bus.playerctl({u"status"_s}) == u"Playing"_s; }));
        QCOMPARE(bus.playerctl({u"metadata"_s, u"--format"_s, u"{{title}}|{{artist}}"_s}),
            u"Blue in Green|Miles Davis"_s);
        QCOMPARE(bus.playerctl({u"play-pause"_s}), QString());
        QVERIFY2(app.pump([&] { return !app.streamer.state().isPlaying; }),
            "the streamer got no play-pause");
        QVERIFY(app.pump([&] { return bus.playerctl({u"status"_s}) == u"Paused"_s; }));

        // The streamer left: nothing plays, also when the system then reports a link.
        ConnectionBloc &connection = app.rig.startUp->dependencies()->connectionBloc();
        const DeviceConnection saved = connection.connection();
        QVERIFY(!QCoro::waitFor(connection.blocToDisconnect()).error);
        app.rig.clock.settle();
        QCOMPARE(bus.playerctl({u"status"_s}), u"Stopped"_s);
        app.rig.connectivity.report({ConnectivityResult::Other});
        app.rig.connectivity.report(disconnected);
        QCOMPARE(bus.playerctl({u"status"_s}), u"Stopped"_s);
        // Connected again while the system still reports no network: the track is back.
        QVERIFY(app.connectAgain(saved));
        QVERIFY(app.pump([&] { return bus.playerctl({u"status"_s}) == u"Paused"_s; }));
        QCOMPARE(bus.playerctl({u"metadata"_s, u"--format"_s, u"{{title}}"_s}), u"Blue in Green"_s);
    }

    // Each step: the state shown `afterMs` after the one before it, and the Seeked heard for it
    // (-1: none).
    void seekedTellsEveryJump_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<int>("positionMs");
        QTest::addColumn<QString>("track");
        QTest::addColumn<qlonglong>("heard");

        QTest::addRow("playing runs on by the clock")
            << true << 5'000 << 15'000 << u"a"_s << qlonglong(-1);
        QTest::addRow("a poll's wander") << true << 1'000 << 12'500 << u"a"_s << qlonglong(-1);
        QTest::addRow("a seek forward")
            << true << 1'000 << 95'000 << u"a"_s << qlonglong(95'000'000);
        QTest::addRow("a seek back") << true << 1'000 << 2'000 << u"a"_s << qlonglong(2'000'000);
        QTest::addRow("paused stands") << false << 5'000 << 10'000 << u"a"_s << qlonglong(-1);
        QTest::addRow("paused, moved on the streamer")
            << false << 5'000 << 40'000 << u"a"_s << qlonglong(40'000'000);
        QTest::addRow("another track") << true << 1'000 << 0 << u"b"_s << qlonglong(0);
        QTest::addRow("another track, position run on")
            << true << 1'000 << 11'000 << u"b"_s << qlonglong(11'000'000);
    }

    void seekedTellsEveryJump()
    {
        QFETCH(bool, playing);
        QFETCH(int, afterMs);
        QFETCH(int, positionMs);
        QFETCH(QString, track);
        QFETCH(qlonglong, heard);
        PrivateSessionBus bus;
        if (!bus.missing().isEmpty())
            ORVIA_REQUIRE_TOOL(bus.missing() + u" is not installed"_s);
        QVERIFY(bus.isConnected());
        SeekListener listener(bus);
        QVERIFY(listener.isListening());

        FakeClock clock;
        OrviaMediaController media({});
        MprisMediaControls controls(media, clock);
        QVERIFY(controls.registerOn(bus.connection()));
        media.setPublisher(&controls);
        PlaybackState state;
        state.title = u"Song a"_s;
        state.trackId = u"a"_s;
        state.playType = u"MUSIC"_s;
        state.isPlaying = playing;
        state.positionMs = 10'000;
        state.durationSec = 300;
        QCoro::waitFor(media.render(state));
        QCOMPARE(listener.take(), QList<qlonglong>());

        clock.advance(afterMs);
        state.trackId = track;
        state.title = u"Song "_s + track;
        state.positionMs = positionMs;
        QCoro::waitFor(media.render(state));
        QCOMPARE(listener.take(), heard < 0 ? QList<qlonglong>() : QList<qlonglong>{heard});
        // The same state again, forced, is no jump.
        QCoro::waitFor(media.render(state, true));
        QCOMPARE(listener.take(), QList<qlonglong>());
    }

    // The application interface: Raise goes to the callback the root handed in; without one the
    // player says it cannot raise. It names the app's installed desktop file either way.
    void raiseGoesToTheHandedInCallback_data()
    {
        QTest::addColumn<bool>("withCallback");
        QTest::addRow("a window to raise") << true;
        QTest::addRow("none") << false;
    }

    void raiseGoesToTheHandedInCallback()
    {
        QFETCH(bool, withCallback);
        PrivateSessionBus bus;
        if (!bus.missing().isEmpty())
            ORVIA_REQUIRE_TOOL(bus.missing() + u" is not installed"_s);
        QVERIFY(bus.isConnected());

        OrviaMediaController media({});
        int raised = 0;
        FakeClock clock;
        MprisMediaControls controls(
            media, clock, withCallback ? std::function<void()>([&raised] { ++raised; }) : nullptr);
        QVERIFY(controls.registerOn(bus.connection()));
        QCOMPARE(bus.applicationProperty(u"CanRaise"_s), QVariant(withCallback));
        QCOMPARE(bus.applicationProperty(u"DesktopEntry"_s), QVariant(u"com.tessel.OrviaOne"_s));
        QCOMPARE(
            bus.callPlayer(ApplicationInterface, u"Raise"_s).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(raised, withCallback ? 1 : 0);
    }

    void showsWhatTheStreamerPlaysAndSteersIt()
    {
        PrivateSessionBus bus;
        if (!bus.missing().isEmpty())
            ORVIA_REQUIRE_TOOL(bus.missing()
                + u" is not installed: the media controls are not "
                  "tested against a real MPRIS client"_s);
        QVERIFY2(bus.isConnected(), "the private session bus did not start");

        PlayerBlocRig rig;
        rig.answer.playing = true;
        rig.answer.positionMs = 10'000;
        rig.answer.durationMs = 180'000;
        WiredConnectivity connectivity;
        FakeVolumeKeySources noStreamer;
        noStreamer.loaded = false;
        noStreamer.health = DeviceHealthStatus::Unknown;
        VolumeHardwareController volume(
            {.clock = rig.clock, .watch = noStreamer, .streamer = noStreamer});
        std::unique_ptr<OrviaMediaController> media
            = makeOrviaMediaController(MediaControllerSources{.player = rig.bloc,
                .volume = volume,
                .preferences = rig.streamer.preferences.prefs(),
                .connectivity = connectivity});
        MprisMediaControls controls(*media, rig.clock);
        QVERIFY(controls.registerOn(bus.connection()));
        media->setPublisher(&controls);
        SeekListener listener(bus);
        QVERIFY(listener.isListening());
        QVERIFY(rig.start());

        QCOMPARE(bus.playerctl({u"metadata"_s, u"--format"_s,
                     u"{{title}}|{{artist}}|{{album}}|{{mpris:length}}"_s}),
            u"Song A|Artist|Album|180000000"_s);
        QCOMPARE(bus.playerctl({u"status"_s}), u"Playing"_s);
        // The client moves a playing position on by its own clock between its reads.
        const double position = bus.playerctl({u"position"_s}).toDouble();
        QVERIFY2(position >= 10.0 && position < 11.0, qPrintable(QString::number(position)));

        // Play-pause while it plays pauses: the streamer gets its toggle.
        QCOMPARE(bus.playerctl({u"play-pause"_s}), QString());
        QVERIFY(waitUntil([&] { return !rig.commands().isEmpty(); }));
        QCOMPARE(
            rig.commands().first(), u"{\"currentPlayState\":17,\"orviaToken\":\"dev-token\"}"_s);
        QVERIFY(rig.settled());

        // "play" while it plays sends nothing more; next and previous go out.
        rig.answer.playing = true;
        QVERIFY(rig.advance(5'000));
        const qsizetype before = rig.commands().size();
        QCOMPARE(bus.playerctl({u"play"_s}), QString());
        QCOMPARE(bus.playerctl({u"next"_s}), QString());
        QVERIFY(waitUntil([&] { return rig.commands().size() > before; }));
        QVERIFY(rig.settled());
        QCOMPARE(rig.commands().mid(before),
            QStringList{u"{\"currentPlayState\":18,\"orviaToken\":\"dev-token\"}"_s});

        // An absolute position goes out as a seek in whole seconds.
        QCOMPARE(bus.playerctl({u"position"_s, u"61.5"_s}), QString());
        QVERIFY(waitUntil([&] {
            return !rig.commands().isEmpty()
                && rig.commands().last().contains(u"\"currentPlaySeekto\":62000"_s);
        }));
        QVERIFY(rig.settled());
        // The streamer is there at the next poll, and the desktop is told the jump.
        rig.answer.positionMs = 62'000;
        QVERIFY(rig.advance(1'000));
        QList<qlonglong> heard;
        QVERIFY2(waitUntil([&] {
            heard += listener.take();
            return std::any_of(heard.cbegin(), heard.cend(),
                [](qlonglong us) { return us >= 62'000'000 && us < 63'000'000; });
        }),
            qPrintable(QString::number(heard.size()) + u" heard"_s));
    }

    // A media key's pause that the streamer refuses is told by the toast every other entry
    // point's refusal shows.
    void aRefusedMediaKeyShowsTheStreamersReason()
    {
        PlayerBlocRig rig;
        rig.answer.playing = true;
        WiredConnectivity connectivity;
        FakeVolumeKeySources noStreamer;
        noStreamer.loaded = false;
        noStreamer.health = DeviceHealthStatus::Unknown;
        VolumeHardwareController volume(
            {.clock = rig.clock, .watch = noStreamer, .streamer = noStreamer});
        std::unique_ptr<OrviaMediaController> media
            = makeOrviaMediaController(MediaControllerSources{.player = rig.bloc,
                .volume = volume,
                .preferences = rig.streamer.preferences.prefs(),
                .connectivity = connectivity});
        ToastBloc toasts(rig.clock);
        showPlayerRefusals(rig.bloc, toasts);
        QVERIFY(rig.start());
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            TestHttpServer::json(500, Json{{"message", "device_busy"}}));

        media->handleNativeCall(u"action"_s, QVariantMap{{u"action"_s, u"pause"_s}});
        QVERIFY(waitUntil([&] {
            rig.clock.settle();
            return !toasts.message().isEmpty();
        }));
        QCOMPARE(toasts.message(), u"device_busy"_s);
        QCOMPARE(rig.commands().size(), 1);
        QVERIFY(rig.settled());
    }

    // Switched off by the user the player shows nothing playing; on again it shows the track.
    void userSwitchClearsAndRestores()
    {
        PrivateSessionBus bus;
        if (!bus.missing().isEmpty())
            ORVIA_REQUIRE_TOOL(bus.missing() + u" is not installed"_s);
        QVERIFY(bus.isConnected());

        OrviaMediaController media({});
        FakeClock clock;
        MprisMediaControls controls(media, clock);
        QVERIFY(controls.registerOn(bus.connection()));
        media.setPublisher(&controls);
        PlaybackState state;
        state.title = u"Nocturne <b>1</b>"_s;
        state.artist = u"Someone"_s;
        state.playType = u"MUSIC"_s;
        state.isPlaying = false;
        state.artUrl = u"file:///etc/passwd"_s;
        QCoro::waitFor(media.render(state));
        QCOMPARE(bus.playerctl({u"metadata"_s, u"--format"_s, u"{{title}}|{{mpris:artUrl}}"_s}),
            u"Nocturne <b>1</b>|"_s);
        QCOMPARE(bus.playerctl({u"status"_s}), u"Paused"_s);

        media.setUserEnabled(false);
        QCOMPARE(bus.playerctl({u"status"_s}), u"Stopped"_s);
        media.setUserEnabled(true);
        QCOMPARE(bus.playerctl({u"status"_s}), u"Paused"_s);
    }

    // Without a session bus, or with the name taken, the app goes on without media controls.
    void aMissingBusOrATakenNameLeavesTheControlsOff()
    {
        OrviaMediaController media({});
        FakeClock clock;
        MprisMediaControls none(media, clock);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no session bus"_s));
        QVERIFY(!none.registerOn(QDBusConnection(u"orvia-no-such-bus"_s)));
        QVERIFY(!none.isRegistered());

        PrivateSessionBus bus;
        if (!bus.missing().isEmpty())
            ORVIA_REQUIRE_TOOL(bus.missing() + u" is not installed"_s);
        QVERIFY(bus.isConnected());
        MprisMediaControls first(media, clock);
        QVERIFY(first.registerOn(bus.connection()));
        {
            QDBusConnection second
                = QDBusConnection::connectToBus(bus.address(), u"orvia-second"_s);
            OrviaMediaController other({});
            MprisMediaControls taken(other, clock);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"player name is taken"_s));
            QVERIFY(!taken.registerOn(second));
        }
        QDBusConnection::disconnectFromBus(u"orvia-second"_s);
        QCOMPARE(bus.playerctl({u"status"_s}), u"Stopped"_s);
    }
};

ORVIA_TEST(MprisMediaControlsTest)

} // namespace orvia::test

#include "mpris_media_controls_test.moc"
