#include "orvia_one/app/auth_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/core/display/app_translations.h"
#include "orvia_one/features/auth/bloc/auth_screens.h"
#include "orvia_one/features/web_view/web_view_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"

#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::unique_ptr<OrviaAuthIdentity> makeAuthIdentity(AppDependencies &root, PlayerAwareGoRouter &router)
{
    return std::make_unique<OrviaAuthIdentity>(OrviaAuthIdentity::Inputs{.auth = &root.authBloc(),
        .openLogin = [router = QPointer(&router)] {
            if (router)
                detach(router->push(u"/login"_s), u"auth.prompt"_s);
        }});
}

std::unique_ptr<AuthScreens> makeAuthScreens(const AuthScreenWiring &wiring)
{
    AppDependencies &root = wiring.root;
    const std::function<DeviceConnection()> connection = root.connectionGetter();
    const QUrl api(root.orviaApiBase());
    const QString origin = api.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
    QPointer<WebViewScreens> webViews(wiring.webViews);
    return std::make_unique<AuthScreens>(AuthScreens::Inputs{
        .parts = {.auth = &root.authBloc(),
            .busy = &root.busyController(),
            .suppression = wiring.suppression,
            .toasts = wiring.toasts,
            .dialogs = wiring.dialogs,
            .deviceToken = [connection] { return connection ? connection().orviaToken.value_or(QString()) : QString(); }},
        .router = &wiring.router,
        .accountOrigin = [origin] { return origin; },
        .languageCode =
            [] {
                const AppTranslator *translator = installedAppTranslator();
                const std::optional<AppLocale> locale
                    = translator ? translator->localizations().locale() : std::nullopt;
                return locale ? locale->languageCode() : QString();
            },
        .webPage =
            [webViews](const QUrl &url) {
                if (!webViews)
                    return UrlRouter::ScreenPage{};
                UrlRouter::ScreenPage page = webViews->screenPages().value(u"InAppWebViewScreen"_s);
                page.properties.insert(
                    u"params"_s, QVariantMap{{u"url"_s, url}, {u"fitted"_s, true}});
                return page;
            }});
}

} // namespace orvia
