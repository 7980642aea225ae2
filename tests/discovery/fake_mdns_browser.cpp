/*
 * Plays the part of an mDNS browser by replaying the service list of a FakeMdnsNetwork, which must
 * outlive the factory and its browsers. Starting announces stripped copies, resolving sends the
 * full entry of the same name, and both pass through deliver(), which queues a zero-delay timer.
 */
#include "fake_mdns_browser.h"

#include <stdexcept>

namespace orvia::test {

MdnsBrowserFactory FakeMdnsNetwork::factory()
{
    return [this](const QString &) -> std::unique_ptr<MdnsBrowser> {
        ++browsersCreated;
        return std::make_unique<FakeMdnsBrowser>(this);
    };
}

QCoro::Task<> FakeMdnsBrowser::prepare()
{
    if (m_network->failPrepare)
        throw std::runtime_error("no socket");
    co_return;
}

QCoro::Task<> FakeMdnsBrowser::start()
{
    // Taken by value, so blanking the host fields leaves the network's entry whole for resolve().
    for (MdnsService service : std::as_const(m_network->services)) {
        // What a found event knows: the name and the TXT record, not yet the host.
        service.hostAddresses.clear();
        service.hostName.reset();
        service.port = 0;
        deliver({MdnsEventKind::ServiceFound, service});
    }
    co_return;
}

QCoro::Task<> FakeMdnsBrowser::resolve(MdnsService service)
{
    ++m_network->resolutions;
    for (const MdnsService &known : std::as_const(m_network->services)) {
        if (known.name == service.name)
            deliver({MdnsEventKind::ServiceResolved, known});
    }
    co_return;
}

QCoro::Task<> FakeMdnsBrowser::stop()
{
    // A repeated stop counts once, so tests can compare browsersStopped exactly.
    if (!m_state->stopped) {
        m_state->stopped = true;
        ++m_network->browsersStopped;
    }
    co_return;
}

void FakeMdnsBrowser::deliver(MdnsEvent event)
{
    const std::shared_ptr<State> state = m_state;
    m_network->timers.push_back(Clock::instance().singleShot(
        std::chrono::milliseconds(0), &m_network->context, [state, event] {
            // Checked on firing, so a stop also silences events already queued.
            if (!state->stopped && state->handler)
                state->handler(event);
        }));
}

} // namespace orvia::test
