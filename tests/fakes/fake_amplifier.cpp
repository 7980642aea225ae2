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
        if (m_state.reportsPowerMode)
            reply["mode"] = m_state.powerMode;
        return reply;
    };
    answer("GET", u"power"_s, [power](const Json &) { return power(); });
    m_server.route("PUT", u"/api/v1/power"_s,
        [this, power](const std::shared_ptr<TestHttpExchange> &exchange) {
            const Json body = bodyOf(exchange->request());
            // A power-mode write is a setting: it may be refused; a power switch is not.
            if (member(body, "mode") && m_state.settingStatus != 200) {
                exchange->respondJson(m_state.settingStatus, Json::object());
                return;
            }
            m_state.state = intOf(body, "state", m_state.state);
            m_state.powerMode = intOf(body, "mode", m_state.powerMode);
            exchange->respondJson(200, power());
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
        if (!m_state.networkData.isEmpty()) {
            all["network_data"] = toStd(m_state.networkData);
            all["iv"] = toStd(m_state.networkIv);
        }
        if (m_state.allExtras.is_object())
            all.update(m_state.allExtras);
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
    // A setting write answers the state's settingStatus; the others always take it.
    const auto setter
        = [this](const QString &path, const char *key, int &field, const int *status) {
              m_server.route("PUT", u"/api/v1/"_s + path,
                  [key, &field, status](const std::shared_ptr<TestHttpExchange> &exchange) {
                      if (status && *status != 200) {
                          exchange->respondJson(*status, Json::object());
                          return;
                      }
                      field = intOf(bodyOf(exchange->request()), key, field);
                      Json reply = Json::object();
                      reply[key] = field;
                      exchange->respondJson(200, reply);
                  });
          };
    const int *settingStatus = &m_state.settingStatus;
    setter(u"input"_s, "input", m_state.input, nullptr);
    setter(u"mute"_s, "state", m_state.mute, nullptr);
    setter(u"volume"_s, "volume", m_state.volume, nullptr);
    setter(u"funcmode"_s, "mode", m_state.funcMode, settingStatus);
    setter(u"volspeed"_s, "speed", m_state.volSpeed, settingStatus);
    setter(u"apo"_s, "period", m_state.apoPeriod, settingStatus);
    setter(u"purelock"_s, "state", m_state.pureLock, settingStatus);
    answer("PUT", u"volstep"_s, [this](const Json &body) {
        m_state.volume
            = qBound(m_state.volmin, m_state.volume + intOf(body, "dir"), m_state.volmax);
        Json reply = Json::object();
        reply["volume"] = m_state.volume;
        return reply;
    });
    m_server.route(
        "PUT", u"/api/v1/ota"_s, [this](const std::shared_ptr<TestHttpExchange> &exchange) {
            m_state.ota = bodyOf(exchange->request());
            Json reply = Json::object();
            reply["result"] = m_state.otaStatus == 200 ? "downloading" : "refused";
            exchange->respondJson(m_state.otaStatus, reply);
        });
}

Json fullAmpExtras(const QString &model)
{
    Json extras = {{"sdk_version", "v4.4.2"}, {"chip_cores", "2"}, {"chip_revision", "3"},
        {"main_mcu_version", "2.10"}, {"preamp", 0}, {"dimmer", 2}};
    if (model == u"TB290")
        return extras;
    extras.update(Json{{"front_mcu_version", "1.07"}, {"tweeter", 1}, {"phono", 1},
        {"phono_base", 2}, {"phono_treble", 4}, {"mmmc", 0}, {"pure", 1}, {"btl", 2},
        {"speaker", 2}, {"subsonic", 1}, {"attenuator", 0}});
    return extras;
}

} // namespace orvia::test
