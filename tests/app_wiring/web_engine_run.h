#pragma once

#include "runner/start_up.h"
#include "web_engine_trust.h"

#include <QtGlobal>

namespace orvia::test {

// Whether this run of the area shows pages in the real web engine: the test
// "app_wiring_web_page" sets ORVIA_APP_WIRING_WEB_ENGINE, and only its classes need it. Called
// while the program's statics are made (the classes register themselves then), so that the
// application is prepared for web views as the program prepares it, before the application
// object. The tests run as root, where Chromium's sandbox cannot start; background networking,
// component updates and first-run work are off so the engine talks to nothing but the loopback
// pages, whose certificates come from webEngineCa(), which the engine trusts from its start (or,
// when it could not be made to, is told to take whatever certificate it meets).
inline bool isWebEngineRun()
{
    static const bool ready = [] {
        if (!qEnvironmentVariableIsSet("ORVIA_APP_WIRING_WEB_ENGINE"))
            return false;
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            trustTestCaInWebEngine()
                ? "--disable-background-networking --disable-component-update --no-first-run"
                : "--disable-background-networking --disable-component-update --no-first-run "
                  "--ignore-certificate-errors");
        runner::prepareScene();
        return true;
    }();
    return ready;
}

} // namespace orvia::test
