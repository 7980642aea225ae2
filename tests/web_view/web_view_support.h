#pragma once

#include "runner/start_up.h"

#include <QCoroTask>
#include <QtGlobal>

namespace orvia::test {

// The application is prepared for web views as the program prepares it, before the application
// object, which the test main makes: this runs while the program's statics are made, once for
// every area whose tests open pages. The tests run as root, where Chromium's sandbox cannot
// start, so it is switched off for them (the documented switch); background networking,
// component updates and first-run work are off so the engine talks to nothing but the loopback
// pages.
inline const bool webEngineReady = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        "--disable-background-networking --disable-component-update --no-first-run");
    runner::prepareScene();
    return true;
}();

// A frame wait that is over at once: the tests' views draw whenever they like.
inline QCoro::Task<> noFrame()
{
    co_return;
}

} // namespace orvia::test
