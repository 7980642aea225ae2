// The QML modules this area's scenes load: the kit and every module of the app, as the root
// imports them. One file imports them for the whole area (a plugin is imported once per program).
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
#include "orvia_qml_plugins.h"
