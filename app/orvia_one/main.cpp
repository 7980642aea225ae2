#include "engine/engine_entry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

extern "C" Q_DECL_EXPORT int orvia_app_main(orvia::engine::EngineContext *context)
{
    QQmlEngine *engine = context->qmlEngine();
    QQuickWindow *window = context->window();
    // The app's QML modules are compiled into its resources.
    engine->addImportPath(u"qrc:/"_s);

    QQmlComponent component(engine, QUrl(u"qrc:/Orvia/App/Main.qml"_s));
    QObject *root = component.beginCreate(engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item) {
        qWarning("The app's root could not be created: %s", qPrintable(component.errorString()));
        delete root;
        return 1;
    }
    // Parent and owner before the bindings run, so the root fills the window from the start
    // and goes with it.
    item->setParent(window->contentItem());
    item->setParentItem(window->contentItem());
    component.completeCreate();
    return 0;
}
