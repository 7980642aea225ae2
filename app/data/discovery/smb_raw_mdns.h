#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace orvia {

class Clock;
class MdnsQueryClient;

namespace discovery {

// Whether the search that the run serves has ended.
using SmbRawMdnsCancelled = std::function<bool()>;
// Takes one host found: its IPv4 address and the name it goes by.
using SmbRawMdnsFound = std::function<QCoro::Task<>(QString address, QString name)>;

// Asks mDNS itself, question by question, for the SMB and HTTP service instances of the LAN
// (PTR), their hosts (SRV) and the hosts' IPv4 addresses (A), and reports each instance once.
// It alternates between the two service types every 400 ms until `cancelled` or for at most
// 180 s, and never fails: what goes wrong is logged. The client is started here and stopped on
// every way out; `clock` paces the run.
QCoro::Task<> runSmbRawMdnsDiscovery(
    MdnsQueryClient &client, Clock &clock, SmbRawMdnsCancelled cancelled, SmbRawMdnsFound found);

} // namespace discovery

} // namespace orvia
