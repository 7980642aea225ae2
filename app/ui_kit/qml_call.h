#pragma once

#include <QCoroTask>
#include <QJSValue>
#include <QMetaType>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <utility>

namespace orvia {

// A call from QML into C++ that answers later: what an invokable returns when its screen
// wants to hear the end (a pull-to-refresh that closes, a toast key to show, a row to scroll
// to). QML chains on it with the item that asked and what to run:
//
//     onRefreshRequested: root.view.refresh().then(pull, () => pull.controller.finish())
//
// The callback runs with the task's value once the task ends, and only while that item and
// its engine still live: a window closed or a page popped while the call was out drops it
// unrun. A task that throws runs nothing either; what it threw is logged. The call owns
// itself until its task ends, so a task must end, as its owner's guard makes it do once the
// owner goes.
class QmlCall
{
    Q_GADGET
    QML_VALUE_TYPE(qmlCall)

public:
    QmlCall() = default;
    QmlCall(QCoro::Task<QVariant> &&task);
    template<typename T>
    QmlCall(QCoro::Task<T> &&task)
        : QmlCall(task.then([](T &&result) -> QCoro::Task<QVariant> {
            co_return QVariant::fromValue(std::forward<T>(result));
        }))
    { }
    QmlCall(QCoro::Task<> &&task);

    // Runs `callback` with the value once the task ends, if `context` and the engine it
    // lives in are still there then. A call answers once: a second `then` only warns.
    Q_INVOKABLE void then(QObject *context, const QJSValue &callback);

private:
    // Shared, as QML copies the value it is given; the first `then` takes the task.
    std::shared_ptr<std::optional<QCoro::Task<QVariant>>> m_task;
};

} // namespace orvia

Q_DECLARE_METATYPE(orvia::QmlCall)
