/*
 * Puts a loopback-only fake streamer on a test network's address by relaying its ports. start()
 * binds one relay for each port, then tells the streamer its reachable address and builds the
 * discovery payload from its state. stop() undoes the relays and the address, and also cleans up
 * after a start that failed halfway.
 */
#include "lan_streamer.h"

#include "fakes/fake_streamer.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The handler reads m_payload at each request, so until start() has filled it the answer holds an
// empty object.
LanStreamer::LanStreamer(FakeStreamer &streamer) : m_streamer(streamer)
{
    // Discovery's probe of one address; the fake streamer itself has no such route.
    m_streamer.route(streamer_port::Control, "POST", u"/device_name"_s,
        [this](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respondJson(200, Json{{"data", m_payload}});
        });
}

LanStreamer::~LanStreamer()
{
    stop();
    // The handler captured this object, which the streamer outlives, so the route is replaced
    // before the object goes.
    m_streamer.route(streamer_port::Control, "POST", u"/device_name"_s, TestHttpServer::reply(404));
}

bool LanStreamer::start(const QHostAddress &lanAddress)
{
    // A second start() first releases the ports of the one before.
    stop();
    m_error.clear();
    if (!lanAddress.isInSubnet(QHostAddress(u"198.18.0.0"_s), 15)) {
        m_error = u"refusing to serve "_s + lanAddress.toString()
            + u": only addresses of 198.18.0.0/15, the range of private test networks, are "
              "allowed"_s;
        return false;
    }
    if (!m_streamer.isRunning()) {
        m_error = u"the fake streamer is not running"_s;
        return false;
    }
    for (const quint16 port :
        {streamer_port::Control, streamer_port::StatePolling, streamer_port::LegacyStatePolling,
            streamer_port::MusicDatabase, streamer_port::QueueFile, streamer_port::LocalArt}) {
        auto relay = std::make_unique<TcpRelay>();
        // The port is the same on both sides, so only the host differs between the two ways in.
        if (!relay->listen(lanAddress, port, m_streamer.address(), port)) {
            m_error = relay->errorString();
            stop();
            return false;
        }
        m_relays.push_back(std::move(relay));
    }
    m_address = lanAddress;
    // Its device record names the address the app reaches it at, not its loopback.
    m_streamer.setReachedAt(lanAddress);
    // A snapshot: changes to the state after start() do not reach the payload.
    const FakeStreamerState &state = m_streamer.state();
    m_payload
        = Json{{"deviceIP", toStd(lanAddress.toString())}, {"deviceName", toStd(state.deviceName)},
            {"deviceType", toStd(state.deviceType)}, {"deviceVersion", toStd(state.deviceVersion)},
            {"deviceID", toStd(state.deviceId)}, {"apiVersion", state.apiVersion},
            // The scheme its control API is served over: a streamer that does not say is
            // taken to speak https.
            {"isHttps", m_streamer.controlBase().startsWith(u"https:"_s)}};
    m_announcement.payload() = m_payload;
    return true;
}

void LanStreamer::stop()
{
    m_relays.clear();
    // The address is set only after every relay is up, so a start that failed earlier has nothing
    // to take back at the streamer.
    if (!m_address.isNull())
        m_streamer.setReachedAt(QHostAddress());
    m_address = QHostAddress();
}

QString LanStreamer::mdnsServiceName() const
{
    // Keeps the hex digits of the id and drops the rest: "ab-12-cd-3f" becomes "AB12CD3F" and ends
    // the name with "CD3F". An id with fewer than four gives just those it has.
    QString hex;
    for (const QChar c : m_streamer.state().deviceId.toUpper()) {
        if (c.isDigit() || (c >= u'A' && c <= u'F'))
            hex.append(c);
    }
    return u"ORVIAHIFI-"_s + m_streamer.state().deviceType + u'-' + hex.right(4);
}

} // namespace orvia::test
