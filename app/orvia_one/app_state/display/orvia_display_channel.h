#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;

namespace engine {
class Messenger;
}

// Five display measures as a native display service would report them, m1 to m5 in order;
// m4 only takes part in the change test.
struct OrviaDisplayMetrics
{
    double m1 = 0;
    double m2 = 0;
    double m3 = 0;
    double m4 = 0;
    double m5 = 0;

    friend bool operator==(const OrviaDisplayMetrics &, const OrviaDisplayMetrics &) = default;
};

// The method channel "orvia/display" to the runner. The desktop runner has no handler for it,
// so every call answers "not implemented" and the callers take their fallbacks; a call fails
// quietly (no log) and never waits longer than CallLimit. The start-up keeps one.
class OrviaDisplayChannel
{
public:
    static constexpr auto ChannelName = "orvia/display";
    static constexpr std::chrono::milliseconds CallLimit{300};

    // Calls one method and returns the success value; throws when the call fails.
    using Invoker = std::function<QCoro::Task<QVariant>(QString method)>;

    // Without an invoker (overMessenger(context->messenger()) for the runner's) every call
    // fails, as on a runner without a handler. An empty invoker removes it. `clock` times
    // CallLimit; required with an invoker, and it must outlive the installation.
    void setInvoker(Invoker invoker, Clock *clock);
    // Calls on "orvia/display" of `messenger`, which must outlive the invoker; an error or
    // "not implemented" answer is thrown.
    [[nodiscard]] static Invoker overMessenger(engine::Messenger &messenger);

    // "isTablet": the bool answer, else std::nullopt (no answer, a null or any failure).
    QCoro::Task<std::optional<bool>> isTablet() const;
    // No native side reports metrics in this system: always std::nullopt.
    static QCoro::Task<std::optional<OrviaDisplayMetrics>> getMetrics();

private:
    Invoker m_invoker;
    Clock *m_clock = nullptr;
};

} // namespace orvia
