#pragma once

#include "platform/mdns_message.h"
#include "platform/mdns_transport.h"

#include <QCoroTask>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

namespace orvia {

class Clock;

// The records that answer one question, in the order they arrive, until the look-up's time-out.
// Whoever asked reads them one at a time; the client offers what comes off the wire.
class MdnsLookup
{
public:
    MdnsLookup(Clock &clock, std::chrono::milliseconds timeout);
    ~MdnsLookup();
    MdnsLookup(const MdnsLookup &) = delete;
    MdnsLookup &operator=(const MdnsLookup &) = delete;

    // The next record; none once the time-out has passed, or when `idle` passes without one.
    // One reader at a time.
    QCoro::Task<std::optional<mdns::ResourceRecord>> next(std::chrono::milliseconds idle);

    // Queues a record for the reader; ignored once the look-up has ended.
    void offer(const mdns::ResourceRecord &record);
    void end();
    [[nodiscard]] bool ended() const { return m_ended; }

private:
    struct Wait;

    void wake();

    Clock &m_clock;
    std::deque<mdns::ResourceRecord> m_records;
    bool m_ended = false;
    std::shared_ptr<Wait> m_wait;
    struct Timer;
    std::unique_ptr<Timer> m_timer;
};

// Asks mDNS questions one record type and name at a time (PTR, SRV, A) and reads the answers
// as they arrive, for callers that follow the records themselves instead of browsing.
class MdnsQueryClient
{
public:
    virtual ~MdnsQueryClient();
    // Opens the sockets; throws std::runtime_error when none can be opened.
    virtual void start() = 0;
    // Sends the question and collects the answering records until `timeout`.
    [[nodiscard]] virtual std::shared_ptr<MdnsLookup> lookup(
        quint16 type, const mdns::Name &name, std::chrono::milliseconds timeout)
        = 0;
    virtual void stop() = 0;
};

// The client over the app's mDNS transport. `clock` must outlive it.
[[nodiscard]] std::unique_ptr<MdnsQueryClient> createMdnsQueryClient(
    MdnsTransportOptions options, Clock &clock);

} // namespace orvia
