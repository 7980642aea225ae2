#pragma once

#include "orvia_one/features/links/share_target.h"

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

// Where the resolver's requests may go. Every hop (the first address too) must be HTTPS, on
// the hosts of its kind of link (the Tidal domain and its short-link hosts; the maker's domain),
// and resolve to public addresses only: a short link cannot lead the app to a private or
// loopback service. Requests carry no cookies and keep none.
struct ShareFetchRules
{
    using Resolve = std::function<QCoro::Task<QList<QHostAddress>>(QString host)>;

    // The connection and idle time-out of each request.
    std::chrono::milliseconds timeout = std::chrono::seconds(6);
    // Where the request for a checked address is sent; empty: the address itself. Tests send
    // it to a loopback server while the rules see the public address.
    std::function<QUrl(const QUrl &checked)> transport;
    // The addresses of a host name; empty: the system's resolver.
    Resolve resolve;
};

// Reads shared texts that need the network first: Tidal short links are followed hop by hop
// (at most 8 requests) until a hop is a Tidal link the parser reads; the maker's share pages
// (at most 5 requests) are read, at most their first 262,144 characters, for the real link
// they name. Every failure (no connection, time-out, a hop the rules refuse, malformed text)
// gives nothing, never an error. Of several "location" values the platform's client keeps the
// last, which passes the same rules.
class ShareLinkResolver
{
public:
    explicit ShareLinkResolver(ShareFetchRules rules = {});

    [[nodiscard]] QCoro::Task<std::optional<ShareTarget>> parseSharedTextAsync(QString text) const;

    // The address a Tidal short link leads to (itself when its first answer has no location).
    [[nodiscard]] QCoro::Task<std::optional<QString>> resolveRedirect(QString link) const;
    // The "originLink" a maker share page names, backslashes removed.
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchOrviaOriginLink(QString link) const;

    // Whether `address` is one a hop may reach: not loopback, private, link-local, shared or
    // unspecified (IPv4-mapped IPv6 addresses are read as IPv4).
    [[nodiscard]] static bool isPublicAddress(const QHostAddress &address);

private:
    ShareFetchRules m_rules;
};

} // namespace orvia
