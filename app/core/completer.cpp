/*
 * Supplies the completer's two non-template parts: the text of its abandonment error and the hop
 * that resumes a suspended coroutine through the application object's event loop.
 */
#include "core/completer.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace orvia {

AbandonedCompleterError::AbandonedCompleterError()
    : std::logic_error("completer dropped without an answer")
{ }

namespace completer_detail {

void resumeLater(std::coroutine_handle<> waiter)
{
    auto *app = QCoreApplication::instance();
    if (!app) {
        waiter.resume();
        return;
    }
    QMetaObject::invokeMethod(
        app, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

} // namespace completer_detail

} // namespace orvia
