/*
 * A one-time result, either a value or an error, that several coroutines can await.
 */
#include "orvia_one/router/navigation_completion.h"

#include <QCoroSignal>

namespace orvia {

void NavigationCompletion::complete(QVariant value)
{
    if (m_done)
        return;
    // The state is set before the signal because a waiter may resume inside the emit and read it
    // at once.
    m_done = true;
    m_value = std::move(value);
    Q_EMIT completed();
}

void NavigationCompletion::fail(std::exception_ptr error)
{
    if (m_done)
        return;
    m_done = true;
    m_error = std::move(error);
    Q_EMIT completed();
}

// The shared pointer is taken by value, so the suspended coroutine keeps the completion alive.
QCoro::Task<QVariant> NavigationCompletion::wait(std::shared_ptr<NavigationCompletion> completion)
{
    // A late waiter must skip the wait, as the signal is not emitted a second time.
    if (!completion->m_done) {
        auto completed = qCoro(completion.get(), &NavigationCompletion::completed);
        co_await std::move(completed);
    }
    if (completion->m_error)
        std::rethrow_exception(completion->m_error);
    // Every waiter gets the value: a copy each.
    co_return QVariant(completion->m_value);
}

} // namespace orvia

#include "moc_navigation_completion.cpp"
