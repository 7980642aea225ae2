#pragma once

#include "core/json.h"
#include "fakes/fake_streamer_discovery.h"
#include "tcp_relay.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvia::test {

class FakeStreamer;

// A fake streamer as a private test network sees it. The FakeStreamer itself only binds
// loopback addresses, which discovery never takes for a streamer; this relays each of its
// ports from an address of the benchmarking range 198.18.0.0/15 (a network namespace's, never
// a real network's), and answers discovery's "/device_name" with a payload naming that
// address. The mDNS announcement of the same streamer is given for avahi-publish.
class LanStreamer
{
public:
    // `streamer` must outlive this object.
    explicit LanStreamer(FakeStreamer &streamer);
    ~LanStreamer();
    LanStreamer(const LanStreamer &) = delete;
    LanStreamer &operator=(const LanStreamer &) = delete;

    // Relays the running streamer's ports from `lanAddress`. False, with errorString() set,
    // when the address is outside 198.18.0.0/15, the streamer is not running or a port is
    // taken; nothing is then bound.
    bool start(const QHostAddress &lanAddress);
    void stop();
    [[nodiscard]] const QString &errorString() const { return m_error; }

    [[nodiscard]] QHostAddress address() const { return m_address; }
    [[nodiscard]] QString ip() const { return m_address.toString(); }

    // What "/device_name" answers inside "data": "deviceIP" (the relayed address),
    // "deviceName", "deviceType", "deviceVersion", "deviceID" and "apiVersion" from the
    // streamer's state at start().
    [[nodiscard]] const Json &payload() const { return m_payload; }
    // The mDNS service instance name, "ORVIAHIFI-<type>-<last four hex digits of the id>",
    // and its TXT attributes as "key=value" texts; the service is "_http._tcp" on 9283.
    [[nodiscard]] QString mdnsServiceName() const;
    [[nodiscard]] QStringList mdnsTxt() const { return m_announcement.mdnsTxt(); }

private:
    FakeStreamer &m_streamer;
    Json m_payload = Json::object();
    // Never started: it gives the payload's TXT form.
    FakeStreamerDiscovery m_announcement;
    QHostAddress m_address;
    std::vector<std::unique_ptr<TcpRelay>> m_relays;
    QString m_error;
};

} // namespace orvia::test
