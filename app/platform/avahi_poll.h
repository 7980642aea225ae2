#pragma once

#include <memory>

struct AvahiPoll;

namespace orvia {

// The main loop that avahi-client asks for, on Qt's event loop: its file watches become
// QSocketNotifiers and its time-outs QTimers of the thread that makes the poll. Every client
// made with it must be freed before it.
class AvahiQtPoll
{
public:
    AvahiQtPoll();
    ~AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll &) = delete;
    AvahiQtPoll &operator=(const AvahiQtPoll &) = delete;

    [[nodiscard]] const AvahiPoll *poll() const;

private:
    std::unique_ptr<AvahiPoll> m_poll;
};

} // namespace orvia
