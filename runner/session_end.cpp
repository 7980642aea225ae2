/*
 * Turns SIGTERM, SIGHUP and SIGINT into ordinary calls from the event loop. The signal handler
 * writes the signal's number as one byte into a socket pair, a notifier wakes on the other end,
 * and drain hands each byte to the callback. The descriptors and saved handlers are process-wide,
 * so one object listens at a time.
 */
#include "runner/session_end.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvia::runner {

namespace session_end_detail {

constexpr std::array<int, 3> Signals{SIGTERM, SIGHUP, SIGINT};

// The pair the handler writes into and the event loop reads; -1 while no one listens. A signal
// handler may touch nothing else.
std::atomic<int> s_writeEnd{-1};
std::atomic<int> s_readEnd{-1};
std::array<struct sigaction, Signals.size()> s_previous{};

void onSignal(int number)
{
    const int fd = s_writeEnd.load();
    if (fd < 0)
        return;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe drops it: a signal is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

} // namespace session_end_detail

using namespace session_end_detail;

TerminationSignals::TerminationSignals(std::function<void(int)> received, QObject *parent)
    : QObject(parent), m_received(std::move(received))
{
    // A second object made meanwhile stays inert: as it has no notifier, its destructor leaves the
    // first one's handlers alone.
    if (s_readEnd.load() >= 0)
        return;
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;
    s_readEnd = ends[0];
    s_writeEnd = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(ends[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::drain);
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        struct sigaction action = {};
        action.sa_handler = &onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(Signals[i], &action, &s_previous[i]);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The previous handlers return before the ends close, so a later signal no longer goes to
    // onSignal.
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &s_previous[i], nullptr);
    m_notifier.reset();
    ::close(s_writeEnd.exchange(-1));
    ::close(s_readEnd.exchange(-1));
}

void TerminationSignals::drain()
{
    unsigned char byte = 0;
    // One wake-up may cover several signals; the non-blocking read ends the loop once the pair is
    // empty.
    while (::read(s_readEnd.load(), &byte, 1) == 1) {
        if (m_received)
            m_received(byte);
    }
}

} // namespace orvia::runner

#include "moc_session_end.cpp"
