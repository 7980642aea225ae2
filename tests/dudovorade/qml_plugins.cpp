#include <QtQml/qqmlextensionplugin.h>

// The modules the store pane's QML loads, once for the whole area.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_DudovoradePlugin)
