// The QML modules the music screens load, imported once for the whole area.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_MusicPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)
