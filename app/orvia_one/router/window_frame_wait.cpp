/*
 * Suspends the caller until the window swaps its next frame or 100 ms pass; without a window it
 * waits one zero-length delay.
 */
#include "orvia_one/router/window_frame_wait.h"

#include "orvia_one/router/navigation_completion.h"

#include "core/clock.h"

#include <QQuickWindow>

using namespace std::chrono_literals;

namespace orvia {

QCoro::Task<> awaitWindowFrame(QPointer<QQuickWindow> window, Clock *clock)
{
    Q_ASSERT(clock);
    if (!window) {
        QCoro::Task<> turn = clock->delay(0ms);
        co_await std::move(turn);
        co_return;
    }
    auto presented = std::make_shared<NavigationCompletion>();
    NavigationCompletion *raw = presented.get();
    // frameSwapped comes from the render thread; the connection delivers it on this one.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, raw, [raw] { raw->complete(); },
        Qt::SingleShotConnection);
    // A hidden window may swap no frame; without this timer the wait could last forever.
    const TimerHandle fallback = clock->singleShot(100ms, raw, [raw] { raw->complete(); });
    // An idle window draws nothing by itself, so a frame is requested, after the connection is in
    // place.
    window->update();
    QCoro::Task<QVariant> shown = NavigationCompletion::wait(presented);
    co_await std::move(shown);
}

} // namespace orvia
