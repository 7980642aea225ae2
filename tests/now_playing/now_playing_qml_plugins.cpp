// The QML modules the related panel loads, imported once for the whole area.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_NowPlayingPlugin)
