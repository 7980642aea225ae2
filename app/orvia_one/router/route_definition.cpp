#include "orvia_one/router/route_definition.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString pageKindName(PageKind kind)
{
    switch (kind) {
    case PageKind::Branch:
        return u"branch"_s;
    case PageKind::ServiceRoot:
        return u"serviceRoot"_s;
    case PageKind::ShellContent:
        return u"shellContent"_s;
    case PageKind::DeviceError:
        return u"deviceError"_s;
    case PageKind::Standard:
        return u"standard"_s;
    case PageKind::PlayerOverlay:
        return u"playerOverlay"_s;
    case PageKind::DeviceSearchOverlay:
        return u"deviceSearchOverlay"_s;
    case PageKind::RemoteControlOverlay:
        return u"remoteControlOverlay"_s;
    case PageKind::NotFound:
        return u"notFound"_s;
    case PageKind::Shell:
        return u"shell"_s;
    case PageKind::Plain:
        return u"plain"_s;
    }
    return {};
}

PageTransition transitionOf(PageKind kind, std::optional<int> reverseMs)
{
    switch (kind) {
    case PageKind::Branch:
        return {250, reverseMs.value_or(200), true};
    // The platform's standard page and plain pages use the same fade as branch pages: the
    // desktop has no platform slide of its own.
    case PageKind::Standard:
    case PageKind::Plain:
        return {250, 200, true};
    // An account page covers only the shell's content area: the side navigation and the mini
    // player stay painted beside and below it.
    case PageKind::ShellContent:
        return {250, 200, false};
    case PageKind::PlayerOverlay:
        return {420, 360, true};
    // The remote control is a panel over the page it was opened from, which stays painted.
    case PageKind::RemoteControlOverlay:
        return {180, 150, false, true};
    case PageKind::DeviceError:
        return {0, 0, false};
    case PageKind::ServiceRoot:
    case PageKind::DeviceSearchOverlay:
    case PageKind::NotFound:
    case PageKind::Shell:
        return {0, 0, true};
    }
    return {};
}

QString RouteState::queryValue(const QString &name) const
{
    if (!query.hasQueryItem(name))
        return {};
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

RouteState parseLocation(const QString &location, QVariant extra, int pageKey)
{
    // Split by hand rather than through QUrl: a text such as "//home" or "x:/home" must stay a
    // path that matches nothing, not become a host or a scheme.
    QStringView rest(location);
    if (const auto hash = rest.indexOf(u'#'); hash >= 0)
        rest = rest.left(hash);
    const auto question = rest.indexOf(u'?');
    RouteState state;
    state.location = location;
    state.path = (question >= 0 ? rest.left(question) : rest).toString();
    if (question >= 0)
        state.query = QUrlQuery(rest.mid(question + 1).toString());
    state.extra = std::move(extra);
    state.pageKey = pageKey;
    return state;
}

} // namespace orvia
