/*
 * Lets a test wait until the windows have caught up with a change. `settleScene()` first runs the
 * events that may ask for a polish, then `waitForPendingPolish()` waits for the frames that do it.
 */
#include "pending_polish.h"

#include "fakes/test_http_server.h"
#include "test_time_scale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace orvia::test {

void waitForPendingPolish()
{
    struct Waiting
    {
        QPointer<QQuickWindow> window;
        // Shared with the slot, which may run on the render thread; hence the atomic.
        std::shared_ptr<std::atomic<bool>> framed = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::Connection connection = {};
    };
    QList<Waiting> waiting;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        // An unexposed window draws no frame, so waiting for it would use up the whole budget.
        if (!quick || !quick->isExposed() || !QQuickTest::qIsPolishScheduled(quick))
            continue;
        Waiting entry{.window = quick};
        // Emitted after the frame's polish, on the render thread where there is one.
        entry.connection = QObject::connect(
            quick, &QQuickWindow::beforeSynchronizing, quick,
            [framed = entry.framed] { framed->store(true); }, Qt::DirectConnection);
        waiting.append(std::move(entry));
    }
    if (waiting.isEmpty())
        return;
    (void)waitUntil(
        [&waiting] {
            // A window is done once it is gone, has begun a frame's synchronizing or has no polish
            // scheduled any more.
            return std::all_of(waiting.cbegin(), waiting.cend(), [](const Waiting &entry) {
                return !entry.window || entry.framed->load()
                    || !QQuickTest::qIsPolishScheduled(entry.window.data());
            });
        },
        scaledBudget(std::chrono::seconds(5)));
    for (const Waiting &entry : waiting)
        QObject::disconnect(entry.connection);
}

void settleScene()
{
    QCoreApplication::processEvents();
    // processEvents() alone leaves deleteLater() calls pending when no event loop runs, so they
    // are sent by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    waitForPendingPolish();
    QCoreApplication::processEvents();
}

} // namespace orvia::test
