#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/queue/queue_state.h"

#include <optional>

// What the parts of QueueBloc (its loading, its edits, its plays) share: they read the holder's
// state through Bloc<QueueState> and hand their new states to the emitter of their run.

namespace orvia {

using QueueHolder = Bloc<QueueState>;
using QueueEmitter = QueueHolder::Emitter;

// The loaded state of `state`; none before the first load.
[[nodiscard]] inline std::optional<QueueLoadedState> loadedStateOf(const QueueState &state)
{
    if (!state.isLoaded())
        return std::nullopt;
    return state.loaded;
}

// Emits `patch` over the loaded state of `state`; nothing before the first load.
inline void emitPatched(
    const QueueState &state, const QueueLoadedState::Patch &patch, const QueueEmitter &emitter)
{
    if (state.isLoaded())
        emitter(QueueState::of(state.loaded.copyWith(patch)));
}

} // namespace orvia
