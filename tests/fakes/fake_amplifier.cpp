#include "fakes/fake_amplifier.h"

#include "fakes/fake_streamer_helpers.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace fake_streamer_detail;

FakeAmplifier::FakeAmplifier()
{
    installRoutes();
}

FakeAmplifier::~FakeAmplifier() = default;

QString FakeAmplifier::reportedIp() const
{
    return m_state.reportedIp.isEmpty() ? address() : m_state.reportedIp;
}

int FakeAmplifier::requestCount(const QString &path) const
{
    const QString full = u"/api/v1/"_s + path;
    int count = 0;
    for (const TestHttpRequest &request : m_server.requests())
        count += request.path == full ? 1 : 0;
    return count;
}

bool FakeAmplifier::answerSearch(quint16 port)
{
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(m_server.address(), port))
        return false;
    m_udp = std::move(socket);
    QObject::connect(
        m_udp.get(), &QUdpSocket::readyRead, m_udp.get(), [this] { answerDatagrams(); });
    return true;
}

void FakeAmplifier::answerDatagrams()
{
    while (m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        if (datagram.data() != "SEARCH_DEVICE")
            continue;
        ++m_searchDatagrams;
        Json data = Json::object();
        data["deviceType"] = "AMP";
        data["deviceName"] = toStd(m_state.model);
        data["deviceIP"] = toStd(reportedIp());
        data["deviceVersion"] = toStd(m_state.model);
        Json reply = Json::object();
        reply["data"] = data;
        m_udp->writeDatagram(QNetworkDatagram(
            toJsonText(reply).toUtf8(), datagram.senderAddress(), quint16(datagram.senderPort())));
    }
}

bool FakeAmplifier::start(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

TestHttpRequest FakeAmplifier::lastRequestTo(const QString &path) const
{
    const QString full = u"/api/v1/"_s + path;
    const QList<TestHttpRequest> &requests = m_server.requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->path == full)
            return *it;
    }
    return {};
}

void FakeAmplifier::installRoutes()
{
    const auto answer = [this](const QByteArray &method, const QString &path,
                            std::function<Json(const Json &)> reply) {
        m_server.route(method, u"/api/v1/"_s + path,
            [reply = std::move(reply)](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, reply(bodyOf(exchange->request())));
            });
    };
    const auto power = [this] {
        Json reply = Json::object();
        reply["state"] = m_state.state;
        reply["mode"] = m_state.powerMode;
        return reply;
    };
    answer("GET", u"power"_s, [power](const Json &) { return power(); });
    answer("PUT", u"power"_s, [this, power](const Json &body) {
        m_state.state = intOf(body, "state", m_state.state);
        m_state.powerMode = intOf(body, "mode", m_state.powerMode);
        return power();
    });
    answer("GET", u"all"_s, [this](const Json &) {
        Json all = Json::object();
        all["state"] = m_state.state;
        all["powermode"] = m_state.powerMode;
        all["volume"] = m_state.volume;
        all["volmin"] = m_state.volmin;
        all["volmax"] = m_state.volmax;
        all["mute"] = m_state.mute;
        all["input"] = m_state.input;
        all["fw_version"] = m_state.fwVersion;
        all["volspeed"] = m_state.volSpeed;
        all["purelock"] = m_state.pureLock;
        all["apoperiod"] = m_state.apoPeriod;
        all["funcmode"] = m_state.funcMode;
        all["mac"] = toStd(m_state.mac);
        return all;
    });
    answer("GET", u"info"_s, [this](const Json &) {
        Json info = Json::object();
        info["hostname"] = toStd(m_state.hostname);
        info["model"] = toStd(m_state.model);
        info["ip"] = toStd(reportedIp());
        Json reply = Json::object();
        reply["data"] = info;
        return reply;
    });
    // Each setter stores its one value and answers the new state of it.
    const auto setter = [answer](const QString &path, const char *key, int &field) {
        answer("PUT", path, [key, &field](const Json &body) {
            field = intOf(body, key, field);
            Json reply = Json::object();
            reply[key] = field;
            return reply;
        });
    };
    setter(u"input"_s, "input", m_state.input);
    setter(u"mute"_s, "state", m_state.mute);
    setter(u"volume"_s, "volume", m_state.volume);
    setter(u"funcmode"_s, "mode", m_state.funcMode);
    setter(u"volspeed"_s, "speed", m_state.volSpeed);
    setter(u"apo"_s, "period", m_state.apoPeriod);
    setter(u"purelock"_s, "state", m_state.pureLock);
    answer("PUT", u"volstep"_s, [this](const Json &body) {
        m_state.volume
            = qBound(m_state.volmin, m_state.volume + intOf(body, "dir"), m_state.volmax);
        Json reply = Json::object();
        reply["volume"] = m_state.volume;
        return reply;
    });
    answer("PUT", u"ota"_s, [this](const Json &body) {
        m_state.ota = body;
        Json reply = Json::object();
        reply["result"] = "downloading";
        return reply;
    });
}

} // namespace orvia::test
