#pragma once

#include "core/json.h"
#include "fakes/test_http_server.h"

#include <QHostAddress>
#include <QString>

#include <memory>

class QUdpSocket;

namespace orvia::test {

// What the fake amplifier believes about itself; commands change it and "/api/v1/all" shows it.
struct FakeAmplifierState
{
    int state = 1; // 1 on, 0 standby
    int powerMode = 0;
    int input = 1;
    int mute = 0;
    int volume = 30;
    int volmin = 0;
    int volmax = 100;
    int funcMode = 0;
    int volSpeed = 1;
    int apoPeriod = 0;
    int pureLock = 0;
    QString fwVersion = QStringLiteral("1.4.2");
    QString model = QStringLiteral("TB190");
    // What "/api/v1/info" and the search answer tell about the unit. An empty `reportedIp`
    // reports the fake's own address.
    QString hostname = QStringLiteral("ORVIA-AMP-7F3A");
    QString reportedIp = {};
    QString mac = QStringLiteral("AA-BB-CC-DD-EE-01");
    // The last firmware update it was asked to fetch (the body as sent).
    Json ota = nullptr;
    // The HTTP status of its answer to a firmware update: 200 takes it.
    int otaStatus = 200;
    // False: its power answer carries no "mode", as an amplifier whose link broke answers.
    bool reportsPowerMode = true;
    // The enciphered network block of "/api/v1/all" ("network_data", "iv", both Base64);
    // empty: not sent.
    QString networkData = {};
    QString networkIv = {};
    // The HTTP status of every setting write (power mode, pure lock, auto power-off, volume
    // speed, function mode): 200 takes it.
    int settingStatus = 200;
    // Further keys of "/api/v1/all", as they stand (the firmware details, the switch and knob
    // positions); they override the fields above.
    Json allExtras = Json::object();
};

// The firmware details and every switch and knob position a full amplifier of `model`
// ("TB190" or "TB290") reports, for FakeAmplifierState::allExtras.
Json fullAmpExtras(const QString &model);

// The maker's amplifier: plain http under "/api/v1/" on a loopback address of its own. The port
// is the test's choice (0 picks a free one), so no test needs the amplifier's real port 80.
class FakeAmplifier
{
public:
    FakeAmplifier();
    ~FakeAmplifier();
    FakeAmplifier(const FakeAmplifier &) = delete;
    FakeAmplifier &operator=(const FakeAmplifier &) = delete;

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0);
    // Stops listening: every request to it fails at once, as to an amplifier that is gone.
    void stopAnswering() { m_server.close(); }
    [[nodiscard]] QString address() const { return m_server.address().toString(); }
    [[nodiscard]] quint16 port() const { return m_server.port(); }

    [[nodiscard]] FakeAmplifierState &state() { return m_state; }
    // For failures and shapes the defaults do not give, and the recorded requests.
    [[nodiscard]] TestHttpServer &server() { return m_server; }
    // The last request to "/api/v1/<path>", or an empty one.
    [[nodiscard]] TestHttpRequest lastRequestTo(const QString &path) const;
    // How many requests went to "/api/v1/<path>".
    [[nodiscard]] int requestCount(const QString &path) const;

    // Answers the search datagram "SEARCH_DEVICE" on UDP `port` of the fake's address, as the
    // amplifiers do: {"data": {"deviceType": "AMP", "deviceName", "deviceIP", "deviceVersion"}}.
    // Call after start(); false when the port is taken.
    bool answerSearch(quint16 port = 8888);
    [[nodiscard]] int searchDatagrams() const { return m_searchDatagrams; }

private:
    void installRoutes();
    void answerDatagrams();
    [[nodiscard]] QString reportedIp() const;

    TestHttpServer m_server;
    FakeAmplifierState m_state;
    std::unique_ptr<QUdpSocket> m_udp;
    int m_searchDatagrams = 0;
};

} // namespace orvia::test
