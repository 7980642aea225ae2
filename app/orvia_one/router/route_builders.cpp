/*
 * Makes the functions that turn a navigation's RouteState into a ScreenBuild, a screen name with
 * its arguments. Each factory captures its settings by value and returns a lambda that runs later,
 * when a page is built, so one builder can serve many navigations and keeps nothing between them.
 * Builders that need an extra test it before use and answer an unsuitable one with a default
 * ScreenBuild, whose empty name marks the empty box. The content-detail builder also goes through
 * contentProviderKeyForSource to turn a record's source text into a provider key.
 */
#include "orvia_one/router/route_builders.h"

#include "orvia_one/router/content_all_route.h"

#include "orvia_one/router/route_extras.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::route_builders {

RouteDefinition makeRoute(QString path, int branch, PageKind kind, Builder build)
{
    RouteDefinition route;
    route.path = std::move(path);
    route.branch = branch;
    route.kind = kind;
    route.build = std::move(build);
    return route;
}

Builder fixedScreen(QString screen, QVariantMap arguments)
{
    // The lambda outlives this call, so it must own the name and the arguments rather than refer
    // to the parameters.
    return [screen = std::move(screen), arguments = std::move(arguments)](const RouteState &) {
        return ScreenBuild{screen, arguments};
    };
}

Builder alwaysEmpty()
{
    return [](const RouteState &) { return ScreenBuild{}; };
}

Builder screenWithExtra(QString screen, QString argument, QVariantMap arguments)
{
    return [screen = std::move(screen), argument = std::move(argument),
               arguments = std::move(arguments)](const RouteState &state) {
        if (route_extra::isAbsent(state.extra))
            return ScreenBuild{};
        // The captured map serves later builds too, so the extra goes into a copy. An extra under
        // a name that the fixed arguments already use replaces that argument.
        QVariantMap built = arguments;
        built.insert(argument, state.extra);
        return ScreenBuild{screen, built};
    };
}

Builder screenWithOptionalExtra(QString screen, QString argument)
{
    return [screen = std::move(screen), argument = std::move(argument)](const RouteState &state) {
        // A JavaScript null or undefined becomes an invalid QVariant, so the screen meets one form
        // of absence, and the argument's name is still in the map.
        const QVariant extra = route_extra::isAbsent(state.extra) ? QVariant() : state.extra;
        return ScreenBuild{screen, {{argument, extra}}};
    };
}

Builder viewAllList(QLatin1StringView provider, bool genreFilter)
{
    // A QLatin1StringView only points at its text; the QString copy keeps the key valid whenever
    // the builder runs.
    return [provider = QString(provider), genreFilter](const RouteState &state) {
        // The type must match exactly. A map with the same field names is not converted and gives
        // the empty box.
        if (state.extra.metaType() != QMetaType::fromType<ContentAllRoute>())
            return ScreenBuild{};
        // This is a copy of the caller's route: its title and source are kept, while provider and
        // filter are overwritten whatever the caller set.
        ContentAllRoute route = state.extra.value<ContentAllRoute>();
        route.providerKey = provider;
        route.showAppTypeFilter = genreFilter;
        return ScreenBuild{u"ContentAllScreen"_s,
            {{QString::fromLatin1(ContentAllRouteArgument), QVariant::fromValue(route)}}};
    };
}

Builder detailPage(QLatin1StringView provider)
{
    return [provider = QString(provider)](const RouteState &state) {
        if (route_extra::isAbsent(state.extra))
            return ScreenBuild{};
        return ScreenBuild{
            u"DetailScreen"_s, {{u"item"_s, state.extra}, {u"provider"_s, provider}}};
    };
}

Builder contentDetailPage()
{
    return [](const RouteState &state) {
        const auto record = route_extra::asMap(state.extra);
        if (!record)
            return ScreenBuild{};
        // A missing source reads as an empty text, which has no provider key and so ends in the
        // empty box. A source of "tidal_video" is upper-cased, matches TIDAL_VIDEO and gives
        // "tidal".
        const QString provider = contentProviderKeyForSource(record->value(u"source"_s).toString());
        if (provider.isEmpty())
            return ScreenBuild{};
        return ScreenBuild{
            u"DetailScreen"_s, {{u"item"_s, record->value(u"item"_s)}, {u"provider"_s, provider}}};
    };
}

Builder playerPage()
{
    return [](const RouteState &state) {
        bool isNumber = false;
        // The flag tells a real number from a failed conversion: "tab=2" opens tab 2, while
        // "tab=abc" or no tab at all opens tab 0.
        const int tab = state.queryValue(u"tab"_s).toInt(&isNumber);
        return ScreenBuild{u"PlayerScreen"_s, {{u"initialTab"_s, isNumber ? tab : 0}}};
    };
}

Builder genrePage()
{
    return [](const RouteState &state) {
        const auto record = route_extra::asMap(state.extra);
        if (!record)
            return ScreenBuild{};
        // Only the record itself is required; a field it lacks becomes an empty text and the page
        // is still built.
        return ScreenBuild{u"GenreDetailScreen"_s,
            {{u"title"_s, record->value(u"title"_s).toString()},
                {u"basePath"_s, record->value(u"basePath"_s).toString()}}};
    };
}

Builder bugsThemePage()
{
    return [](const RouteState &state) {
        const auto record = route_extra::asMap(state.extra);
        if (!record)
            return ScreenBuild{};
        // A missing field reads as an empty list, so a record without themes is treated like no
        // record.
        const QVariantList themes = record->value(u"themes"_s).toList();
        if (themes.isEmpty())
            return ScreenBuild{};
        const QVariant selected = record->value(u"selectedId"_s);
        // The id is passed on as text, so a number 7 arrives as "7". An absent id stays null,
        // because toString would turn it into an empty text.
        return ScreenBuild{u"BugsThemeScreen"_s,
            {{u"themes"_s, themes},
                {u"selectedId"_s,
                    route_extra::isAbsent(selected) ? QVariant() : QVariant(selected.toString())}}};
    };
}

Builder channelPage()
{
    return [](const RouteState &state) {
        const QString channelId
            = route_extra::isAbsent(state.extra) ? u""_s : state.extra.toString();
        return ScreenBuild{u"ZiruzIruzChannelDetailScreen"_s, {{u"channelId"_s, channelId}}};
    };
}

Builder webPage()
{
    return [](const RouteState &state) {
        // Anything but a map reads as an empty map, which has no address.
        const QVariantMap map = route_extra::asMap(state.extra).value_or(QVariantMap());
        const QVariant url = map.value(u"url"_s);
        const QString address = route_extra::isAbsent(url) ? QString() : url.toString();
        if (address.isEmpty())
            return ScreenBuild{};
        const QVariant title = map.value(u"title"_s);
        const QVariant fullPage = map.value(u"fullpage"_s);
        // Only a bool true or the exact text "true" counts. A plain toBool would also accept other
        // texts, such as "yes", and numbers such as 1.
        const bool isFullPage
            = (fullPage.metaType() == QMetaType::fromType<bool>() && fullPage.toBool())
            || (fullPage.metaType() == QMetaType::fromType<QString>()
                && fullPage.toString() == u"true");
        return ScreenBuild{u"ZiruzIruzWebScreen"_s,
            {{u"url"_s, address},
                {u"title"_s,
                    route_extra::isAbsent(title) ? QVariant() : QVariant(title.toString())},
                {u"fullPage"_s, isFullPage}}};
    };
}

Builder rerovovePage(QString entity)
{
    return fixedScreen(u"RerovoveScreen"_s, {{u"entity"_s, std::move(entity)}});
}

QString contentProviderKeyForSource(const QString &source)
{
    const QString key = source.toUpper();
    if (key == u"QOBUZ")
        return ProviderKey::Qobuz;
    if (key == u"TIDAL" || key == u"TIDAL_VIDEO")
        return ProviderKey::Tidal;
    if (key == u"BUGS" || key == u"BUGS_VIDEO" || key == u"BUGS_MV")
        return ProviderKey::Bugs;
    if (key == u"KUGOU")
        return ProviderKey::Kugou;
    if (key == u"APPLE_MUSIC")
        return ProviderKey::AppleMusic;
    // The video service's own provider is the one over its use-case object, as on its "my"
    // pages.
    if (key == u"ZIRUZIRUZ" || key == u"YOUTUBE")
        return ProviderKey::ZiruzIruzMy;
    if (key == u"ORVIA" || key == u"UNITED")
        return ProviderKey::OrviaHome;
    if (key == u"MUSIC")
        return ProviderKey::Music;
    if (key == u"VIDEO")
        return ProviderKey::Video;
    return {};
}

} // namespace orvia::route_builders
