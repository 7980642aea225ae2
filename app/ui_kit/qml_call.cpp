#include "qml_call.h"

#include "core/detach.h"
#include "core/logging.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlInfo>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Owns the task, the callback and the watch on the item and its engine until the task ends.
QCoro::Task<> answer(QCoro::Task<QVariant> task, QPointer<QObject> context,
    QPointer<QJSEngine> engine, QJSValue callback)
{
    QVariant result;
    try {
        result = co_await std::move(task);
    } catch (...) {
        logCaught(u"qml.call"_s, std::current_exception());
        co_return;
    }
    // The item went, or its engine (a closed window, a popped page): nobody is left to tell,
    // and the callback dies unrun with this frame, which a gone engine allows.
    if (!context || !engine || qjsEngine(context) != engine)
        co_return;
    const QJSValue value = engine->toScriptValue(result);
    const QJSValue thrown = callback.call({value});
    if (thrown.isError())
        Logging::w(u"[qml.call] its callback threw"_s, thrown.toString());
}

QCoro::Task<QVariant> nothing(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QVariant();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QmlCall::QmlCall(QCoro::Task<QVariant> &&task)
    : m_task(std::make_shared<std::optional<QCoro::Task<QVariant>>>(std::move(task)))
{ }

QmlCall::QmlCall(QCoro::Task<> &&task) : QmlCall(nothing(std::move(task)))
{ }

void QmlCall::then(QObject *context, const QJSValue &callback)
{
    QJSEngine *engine = context ? qjsEngine(context) : nullptr;
    if (!engine || !callback.isCallable()) {
        qmlWarning(context) << "QmlCall.then needs the item that asks and a function";
        return;
    }
    if (!m_task || !*m_task) {
        qmlWarning(context) << "QmlCall.then: this call has no task, or answered already";
        return;
    }
    QCoro::Task<QVariant> task = std::move(**m_task);
    m_task->reset();
    answer(std::move(task), context, engine, callback);
}

} // namespace orvia

#include "moc_qml_call.cpp"
