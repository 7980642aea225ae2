/*
 * Fetches the store listing over https and cuts the release notes out of its HTML. lookup() builds
 * the address, bounds the reply in size and time, vets redirects and hands the finished page to
 * notesOf(), which needs no network and can be used alone.
 */
#include "orvia_one/app_state/update/app_store_version_lookup.h"

#include "core/network_reply.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppStoreVersionLookup::AppStoreVersionLookup(QUrl listingBase, std::optional<QSslConfiguration> tls)
    : m_listingBase(std::move(listingBase))
    , m_tls(std::move(tls))
    , m_network(std::make_unique<QNetworkAccessManager>())
{ }

AppStoreVersionLookup::~AppStoreVersionLookup() = default;

QCoro::Task<std::optional<AppStoreVersionInfo>> AppStoreVersionLookup::lookup(bool korean)
{
    if (m_listingBase.scheme() != u"https"_s)
        co_return std::nullopt;
    QUrl url = m_listingBase;
    QUrlQuery query;
    query.addQueryItem(u"id"_s, u"com.tessel.orviaone"_s);
    query.addQueryItem(u"gl"_s, korean ? u"kr"_s : u"us"_s);
    query.addQueryItem(u"hl"_s, korean ? u"ko"_s : u"en"_s);
    url.setQuery(query);
    QNetworkRequest request(url);
    // Let go on here, so that the next hop is read under the page's bound too; as every other
    // request's, never from https down to http.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // In milliseconds: a transfer that stalls for 30 s is aborted and ends below as a network
    // error.
    request.setTransferTimeout(30'000);
    if (m_tls)
        request.setSslConfiguration(*m_tls);
    // A listing page is well below this; a page past it is not one.
    constexpr qint64 MaximumPageBytes = 8 * 1024 * 1024;
    const ReplyPtr reply(startBounded(MaximumPageBytes, [&] { return m_network->get(request); }));
    ReplyBodyBound &body = limitReplyBody(reply.get(), MaximumPageBytes);
    // Under the user-verified policy Qt waits for approval before it follows a redirect. The
    // callback aborts the reply, which then finishes with an error, so the lookup returns nothing.
    followAllowedRedirects(
        reply.get(), reply.get(), [page = reply.get()](const QUrl &) { page->abort(); });
    co_await replyFinished(reply.get());
    // Without an HTTP status the attribute converts to 0, which the range check turns down.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        co_return std::nullopt;
    // A page without notes still gives a result, with releaseNotes empty; that differs from the
    // nullopt of a failed request.
    co_return AppStoreVersionInfo{
        .releaseNotes = notesOf(QString::fromUtf8(body.takeBody(*reply)))};
}

std::optional<QString> AppStoreVersionLookup::notesOf(const QString &page)
{
    // The \1 ties the closing tag to the name captured from the opening one, and the dot option
    // lets the notes span lines. Group 2 is the content between the tags, inner markup included.
    static const QRegularExpression description(
        uR"(<(\w+)[^>]*\bitemprop\s*=\s*"description"[^>]*>(.*?)</\1>)"_s,
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = description.match(page);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(2);
}

} // namespace orvia
