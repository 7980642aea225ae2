/*
 * Brings a web view up, loads its first page and parks it at the end, with time limits and repeats
 * around the first two steps. initializeWebView comes first, since loadWebView skips a controller
 * that is not initialised. Both hold the controller through a QPointer and test it again after
 * waiting, because it can be destroyed while they are suspended.
 */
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
// Multiplied by the attempt number. With three attempts at their limit the waits add up to 3 x 12
// s + 0.5 s + 1 s = 37.5 s.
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
            // Kept rather than handled here: C++ allows no co_await inside a catch block, and the
            // pause comes below.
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
    // The error may be from an earlier attempt: if the first throws and the next two return
    // without bringing the view up, the first one's error is passed on.
    if (lastError)
        std::rethrow_exception(lastError);
    throw WebviewInitError();
}

QCoro::Task<FirstLoad> loadWebView(WebviewController *controller, QUrl url,
    std::function<bool()> isMounted, std::function<QCoro::Task<>()> frameWait, Clock *clock)
{
    QPointer<WebviewController> guarded(controller);
    const auto gone
        = [&] { return (isMounted && !isMounted()) || !guarded || !guarded->isInitialized(); };
    for (int frame = 0; frame < 2 && frameWait; ++frame) {
        QCoro::Task<> waiting = frameWait();
        co_await std::move(waiting);
    }
    // Nothing suspends between this test and the first loadUrl, so the pointer is still good for
    // the connects and the call.
    if (gone())
        co_return FirstLoad::Skipped;
    // Listening before the load: a page may report its end before loadUrl returns. A page that
    // failed has answered too (its failure is the view's to show); one that a later ask
    // replaced has not.
    auto answered = std::make_shared<Completer<void>>();
    const QMetaObject::Connection completion
        = QObject::connect(guarded, &WebviewController::loadingStateChanged, guarded,
            [answered](WebviewController::LoadingState state) {
                if (state == WebviewController::LoadingState::NavigationCompleted)
                    answered->safeComplete();
            });
    const QMetaObject::Connection failure
        = QObject::connect(guarded, &WebviewController::loadErrorOccurred, guarded,
            [answered](WebviewController::WebErrorStatus status) {
                if (status != WebviewController::WebErrorStatus::OperationCanceled)
                    answered->safeComplete();
            });
    std::exception_ptr error;
    // Stands when the three asks time out, after 3 x 8 s = 24 s of waiting besides the loadUrl
    // calls.
    FirstLoad outcome = FirstLoad::Hung;
    try {
        // The engine now and then leaves a fresh view's first load hanging: a load that has
        // not answered in time is asked again.
        for (int ask = 1; ask <= LoadAsks; ++ask) {
            QCoro::Task<> loading = guarded->loadUrl(url);
            co_await std::move(loading);
            try {
                // The asks share one completer, so a late answer to the first also ends the wait
                // of the second.
                QCoro::Task<> waiting = awaitWithin(
                    [answered]() { return answered->future(); }, CompletionLimit, clock, guarded);
                co_await std::move(waiting);
                outcome = FirstLoad::Answered;
                break;
            } catch (const WaitTimedOut &) {
                // No answer in time: asked again below.
            }
            // Tested after the last ask too, so a closed screen gives Skipped and not Hung, and a
            // further ask finds a live controller.
            if (gone()) {
                outcome = FirstLoad::Skipped;
                break;
            }
        }
    } catch (...) {
        // Held until both connections are cut; a throw from here would leave them listening.
        error = std::current_exception();
    }
    QObject::disconnect(completion);
    QObject::disconnect(failure);
    if (error)
        std::rethrow_exception(error);
    co_return outcome;
}

QCoro::Task<> stopDesktopWebView(WebviewController *controller)
{
    if (!controller)
        co_return;
    try {
        // Loading the empty page unloads the old one, which ends its scripts and sound.
        QCoro::Task<> parking = controller->loadUrl(QUrl(u"about:blank"_s));
        co_await std::move(parking);
    } catch (...) {
        // A view that cannot be parked is being torn down anyway.
        logCaught(u"webView.stop"_s, std::current_exception());
    }
}

} // namespace orvia
