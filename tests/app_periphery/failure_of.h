#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>

namespace orvia::test {

// What `task` failed with, as an E, or nothing (empty) when it succeeded or failed otherwise.
// QCoro::waitFor never returns for a task that throws; wait for this one instead.
template<typename E = std::exception, typename T>
QCoro::Task<QString> failureTextOf(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const E &error) {
        const QString text = QString::fromUtf8(error.what());
        co_return text.isEmpty() ? QStringLiteral("(failed)") : text;
    } catch (...) { }
    co_return QString();
}

} // namespace orvia::test
