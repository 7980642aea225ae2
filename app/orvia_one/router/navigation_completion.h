#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariant>

#include <exception>
#include <memory>

namespace orvia {

// A result that completes once and that any number of coroutines may wait for: the value a
// pushed page is popped with, or the end of a shared close step. Waiters resume from the event
// loop, never inside complete(), so a navigation that completes a page finishes first.
class NavigationCompletion : public QObject
{
    Q_OBJECT

public:
    NavigationCompletion() = default;

    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] QVariant value() const { return m_value; }

    // The first completion wins; later ones are ignored.
    void complete(QVariant value = {});
    void fail(std::exception_ptr error);

    // Waits for the completion; rethrows the error it failed with.
    static QCoro::Task<QVariant> wait(std::shared_ptr<NavigationCompletion> completion);

Q_SIGNALS:
    void completed();

private:
    Q_DISABLE_COPY_MOVE(NavigationCompletion)

    bool m_done = false;
    QVariant m_value;
    std::exception_ptr m_error;
};

} // namespace orvia
