#pragma once

#include "orvia_one/shared/player/cd_play_gate.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace orvia::test {

// A CD gate that refuses while `cdPlays` is set and otherwise runs each queue play at once,
// counting the checks and the queue plays it was asked for.
class FakeCdPlayGate : public CdPlayGate
{
public:
    bool presentCdPlayBlockIfNeeded() const override
    {
        ++checks;
        return cdPlays;
    }

    QCoro::Task<std::optional<bool>> runPlayStep(
        std::function<QCoro::Task<bool>()> action) const override
    {
        ++steps;
        return run(cdPlays, std::move(action));
    }

    bool cdPlays = false;
    mutable int checks = 0;
    mutable int steps = 0;

private:
    static QCoro::Task<std::optional<bool>> run(
        bool refused, std::function<QCoro::Task<bool>()> action)
    {
        if (refused)
            co_return std::nullopt;
        co_return co_await action();
    }
};

} // namespace orvia::test
