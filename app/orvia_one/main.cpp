#include "engine/engine_entry.h"
#include "orvia_one/app/app_entry.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_AppPlugin)

extern "C" Q_DECL_EXPORT int orvia_app_main(orvia::engine::EngineContext *context)
{
    if (!context)
        return 1;
    return orvia::runOrviaOneApp(*context);
}
