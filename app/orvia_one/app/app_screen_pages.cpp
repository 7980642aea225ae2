#include "orvia_one/app/app_screen_pages.h"

#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/features/shell/bloc/desktop_help_window.h"
#include "orvia_one/features/web_view/web_view_screens.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QHash<QString, UrlRouter::ScreenPage> appScreenPages(const AppScreenHolders &holders)
{
    const QVariantMap device{
        {u"deviceScreens"_s, QVariant::fromValue<QObject *>(holders.deviceScreens)}};
    const QVariantMap intro{
        {u"introScreens"_s, QVariant::fromValue<QObject *>(holders.introScreens)}};
    const QVariantMap cd{{u"cdScreens"_s, QVariant::fromValue<QObject *>(holders.cdScreens)}};
    const QVariantMap web{
        {u"webViewScreens"_s, QVariant::fromValue<QObject *>(holders.webViewScreens)}};
    QHash<QString, UrlRouter::ScreenPage> pages{
        {u"AmpSearchScreen"_s, {u"AmpSearchOverlayPage.qml"_s, device}},
        {u"CdRootScreen"_s, {u"CdRootPage.qml"_s, cd}},
        {u"ConnectionScreen"_s, {u"ConnectionPage.qml"_s, device}},
        {u"DeviceErrorScreen"_s, {u"DeviceErrorPage.qml"_s, device}},
        {u"DeviceSearchScreen"_s, {u"PcDeviceSearchOverlayPage.qml"_s, device}},
        {u"IntroScreen"_s, {u"IntroPage.qml"_s, intro}},
        {u"InAppWebViewScreen"_s, {u"InAppWebViewPage.qml"_s, web}},
        {u"NetworkTestScreen"_s, {u"NetworkTestPage.qml"_s, device}},
    };
    if (holders.helpWindow) {
        pages.insert(u"HomeScreen"_s,
            {u"HomePage.qml"_s,
                {{u"helpWindow"_s, QVariant::fromValue<QObject *>(holders.helpWindow)}}});
    }
    return pages;
}

} // namespace orvia
