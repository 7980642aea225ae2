#pragma once

#include "platform/mdns_browser.h"

#include <QString>

#include <memory>

namespace orvia {

class Clock;

// A browser over the system's mDNS daemon (avahi-daemon, over the system D-Bus), which asks on
// every interface of the PC and answers from its own cache too. A service seen on several
// interfaces or over both protocols is one service: found at its first sighting, lost with its
// last. A resolution resolves it on each sighting; the first answer is the resolved event,
// later answers that change what is known (another address, new TXT) are updated events. The
// daemon names no sender, so the service's addresses stand for the addresses the answers came
// from.
class AvahiMdnsBrowser final : public MdnsBrowser
{
public:
    // Connects to the daemon. Null, with the reason in `error`, when it does not run or the
    // system bus cannot be reached. `serviceType` as for MdnsServiceBrowser; `clock` must
    // outlive the browser.
    [[nodiscard]] static std::unique_ptr<AvahiMdnsBrowser> connect(
        QString serviceType, Clock &clock, QString *error);
    ~AvahiMdnsBrowser() override;

    QCoro::Task<> prepare() override;
    QCoro::Task<> start() override;
    QCoro::Task<> resolve(MdnsService service) override;
    QCoro::Task<> stop() override;
    void setEventHandler(EventHandler handler) override;

private:
    struct Private;

    explicit AvahiMdnsBrowser(std::unique_ptr<Private> d);

    std::unique_ptr<Private> d;
};

} // namespace orvia
