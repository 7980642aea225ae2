#include "engine/engine_entry.h"
#include "orvia_one/app/app_entry.h"
// The static QML plugins of every module of the app.
#include "orvia_qml_plugins.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)

extern "C" Q_DECL_EXPORT int orvia_app_main(orvia::engine::EngineContext *context)
{
    if (!context)
        return 1;
    return orvia::runOrviaOneApp(*context);
}
