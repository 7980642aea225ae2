#include "core/redaction.h"
#include "engine/engine_entry.h"
#include "orvia_one/core/app_ui.h"
#include "services/network_log/network_log.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

using namespace Qt::Literals::StringLiterals;

namespace {

// Until the intro and the saved streamer decide it, the app opens on home.
const QString FirstLocation = u"/home"_s;

} // namespace

extern "C" Q_DECL_EXPORT int orvia_app_main(orvia::engine::EngineContext *context)
{
    // Before anything logs: no line may carry a secret.
    orvia::installLogRedaction();
    orvia::NetworkLog::instance().configureLogDirectory(orvia::NetworkLog::defaultLogDirectory());

    QQmlEngine *engine = context->qmlEngine();
    QQuickWindow *window = context->window();
    // The app's QML modules are compiled into its resources.
    engine->addImportPath(u"qrc:/"_s);

    auto *ui = new orvia::AppUi(window, FirstLocation, engine);

    QQmlComponent component(engine, QUrl(u"qrc:/Orvia/App/Main.qml"_s));
    QObject *root = component.beginCreate(engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item) {
        qWarning("The app's root could not be created: %s", qPrintable(component.errorString()));
        delete root;
        return 1;
    }
    component.setInitialProperties(root, ui->rootProperties());
    // Parent and owner before the bindings run, so the root fills the window from the start
    // and goes with it.
    item->setParent(window->contentItem());
    item->setParentItem(window->contentItem());
    component.completeCreate();
    if (component.isError()) {
        qWarning("The app's root could not be created: %s", qPrintable(component.errorString()));
        return 1;
    }
    return 0;
}
