/*
 * Looks a screen name up in a table built on the first call; unlisted names give an empty string.
 */
#include "orvia_one/router/screen_pages.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString screenPageFile(const QString &screen)
{
    static const QHash<QString, QString> pages{
        {u"DeviceSearchScreen"_s, u"PcDeviceSearchOverlayPage.qml"_s},
    };
    return pages.value(screen);
}

} // namespace orvia
