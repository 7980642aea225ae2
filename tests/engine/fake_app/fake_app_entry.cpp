// A small app for the engine host to load in tests. It draws a root item, answers the channel
// "test/app" and records every call the runner makes to it, which "test/app" "calls" returns.

#include "engine/engine_entry.h"
#include "engine/method_channel.h"

#include <QPoint>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using orvia::engine::MethodCall;
using orvia::engine::MethodReply;
using orvia::engine::MethodResponder;

namespace fake_app {

bool loadRoot(orvia::engine::EngineContext *context)
{
    QQmlComponent component(context->qmlEngine());
    component.setData("import QtQuick\nRectangle { anchors.fill: parent; color: \"#203040\" }",
        QUrl(u"fake_app.qml"_s));
    auto *item
        = qobject_cast<QQuickItem *>(component.beginCreate(context->qmlEngine()->rootContext()));
    if (!item)
        return false;
    item->setParent(context->window()->contentItem());
    item->setParentItem(context->window()->contentItem());
    component.completeCreate();
    return true;
}

void answer(orvia::engine::EngineContext *context, const std::shared_ptr<QVariantList> &calls,
    const MethodCall &call, const MethodResponder &responder)
{
    if (call.method == u"arguments"_s) {
        responder.success(context->arguments());
    } else if (call.method == u"assetsPath"_s) {
        responder.success(context->assetsPath());
    } else if (call.method == u"calls"_s) {
        responder.success(*calls);
    } else if (call.method == u"echo"_s) {
        responder.success(call.arguments);
    } else if (call.method == u"fail"_s) {
        responder.error(u"E_TEST"_s, u"failed on purpose"_s, call.arguments);
    } else if (call.method == u"badValue"_s) {
        responder.success(QVariant::fromValue(QPoint(1, 2)));
    } else if (call.method == u"twice"_s) {
        responder.success(1);
        responder.success(2);
    } else if (call.method == u"never"_s) {
        // Left unanswered on purpose.
    } else if (call.method == u"callRunner"_s) {
        // Forwards a call to the runner: arguments {channel, method, arguments}.
        const QVariantMap request = call.arguments.toMap();
        context->messenger().invokeMethod(request.value(u"channel"_s).toString(),
            {request.value(u"method"_s).toString(), request.value(u"arguments"_s)},
            [responder](const MethodReply &reply) { responder.reply(reply); });
    } else if (call.method == u"openHelpWindow"_s) {
        auto *window = new QQuickWindow;
        static_cast<QObject *>(window)->setParent(context->qmlEngine());
        context->secondaryWindowCreated(window);
        responder.success();
    } else {
        responder.notImplemented();
    }
}

} // namespace fake_app

extern "C" Q_DECL_EXPORT int orvia_app_main(orvia::engine::EngineContext *context)
{
    if (context->arguments().contains(u"--fail-start"_s))
        return 3;
    if (!fake_app::loadRoot(context))
        return 2;
    auto calls = std::make_shared<QVariantList>();
    for (const QString &channel : {u"orvia/window"_s, u"orvia/deep_link"_s}) {
        context->messenger().setMethodCallHandler(
            channel, [calls, channel](const MethodCall &call, const MethodResponder &responder) {
                calls->append(QVariantMap{{u"channel"_s, channel}, {u"method"_s, call.method},
                    {u"arguments"_s, call.arguments}});
                responder.success();
            });
    }
    context->messenger().setMethodCallHandler(
        u"test/app"_s, [context, calls](const MethodCall &call, const MethodResponder &responder) {
            fake_app::answer(context, calls, call, responder);
        });
    // As the real app does: the runner waits for its word that the first page is drawn.
    if (context->arguments().contains(u"--hold-first-page"_s))
        context->messenger().invokeMethod(u"orvia/window"_s, {u"holdUntilFirstPage"_s, {}});
    return 0;
}
