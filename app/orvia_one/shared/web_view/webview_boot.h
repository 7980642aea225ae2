#pragma once

#include <QCoroTask>
#include <QUrl>

#include <functional>
#include <stdexcept>

namespace orvia {

class Clock;
class WebviewController;

class WebviewInitError : public std::runtime_error
{
public:
    WebviewInitError() : std::runtime_error("webview_init_failed") { }
};

// Brings `controller` up: at most 3 attempts of at most 12 s each, 500 ms after the first
// and 1000 ms after the second. Completes as soon as the controller reports itself initialised
// after an attempt (even one that timed out or failed); otherwise fails with the last error, or
// with WebviewInitError when no attempt failed.
QCoro::Task<> initializeWebView(WebviewController *controller, Clock *clock);

// What came of a first load.
enum class FirstLoad {
    // The page completed, or failed: the view answered.
    Answered,
    // Three asks, each left without an answer for 8 s: the view is stuck.
    Hung,
    // Nothing was loaded: the screen went, or the view is not up.
    Skipped,
};

// Loads the first page once two frames have been drawn (`frameWait` completes after the next
// frame), and only while `isMounted` (may be empty) holds and the controller is up. When the
// page has neither completed nor failed after 8 s it is loaded again, at most twice, 8 s
// apart.
// Errors of the load itself other than the time-out reach the caller.
QCoro::Task<FirstLoad> loadWebView(WebviewController *controller, QUrl url,
    std::function<bool()> isMounted, std::function<QCoro::Task<>()> frameWait, Clock *clock);

// Parks a view on an empty page; `controller` may be null. Never fails.
QCoro::Task<> stopDesktopWebView(WebviewController *controller);

} // namespace orvia
