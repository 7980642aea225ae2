/*
 * Checks a visited address against the sign-in's redirect, endpoint first and state second, and
 * only then reads the code.
 */
#include "orvia_one/features/web_view/oauth_redirect.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::optional<QString> oauthRedirectCode(
    const QUrl &address, const QUrl &redirect, const QString &expectedState)
{
    // A missing "state" reads as an empty string, so an empty expected state would match it and is
    // refused first.
    if (!address.isValid() || !redirect.isValid() || expectedState.isEmpty())
        return std::nullopt;
    // An unwritten port reads as -1, so an explicit :443 does not match an https redirect without
    // one.
    const bool sameEndpoint = address.scheme().compare(redirect.scheme(), Qt::CaseInsensitive) == 0
        && address.host().compare(redirect.host(), Qt::CaseInsensitive) == 0
        && address.port(-1) == redirect.port(-1) && address.path() == redirect.path()
        && address.userInfo().isEmpty();
    if (!sameEndpoint)
        return std::nullopt;
    const QUrlQuery query(address);
    if (query.queryItemValue(u"state"_s, QUrl::FullyDecoded) != expectedState)
        return std::nullopt;
    const QString code = query.queryItemValue(u"code"_s, QUrl::FullyDecoded);
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

} // namespace orvia
