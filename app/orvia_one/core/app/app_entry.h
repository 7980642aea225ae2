#pragma once

namespace orvia::engine {
class EngineContext;
} // namespace orvia::engine

namespace orvia {

// Starts the app in the engine's window: puts the launch splash on screen at once (it is the
// window's first frame), then runs the start-up, and replaces the splash by the app once the
// app has drawn its first frame. 0 when the splash is on screen, else 1 (nothing is left then).
// Everything made here goes when the engine stops.
[[nodiscard]] int runOrviaOneApp(engine::EngineContext &context);

} // namespace orvia
