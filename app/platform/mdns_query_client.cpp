/*
 * Sends mDNS questions and hands the matching answers to the coroutines that wait for them. A
 * received message goes from the transport's receiver to deliver(), which offers its records to
 * each question they answer; the look-up queues them and wakes its reader, and next() takes them
 * out one by one. The client holds its look-ups weakly, so the caller's shared pointer decides how
 * long one lives. start() has to come before lookup(), because a question is sent only once, at
 * the moment it is asked.
 */
#include "platform/mdns_query_client.h"

#include "core/clock.h"
#include "core/completer.h"

#include <QObject>

#include <stdexcept>

namespace orvia {

// One suspended read. It is shared so that completing it does not depend on m_wait, which wake()
// clears first.
struct MdnsLookup::Wait
{
    Completer<> done;
    TimerHandle idle;
};

struct MdnsLookup::Timer
{
    QObject context;
    TimerHandle deadline;
};

MdnsLookup::MdnsLookup(Clock &clock, std::chrono::milliseconds timeout)
    : m_clock(clock), m_timer(std::make_unique<Timer>())
{
    m_timer->deadline = m_clock.singleShot(timeout, &m_timer->context, [this] { end(); });
}

MdnsLookup::~MdnsLookup()
{
    end();
}

QCoro::Task<std::optional<mdns::ResourceRecord>> MdnsLookup::next(std::chrono::milliseconds idle)
{
    // Only an empty queue makes the reader wait. Records queued before the end are still handed
    // out after it, without suspending.
    if (m_records.empty() && !m_ended) {
        auto wait = std::make_shared<Wait>();
        wait->idle
            = m_clock.singleShot(idle, &m_timer->context, [weak = std::weak_ptr<Wait>(wait)] {
                  // The callback holds the wait weakly, so a timer that fires after the read is
                  // over finds nothing to complete.
                  if (const auto waiting = weak.lock())
                      waiting->done.safeComplete();
              });
        m_wait = wait;
        co_await wait->done.future();
        // After an idle time-out m_wait still holds this wait; after wake() it is already empty.
        if (m_wait == wait)
            m_wait.reset();
    }
    if (m_records.empty())
        co_return std::nullopt;
    mdns::ResourceRecord record = std::move(m_records.front());
    m_records.pop_front();
    co_return record;
}

void MdnsLookup::offer(const mdns::ResourceRecord &record)
{
    if (m_ended)
        return;
    m_records.push_back(record);
    wake();
}

void MdnsLookup::end()
{
    // The flag is set before the reader is woken, so its next call on an empty queue returns none
    // instead of waiting again.
    m_ended = true;
    m_timer->deadline.cancel();
    wake();
}

void MdnsLookup::wake()
{
    // The member is emptied before the wait completes, so a reader that resumes at once and calls
    // next() again can store a new wait that nothing here clears.
    if (const auto wait = std::exchange(m_wait, nullptr)) {
        wait->idle.cancel();
        wait->done.safeComplete();
    }
}

MdnsQueryClient::~MdnsQueryClient() = default;

namespace {
namespace ORVIA_UNIT {

class TransportQueryClient final : public MdnsQueryClient
{
public:
    TransportQueryClient(MdnsTransportOptions options, Clock &clock)
        : m_transport(std::move(options)), m_clock(clock)
    { }

    void start() override
    {
        if (!m_transport.open())
            throw std::runtime_error("no mDNS socket could be opened");
        m_transport.setReceiver(
            [this](const mdns::Message &message, const QHostAddress &) { deliver(message); });
    }

    std::shared_ptr<MdnsLookup> lookup(
        quint16 type, const mdns::Name &name, std::chrono::milliseconds timeout) override
    {
        auto lookup = std::make_shared<MdnsLookup>(m_clock, timeout);
        m_questions.push_back({type, name, lookup});
        mdns::Message query;
        query.questions.append({.name = name, .type = type});
        m_transport.send(query);
        return lookup;
    }

    void stop() override
    {
        m_transport.setReceiver({});
        m_transport.close();
        for (const Question &question : std::as_const(m_questions)) {
            if (const auto lookup = question.lookup.lock())
                lookup->end();
        }
        m_questions.clear();
    }

private:
    struct Question
    {
        quint16 type;
        mdns::Name name;
        std::weak_ptr<MdnsLookup> lookup;
    };

    void deliver(const mdns::Message &message)
    {
        // A finished question is not removed when its look-up ends but here, so it stays listed
        // until the next message or stop().
        std::erase_if(m_questions, [](const Question &question) {
            const auto lookup = question.lookup.lock();
            return !lookup || lookup->ended();
        });
        const QList<mdns::ResourceRecord> records = message.allRecords();
        for (const Question &question : std::as_const(m_questions)) {
            const auto lookup = question.lookup.lock();
            for (const mdns::ResourceRecord &record : records) {
                // One record can answer several questions: two look-ups for the same type and name
                // each queue their own copy.
                if (record.type == question.type && mdns::sameName(record.name, question.name))
                    lookup->offer(record);
            }
        }
    }

    MdnsTransport m_transport;
    Clock &m_clock;
    std::vector<Question> m_questions;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::unique_ptr<MdnsQueryClient> createMdnsQueryClient(MdnsTransportOptions options, Clock &clock)
{
    return std::make_unique<TransportQueryClient>(std::move(options), clock);
}

} // namespace orvia
