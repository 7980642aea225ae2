#include "orvia_one/app/app_screen_pages.h"

#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/features/shell/bloc/desktop_help_window.h"
#include "orvia_one/features/web_view/web_view_screens.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A screen page of a feature: `file`.qml of the feature's QML module Orvia.Features.<feature>,
// named in full, since the page stacks resolve a page's file from beside their own.
QString page(const QString &feature, const QString &file)
{
    return u"qrc:/Orvia/Features/"_s + feature + u'/' + file + u".qml"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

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
        {u"AmpSearchScreen"_s, {page(u"DeviceSearch"_s, u"AmpSearchOverlayPage"_s), device}},
        {u"CdRootScreen"_s, {page(u"Cd"_s, u"CdRootPage"_s), cd}},
        {u"ConnectionScreen"_s, {page(u"DeviceSearch"_s, u"ConnectionPage"_s), device}},
        {u"DeviceErrorScreen"_s, {page(u"DeviceSearch"_s, u"DeviceErrorPage"_s), device}},
        {u"DeviceSearchScreen"_s,
            {page(u"DeviceSearch"_s, u"PcDeviceSearchOverlayPage"_s), device}},
        {u"IntroScreen"_s, {page(u"Intro"_s, u"IntroPage"_s), intro}},
        {u"InAppWebViewScreen"_s, {page(u"WebView"_s, u"InAppWebViewPage"_s), web}},
        {u"NetworkTestScreen"_s, {page(u"DeviceSearch"_s, u"NetworkTestPage"_s), device}},
    };
    if (holders.helpWindow) {
        pages.insert(u"HomeScreen"_s,
            {page(u"Home"_s, u"HomePage"_s),
                {{u"helpWindow"_s, QVariant::fromValue<QObject *>(holders.helpWindow)}}});
    }
    return pages;
}

} // namespace orvia
