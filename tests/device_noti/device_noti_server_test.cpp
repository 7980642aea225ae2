/*
 * Drives DeviceNotiServer over real loopback sockets and checks what it answers, what it publishes
 * and whom it lets in. A NotiRig joins the server to a fake clock, a sender address that a test
 * can change midway and a spy on the published messages. The socket tests first call listenOn,
 * then push raw HTTP bytes from a chosen address and compare the reply with the spy's count. The
 * last three groups open no sockets: they check how message entries, addresses and port values are
 * read.
 */
#include "data/noti/device_noti_server.h"
#include "fake_clock.h"
#include "fakes/fake_streamer.h"
#include "loopback.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using streamer_test_support::run;
using streamer_test_support::sq;

namespace {
namespace ORVIA_UNIT {

const QHostAddress Listen(QHostAddress::LocalHost);
// Below the kernel's ephemeral range (32768 and up), so another test's outgoing connection
// never holds one of them.
constexpr quint16 PortA = 29001;
constexpr quint16 PortB = 29284;

// Content-Length is computed from the body, so an oversized or malformed body still arrives as a
// well-framed request and is judged by its content or size.
QByteArray post(const QByteArray &body, const QByteArray &path = "/device_state_noti")
{
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The server on loopback, believing the sender `streamer`, with what it published.
struct NotiRig
{
    // The server gets only a bind address, so its limits and timeouts stay at the defaults, which
    // tests read back from a fresh Options.
    explicit NotiRig(QHostAddress streamerAddress = nextLoopbackAddress())
        : streamer(std::move(streamerAddress))
        , server(clock, DeviceNotiServer::Options{.bindAddress = Listen})
        , published(&server, &DeviceNotiServer::messageReceived)
    {
        // The sender is handed over as a callback on the rig's own field, so a test can change
        // `trusted` while the server is listening and the next connection is judged by the new
        // value.
        server.setTrustedSender([this] { return trusted; });
        trusted = streamer.toString();
    }

    // Goes to PortA whatever else is bound, so the test must have called listenOn with PortA
    // first. A status of 0 in the answer means that no reply came.
    FakeStreamer::PushAnswer send(const QByteArray &request, const QHostAddress &from)
    {
        return FakeStreamer::pushRaw(from, Listen, PortA, request);
    }
    FakeStreamer::PushAnswer send(const QByteArray &request) { return send(request, streamer); }

    // With nothing published this gives a default message, so a comparison fails in the ordinary
    // way instead of reading past the end of the spy's list.
    [[nodiscard]] DeviceNotiMessage last() const
    {
        return published.isEmpty() ? DeviceNotiMessage{}
                                   : published.last().at(0).value<DeviceNotiMessage>();
    }

    // Declaration order matters here: members are built from top to bottom and destroyed in
    // reverse. The server is built with `clock`, and the spy attaches to `server`, so each must
    // come after what it uses.
    QHostAddress streamer;
    std::optional<QString> trusted;
    FakeClock clock;
    DeviceNotiServer server;
    QSignalSpy published;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class DeviceNotiServerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void turnsEachNotificationIntoItsMessage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isPublished");
        QTest::addColumn<QString>("messageType");
        QTest::addColumn<QString>("payload");

        // The expected payload keeps messageType ahead of dataObj, as sent; a payload that sorted
        // its keys would fail this row.
        QTest::addRow("play state with its data")
            << sq("{'messageType':'play_state_change','dataObj':{'isPlaying':true}}") << true
            << u"play_state_change"_s
            << u"{\"messageType\":\"play_state_change\",\"dataObj\":{\"isPlaying\":true}}"_s;
        QTest::addRow("volume") << sq("{'messageType':'volume_change','volume':' 42 '}") << true
                                << u"volume_change"_s
                                << u"{\"messageType\":\"volume_change\",\"volume\":\" 42 \"}"_s;
        QTest::addRow("mute") << sq("{'messageType':'mute_state_change_noti','position':1}") << true
                              << u"mute_state_change_noti"_s
                              << u"{\"messageType\":\"mute_state_change_noti\",\"position\":1}"_s;
        // The type becomes the text "7" while the payload keeps the number 7.
        QTest::addRow("number as type")
            << sq("{'messageType':7}") << true << u"7"_s << u"{\"messageType\":7}"_s;
        // A body that is not an object still counts as a notification: it is published with an
        // empty type and an empty object. The empty body in the next row ends the same way.
        QTest::addRow("list body") << sq("[1,2]") << true << QString() << u"{}"_s;
        QTest::addRow("empty body") << QByteArray() << true << QString() << u"{}"_s;
        // The self-test is matched exactly. With a leading blank it is an ordinary message, and
        // the blank survives in the published type.
        QTest::addRow("self-test with a blank")
            << sq("{'messageType':' selftest'}") << true << u" selftest"_s
            << u"{\"messageType\":\" selftest\"}"_s;
        // Answered with 200 and "ok" like the others, but not published, so the server's check on
        // itself does not reach the listeners.
        QTest::addRow("own self-test")
            << sq("{'messageType':'selftest'}") << false << QString() << QString();
    }
    void turnsEachNotificationIntoItsMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, isPublished);
        QFETCH(QString, messageType);
        QFETCH(QString, payload);
        NotiRig rig;
        QVERIFY(rig.server.listenOn({PortA}).boundPorts.contains(PortA));

        // The query is there to be dropped: "/device_state_noti?x=1" must be published with the
        // path "/device_state_noti".
        const FakeStreamer::PushAnswer answer = rig.send(post(body, "/device_state_noti?x=1"));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, "ok"_ba);
        QCOMPARE(rig.published.size(), isPublished ? 1 : 0);
        if (!isPublished)
            return;
        const DeviceNotiMessage message = rig.last();
        QCOMPARE(message.path, u"/device_state_noti"_s);
        QCOMPARE(message.remoteIp, rig.streamer.toString());
        QCOMPARE(message.messageType, messageType);
        QCOMPARE(toJsonText(message.payload), payload);
    }

    void answersWithoutPublishing_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A GET gets the same answer as a good notification but publishes nothing, whereas a POST
        // with an empty body does publish.
        QTest::addRow("a GET") << "GET /device_state_noti HTTP/1.1\r\nHost: x\r\n\r\n"_ba << 200
                               << "ok"_ba;
        QTest::addRow("a lone brace") << post("{") << 400 << "Bad payload"_ba;
        // The byte 0xff cannot occur in UTF-8. In the literal, the escaped quote right after it
        // ends the hex escape, which would otherwise swallow any hex digits that followed.
        QTest::addRow("not UTF-8") << post("{\"messageType\":\"\xff\"}") << 400 << "Bad payload"_ba;
        // 64 * 1024 + 1 is 65537 bytes, one more than the 65536 allowed.
        QTest::addRow("a body over 64 KiB")
            << post(QByteArray(64 * 1024 + 1, ' ')) << 400 << "Bad payload"_ba;
        QTest::addRow("no request line") << "hello\r\n\r\n"_ba << 400 << "Bad payload"_ba;
    }
    void answersWithoutPublishing()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        NotiRig rig;
        rig.server.listenOn({PortA});
        const FakeStreamer::PushAnswer answer = rig.send(request);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.body, body);
        QCOMPARE(rig.published.size(), 0);
    }

    void believesOnlyTheConnectedStreamer()
    {
        NotiRig rig;
        rig.server.listenOn({PortA});
        const QHostAddress stranger = nextLoopbackAddress();

        // Anyone else is closed at once, unread and unanswered.
        QCOMPARE(rig.send(post(sq("{'messageType':'music_start'}")), stranger).status, 0);
        QCOMPARE(rig.published.size(), 0);
        // With no known streamer nobody is believed, not even the address that was trusted a
        // moment ago.
        rig.trusted.reset();
        QCOMPARE(rig.send(post(sq("{'messageType':'music_start'}"))).status, 0);
        QCOMPARE(rig.published.size(), 0);
        rig.trusted = u"::ffff:"_s + rig.streamer.toString();
        QCOMPARE(rig.send(post(sq("{'messageType':'music_start'}"))).status, 200);
        QCOMPARE(rig.published.size(), 1);
    }

    // Slow connections held open from other addresses, or more than its budget from the
    // streamer's own, never keep the streamer's notification out, nor the self-test.
    void aCrowdCannotKeepTheStreamerOut()
    {
        NotiRig rig;
        rig.server.listenOn({PortA});
        const DeviceNotiServer::Options limits;
        // Sends a request head that stops in the middle of a header name, so the server can
        // neither answer it nor finish reading. The comma expression is there because
        // connectToHost returns nothing and so could not stand in the condition by itself.
        const auto holdOpen = [](const QHostAddress &from) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->setProxy(QNetworkProxy::NoProxy);
            if (socket->bind(from) && (socket->connectToHost(Listen, PortA), true))
                socket->write("POST /device_state_noti HTTP/1.1\r\nContent-Le");
            return socket;
        };
        // The vector owns the sockets, so removing an entry destroys the socket and closes its
        // connection.
        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        const QHostAddress stranger = nextLoopbackAddress();
        for (int i = 0; i < limits.maxConnections + 1; ++i)
            crowd.push_back(holdOpen(stranger));
        for (int i = 0; i < limits.maxConnectionsPerSender + 4; ++i)
            crowd.push_back(holdOpen(rig.streamer));
        // Every socket must first have left ConnectingState. A count taken earlier could match the
        // budget by chance while others were still on their way in.
        QVERIFY(waitUntil([&] {
            return std::all_of(crowd.cbegin(), crowd.cend(), [](const auto &socket) {
                return socket->state() != QAbstractSocket::ConnectingState;
            });
        }));
        // Every stranger and the streamer's extra ones are closed; its budget stays held.
        QVERIFY(waitUntil([&] {
            return std::count_if(crowd.cbegin(), crowd.cend(), [](const auto &socket) {
                return socket->state() == QAbstractSocket::ConnectedState;
            }) == limits.maxConnectionsPerSender;
        }));

        // With one of its own places free again, the streamer gets through the crowd.
        crowd.erase(crowd.begin() + limits.maxConnections + 1);
        // Repeated because the server learns of the freed place only after a while. Attempts
        // turned away until then must leave no message, hence exactly one afterwards.
        QVERIFY(waitUntil(
            [&] { return rig.send(post(sq("{'messageType':'music_start'}"))).status == 200; }));
        QCOMPARE(rig.published.size(), 1);
        QVERIFY(run(rig.server.probe()).value.value_or(false));
    }

    void cutsASlowSender()
    {
        NotiRig rig;
        rig.server.listenOn({PortA});
        QTcpSocket socket;
        socket.setProxy(QNetworkProxy::NoProxy);
        bool closed = false;
        connect(&socket, &QTcpSocket::disconnected, this, [&closed] { closed = true; });
        QVERIFY(socket.bind(rig.streamer));
        socket.connectToHost(Listen, PortA);
        QVERIFY(socket.waitForConnected(scaledMs(3000)));
        // Announces 10 body bytes and sends 6, so the request stays 4 bytes short and the
        // connection waits for the rest.
        socket.write("POST /device_state_noti HTTP/1.1\r\nContent-Length: 10\r\n\r\n{\"mess");
        // Real time passes here without a close, which shows that the timeout follows the injected
        // clock. It also gives the server time to take up the connection before the clock is
        // moved.
        QVERIFY(!waitUntil([&] { return closed; }, 200ms));
        rig.clock.advance(DeviceNotiServer::Options{}.readTimeout);
        QVERIFY(waitUntil([&] { return closed; }, scaledBudget(3s)));
        // The cut connection gets no error reply; it is simply closed.
        QCOMPARE(socket.readAll(), QByteArray());
        QCOMPARE(rig.published.size(), 0);
    }

    void bindsWhatItCanAndRetriesTheRest()
    {
        NotiRig rig;
        QTcpServer other;
        // Another listener takes PortA, so the first listenOn can bind PortB alone and must report
        // the address as in use.
        QVERIFY(other.listen(Listen, PortA));

        const DeviceNotiBindResult first = rig.server.listenOn({PortA, PortB});
        QCOMPARE(first.boundPorts, QSet<int>{PortB});
        QVERIFY(first.addressInUse);

        other.close();
        const DeviceNotiBindResult second = rig.server.listenOn({PortA, PortB});
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(second.boundPorts, (QSet<int>{PortA, PortB}));
        QVERIFY(!second.addressInUse);
        QVERIFY(run(rig.server.probe()).value.value_or(false));

        // The list is the whole set wanted, not an addition: leaving out PortB closes it, and the
        // connection attempt below must fail.
        QCOMPARE(rig.server.listenOn({PortA}).boundPorts, QSet<int>{PortA});
        QTcpSocket socket;
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(Listen, PortB);
        QVERIFY(!socket.waitForConnected(1000));

        rig.server.stop();
        QVERIFY(!rig.server.isRunning());
        // The fallback is true here and false in the earlier probe, so a probe that yields no
        // value fails either check.
        QVERIFY(!run(rig.server.probe()).value.value_or(true));
        QCOMPARE(rig.published.size(), 0);
    }

    void readsTheMessageEntries()
    {
        const auto message = [](const char *payload) {
            return DeviceNotiMessage{.payload = Json::parse(sq(payload).toStdString())};
        };
        // Volume is read leniently: text is trimmed and parsed, 42.9 is cut to 42 and not rounded,
        // and text that is no number reads as absent.
        QCOMPARE(message("{'volume':' 42 '}").volume(), 42);
        QCOMPARE(message("{'volume':42.9}").volume(), 42);
        QCOMPARE(message("{'volume':'loud'}").volume(), std::nullopt);
        QCOMPARE(message("{'position':1.0}").position(), 1);
        // A mute flag sent as text reads as absent instead of failing the handler.
        QCOMPARE(message("{'position':'1'}").position(), std::nullopt);
        QCOMPARE(message("{'position':null}").position(), std::nullopt);
        QCOMPARE(message("{'playerType':null}").playerType(), std::nullopt);
        QCOMPARE(message("{'playerType':5}").playerType(), u"5"_s);
        QVERIFY(message("{'dataObj':[1]}").dataObj() == Json::parse("[1]"));
    }

    void normalisesAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("normal");
        QTest::addRow("mapped IPv4") << u"::ffff:192.168.0.5"_s << u"192.168.0.5"_s;
        QTest::addRow("brackets and zone") << u"[fe80::1%eth0]"_s << u"fe80::1"_s;
        QTest::addRow("numeric zone") << u"fe80::1%3"_s << u"fe80::1"_s;
        QTest::addRow("blanks") << u" 10.0.0.2 "_s << u"10.0.0.2"_s;
        // The mapped prefix is dropped only where the address begins with it. Here a bracket comes
        // first, so the brackets go and "::ffff:" remains.
        QTest::addRow("prefix inside brackets stays")
            << u"[::ffff:10.0.0.2]"_s << u"::ffff:10.0.0.2"_s;
        QTest::addRow("empty") << QString() << QString();
    }
    void normalisesAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, normal);
        QCOMPARE(DeviceNotiMessage::normalizeIp(address), normal);
    }

    void acceptsOnlyAFreeUserPort_data()
    {
        QTest::addColumn<QByteArray>("value");
        // 0 stands for a refused value, matching the value_or(0) in the comparison.
        QTest::addColumn<int>("port");
        QTest::addRow("integer") << "9284"_ba << 9284;
        // The quotes belong to the JSON, so this value is a string and must still be read as port
        // 9300.
        QTest::addRow("numeric text") << "\"9300\""_ba << 9300;
        QTest::addRow("privileged") << "80"_ba << 0;
        QTest::addRow("too large") << "70000"_ba << 0;
        QTest::addRow("one of ours") << "9283"_ba << 0;
        QTest::addRow("not a number") << "\"x\""_ba << 0;
    }
    void acceptsOnlyAFreeUserPort()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, port);
        const Json json = Json::parse(value.toStdString());
        // 9283 and 9001 are passed as the ports already in use, which is why 9283 is refused
        // although it lies in the valid range, while its neighbour 9284 is accepted.
        QCOMPARE(DeviceNotiServer::acceptedNamedPort(&json, {9283, 9001}).value_or(0), port);
    }
};

ORVIA_TEST(DeviceNotiServerTest)

} // namespace orvia::test

#include "device_noti_server_test.moc"
