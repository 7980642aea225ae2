#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

namespace orvia {

// What a play request asks before it goes to the streamer: a streamer that plays a CD refuses
// play requests, so none is sent then and the CD notice shows instead. The CD feature's guard
// implements it; the play commands hold it through this interface.
class CdPlayGate
{
public:
    virtual ~CdPlayGate();

    // Shows the CD notice while a CD plays; true then, and the caller plays nothing.
    virtual bool presentCdPlayBlockIfNeeded() const = 0;
    // Runs `action` (a play request) as the player's one queue play: its answer, or none
    // without running it while a CD plays or when another queue play was running. The action's
    // failure reaches the caller.
    [[nodiscard]] virtual QCoro::Task<std::optional<bool>> runPlayStep(
        std::function<QCoro::Task<bool>()> action) const = 0;
};

} // namespace orvia
