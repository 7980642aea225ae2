#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace orvia::runner {

// The end of the desktop session as the program hears it: SIGTERM (how a session ends its
// programs, and how a service manager stops one), SIGHUP (the terminal gone) and SIGINT, turned
// into a call on the event loop (a handler itself may do next to nothing). One at a time per
// process; the signals' handling goes back to what it was when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // `received` runs on the event loop with the signal's number, once per signal received.
    explicit TerminationSignals(
        std::function<void(int signal)> received, QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the signals could not be taken (the program then ends at once on them, as
    // before).
    [[nodiscard]] bool isActive() const { return bool(m_notifier); }

private:
    Q_DISABLE_COPY_MOVE(TerminationSignals)

    void drain();

    std::function<void(int)> m_received;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace orvia::runner
