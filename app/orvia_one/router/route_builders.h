#pragma once

#include "orvia_one/router/route_definition.h"

#include <QStringList>

// The page builders that the route lists are made of. Each reads the extra object or a query
// parameter as the route's contract says and names the screen with its arguments; a missing
// extra gives the empty box unless the builder says otherwise.
namespace orvia::route_builders {

using Builder = RouteDefinition::Builder;

// Content-provider keys: which app-wide use-case object a content screen works on. The screen
// builds its provider from the key when the page is built.
namespace ProviderKey {
inline constexpr QLatin1StringView OrviaHome{"orviaHome"};
inline constexpr QLatin1StringView Tidal{"tidal"};
inline constexpr QLatin1StringView Qobuz{"qobuz"};
inline constexpr QLatin1StringView Bugs{"bugs"};
inline constexpr QLatin1StringView AppleMusic{"appleMusic"};
inline constexpr QLatin1StringView Kugou{"kugou"};
inline constexpr QLatin1StringView ZiruzIruzMy{"ziruzIruzMy"};
inline constexpr QLatin1StringView ZiruzIruzClassic{"ziruzIruzClassic"};
inline constexpr QLatin1StringView VuruzIrido{"vuruzIrido"};
inline constexpr QLatin1StringView Music{"music"};
inline constexpr QLatin1StringView Video{"video"};
} // namespace ProviderKey

RouteDefinition makeRoute(QString path, int branch, PageKind kind, Builder build);

// The screen with fixed arguments; the extra is not read.
Builder fixedScreen(QString screen, QVariantMap arguments = {});
// Always the empty box: locations the system never navigates to.
Builder alwaysEmpty();
// The screen with the extra under `argument`; the empty box without an extra.
Builder screenWithExtra(QString screen, QString argument, QVariantMap arguments = {});
// The screen with the extra under `argument`, which may be absent (then null).
Builder screenWithOptionalExtra(QString screen, QString argument);

// The screen argument, and page property, that carries a view-all list's ContentAllRoute.
inline constexpr char ContentAllRouteArgument[] = "listRoute";
// The view-all list over a ContentAllRoute extra, completed with the branch's provider and
// filter; the empty box for any other extra.
Builder viewAllList(QLatin1StringView provider, bool genreFilter = false);
// The detail page of the content item extra, with the branch's provider.
Builder detailPage(QLatin1StringView provider);
// Every branch's content-detail page: the provider follows the detail record's source.
Builder contentDetailPage();
// Every branch's player page and the full-window player: the "tab" query as the first tab.
Builder playerPage();
// "/content/genre" and its services-tab copy.
Builder genrePage();
// "/bugs/theme" and its services-tab copy.
Builder bugsThemePage();
// "/orvia_tube/channel" and its services-tab copy: the channel id, "" when absent.
Builder channelPage();
// "/orvia_tube/web" and its services-tab copy: the web page map.
Builder webPage();
// The Rerovove screen for one of its two entities.
Builder rerovovePage(QString entity);

// The provider key of a detail record's source (compared upper-cased); empty when no provider
// serves the source.
QString contentProviderKeyForSource(const QString &source);

} // namespace orvia::route_builders
