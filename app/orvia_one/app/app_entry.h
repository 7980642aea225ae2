#pragma once

#include "orvia_one/app/app_start_up.h"
#include "orvia_one/app/orvia_one_lite_app.h"

#include <memory>

namespace orvia::engine {
class EngineContext;
} // namespace orvia::engine

namespace orvia {

class OrviaHttpDio;
class ServiceLocator;

// What one run of the app made.
struct AppRunParts
{
    std::unique_ptr<OrviaOneLiteApp> app;
    std::unique_ptr<AppStartUp> startUp;
    ServiceLocator *locator = nullptr;
    OrviaHttpDio *http = nullptr;
};

// Ends a run in the order its parts depend on each other: first the requests in flight are
// cancelled (their callers resume while what they read is still there), then the app object,
// the start-up with its composition root, the locator's singletons, and last the HTTP client,
// which is replaced by a fresh one without connections. The client's connections must close while
// the application object still exists: the TLS ones, closed later from the client's network thread,
// find no TLS backend any more and warn. A null locator or client is skipped.
void endAppRun(AppRunParts &parts);

// Starts the app in the engine's window: puts the launch splash on screen at once (it is the
// window's first frame), then runs the start-up, and replaces the splash by the app once the
// app has drawn its first frame. 0 when the splash is on screen, else 1 (nothing is left then).
// Everything made here goes when the engine stops.
[[nodiscard]] int runOrviaOneApp(engine::EngineContext &context);

} // namespace orvia
