#pragma once

#include "data/discovery/smb_host_names.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {
class Clock;
}

namespace orvia::discovery {

inline constexpr std::chrono::milliseconds NetbiosAnswerWait{300};

// Asks `address` for its NetBIOS name with one node status request from a socket of its own.
// Only an answer from that address and port, carrying this query's random transaction id,
// counts; anything else that arrives on the socket is ignored. None after `NetbiosAnswerWait`,
// for an address that is not IPv4, or when the socket cannot be used. Never fails.
QCoro::Task<std::optional<QString>> resolveNetbiosName(
    Clock &clock, QString address, quint16 port = NetbiosNamePort);

} // namespace orvia::discovery
