#pragma once

#include "models/dlna_records.h"

#include "data/discovery/listener_stream.h"
#include "data/discovery/ssdp_dlna_answers.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class NetworkInterfaceSource;

// The DLNA servers of one discovery run, for exactly one listener. Nothing is sent until the
// listener starts listening; the stream ends by itself when the run's window is over (or the
// sockets could not be bound). Cancelling, or dropping the stream, ends the run.
using DlnaDeviceStream = ListenerStream<DlnaDevice>;

// Finds the DLNA media servers on the local network that offer a content directory.
class DlnaDiscovery
{
public:
    virtual ~DlnaDiscovery();

    // A new, independent run with its own sockets. Each server is reported at most once per
    // description URL.
    [[nodiscard]] virtual std::shared_ptr<DlnaDeviceStream> discover() = 0;
};

// Discovery over SSDP: M-SEARCH requests by multicast on every interface and by unicast to
// this PC's own addresses during a 6 s window; each answering server's description is read
// once.
//
// A description is fetched only when the answer's LOCATION is an http(s) URL on the very
// address the answer came from, so a forged datagram cannot point the app at another host; it
// must arrive whole within 3 s and hold at most 256 KiB.
class SsdpDlnaDiscovery final : public DlnaDiscovery
{
public:
    SsdpDlnaDiscovery(NetworkInterfaceSource &network, Clock &clock);

    [[nodiscard]] std::shared_ptr<DlnaDeviceStream> discover() override;

private:
    NetworkInterfaceSource &m_network;
    Clock &m_clock;
};

[[nodiscard]] std::unique_ptr<DlnaDiscovery> createDlnaDiscovery(
    NetworkInterfaceSource &network, Clock &clock);

// Fetches and reads the description at `location`. Throws on a connection failure, an answer
// that does not arrive whole within 3 s or exceeds 256 KiB, text that is not UTF-8 and
// malformed XML.
QCoro::Task<std::optional<DlnaDevice>> fetchDlnaDescription(Clock &clock, QString location);

} // namespace orvia
