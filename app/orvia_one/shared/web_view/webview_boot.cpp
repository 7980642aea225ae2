#include "orvia_one/shared/web_view/webview_boot.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "orvia_one/shared/util/bounded_wait.h"
#include "orvia_one/shared/web_view/webview_controller.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int InitAttempts = 3;
constexpr std::chrono::milliseconds AttemptLimit{12'000};
constexpr std::chrono::milliseconds AttemptPause{500};
constexpr std::chrono::milliseconds CompletionLimit{8'000};
constexpr int LoadAsks = 3;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<> initializeWebView(WebviewController *controller, Clock *clock)
{
    QPointer<WebviewController> guarded(controller);
    std::exception_ptr lastError;
    for (int attempt = 1; attempt <= InitAttempts; ++attempt) {
        try {
            QCoro::Task<> trying = awaitWithin(
                [guarded]() -> QCoro::Task<> {
                    if (!guarded)
                        throw WebviewInitError();
                    return guarded->initialize();
                },
                AttemptLimit, clock, guarded);
            co_await std::move(trying);
        } catch (...) {
            lastError = std::current_exception();
        }
        if (!guarded)
            throw WebviewInitError();
        if (guarded->isInitialized())
            co_return;
        if (attempt < InitAttempts) {
            QCoro::Task<> pause = clock->delay(AttemptPause * attempt);
            co_await std::move(pause);
        }
    }
    if (lastError)
        std::rethrow_exception(lastError);
    throw WebviewInitError();
}

QCoro::Task<> loadWebView(WebviewController *controller, QUrl url, std::function<bool()> isMounted,
    std::function<QCoro::Task<>()> frameWait, Clock *clock)
{
    QPointer<WebviewController> guarded(controller);
    for (int frame = 0; frame < 2 && frameWait; ++frame) {
        QCoro::Task<> waiting = frameWait();
        co_await std::move(waiting);
    }
    if ((isMounted && !isMounted()) || !guarded || !guarded->isInitialized())
        co_return;
    // Listening before the load: a page may report completion before loadUrl returns.
    auto completed = std::make_shared<Completer<void>>();
    const QMetaObject::Connection listener
        = QObject::connect(guarded, &WebviewController::loadingStateChanged, guarded,
            [completed](WebviewController::LoadingState state) {
                if (state == WebviewController::LoadingState::NavigationCompleted)
                    completed->safeComplete();
            });
    std::exception_ptr failure;
    try {
        // The engine now and then leaves a fresh view's first load hanging: a load that has
        // not completed in time is asked again; the last ask is not waited for.
        for (int ask = 1; ask <= LoadAsks; ++ask) {
            QCoro::Task<> loading = guarded->loadUrl(url);
            co_await std::move(loading);
            if (ask == LoadAsks)
                break;
            try {
                QCoro::Task<> completion = awaitWithin(
                    [completed]() { return completed->future(); }, CompletionLimit, clock, guarded);
                co_await std::move(completion);
                break;
            } catch (const WaitTimedOut &) {
                // Not completed in time: asked again below.
            }
            if ((isMounted && !isMounted()) || !guarded || !guarded->isInitialized())
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    QObject::disconnect(listener);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> stopDesktopWebView(WebviewController *controller)
{
    if (!controller)
        co_return;
    try {
        QCoro::Task<> parking = controller->loadUrl(QUrl(u"about:blank"_s));
        co_await std::move(parking);
    } catch (...) {
        // A view that cannot be parked is being torn down anyway.
        logCaught(u"webView.stop"_s, std::current_exception());
    }
}

} // namespace orvia
