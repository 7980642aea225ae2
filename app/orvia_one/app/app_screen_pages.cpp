#include "orvia_one/app/app_screen_pages.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QHash<QString, QString> appScreenPages()
{
    return {
        {u"ConnectionScreen"_s, u"ConnectionPage.qml"_s},
        {u"DeviceErrorScreen"_s, u"DeviceErrorPage.qml"_s},
        {u"DeviceSearchScreen"_s, u"PcDeviceSearchOverlayPage.qml"_s},
        {u"IntroScreen"_s, u"IntroPage.qml"_s},
    };
}

} // namespace orvia
