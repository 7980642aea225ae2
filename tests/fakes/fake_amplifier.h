#pragma once

#include "core/json.h"
#include "fakes/test_http_server.h"

#include <QHostAddress>
#include <QString>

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
    // The last firmware update it was asked to fetch (the body as sent).
    Json ota = nullptr;
};

// The maker's amplifier: plain http under "/api/v1/" on a loopback address of its own. The port
// is the test's choice (0 picks a free one), so no test needs the amplifier's real port 80.
class FakeAmplifier
{
public:
    FakeAmplifier();

    bool start(const QHostAddress &address = nextLoopbackAddress(), quint16 port = 0);
    [[nodiscard]] QString address() const { return m_server.address().toString(); }
    [[nodiscard]] quint16 port() const { return m_server.port(); }

    [[nodiscard]] FakeAmplifierState &state() { return m_state; }
    // For failures and shapes the defaults do not give, and the recorded requests.
    [[nodiscard]] TestHttpServer &server() { return m_server; }
    // The last request to "/api/v1/<path>", or an empty one.
    [[nodiscard]] TestHttpRequest lastRequestTo(const QString &path) const;

private:
    void installRoutes();

    TestHttpServer m_server;
    FakeAmplifierState m_state;
};

} // namespace orvia::test
