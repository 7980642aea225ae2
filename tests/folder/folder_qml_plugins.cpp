// The QML modules the folder feature's screens load, imported once for the whole area.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_FolderPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
