#pragma once

#include "core/clock.h"
#include "platform/mdns_browser.h"

#include <QList>
#include <QObject>

#include <vector>

#include <memory>

namespace orvia::test {

// An mDNS "network" for browse tests: the services it holds are found when a browser starts
// and resolved when asked, each event delivered from the event loop as a real one would be.
struct FakeMdnsNetwork
{
    QList<MdnsService> services;
    int browsersCreated = 0;
    int browsersStopped = 0;
    int resolutions = 0;
    bool failPrepare = false;
    QObject context;
    std::vector<TimerHandle> timers;

    [[nodiscard]] MdnsBrowserFactory factory();
};

class FakeMdnsBrowser final : public MdnsBrowser
{
public:
    explicit FakeMdnsBrowser(FakeMdnsNetwork *network) : m_network(network) { }

    QCoro::Task<> prepare() override;
    QCoro::Task<> start() override;
    QCoro::Task<> resolve(MdnsService service) override;
    QCoro::Task<> stop() override;
    void setEventHandler(EventHandler handler) override { m_state->handler = std::move(handler); }

private:
    struct State
    {
        EventHandler handler;
        bool stopped = false;
    };

    void deliver(MdnsEvent event);

    FakeMdnsNetwork *m_network;
    // Shared with events still on their way, which may arrive after the browser is gone.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace orvia::test
