#include "orvia_one/features/service_auth/bloc/oauth_sign_in.h"

#include "core/detach.h"

#include <QRandomGenerator>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// 128 random bits from the system's source, URL-safe.
QString newState()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(
        reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / int(sizeof(quint32)));
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme() == u"https"_s && !url.host().isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<OAuthAttempt> beginOAuthAttempt(const QString &authorizeUrl)
{
    using namespace ORVIA_UNIT;
    QUrl page(authorizeUrl, QUrl::StrictMode);
    QUrlQuery query(page);
    const QUrl redirect(
        query.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded), QUrl::StrictMode);
    if (!isHttps(page) || !isHttps(redirect))
        return std::nullopt;
    const QString state = newState();
    query.removeAllQueryItems(u"state"_s);
    query.addQueryItem(u"state"_s, state);
    page.setQuery(query);
    return OAuthAttempt{.page = page, .redirect = redirect, .state = state};
}

bool reachesRedirect(const QUrl &address, const QUrl &redirect)
{
    constexpr auto endpoint = QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo;
    return address.isValid() && address.adjusted(endpoint) == redirect.adjusted(endpoint);
}

OAuthSignInController::OAuthSignInController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

OAuthSignInController::~OAuthSignInController() = default;

void OAuthSignInController::login()
{
    const QString authorizeUrl = m_inputs.holder->authorizeUrl();
    m_attempt = beginOAuthAttempt(authorizeUrl);
    if (!m_attempt) {
        // No page at all: this build has no client of the service, and a retry cannot help.
        m_inputs.toastKey(
            authorizeUrl.isEmpty() ? u"service_login_unavailable"_s : u"service_login_failed"_s);
        return;
    }
    // The streamer of the moment of the tap is the one the login is handed to.
    m_controlApiBase = m_inputs.context->controlApiBase().value_or(QString());
    QPointer self(this);
    m_inputs.pages->openWebPage(m_attempt->page,
        [self](const QString &address) { return !self || self->watchUrl(address); });
}

bool OAuthSignInController::watchUrl(const QString &address)
{
    if (!m_attempt)
        return false;
    const QUrl url(address);
    if (!reachesRedirect(url, m_attempt->redirect))
        return false;
    const OAuthAttempt attempt = *std::exchange(m_attempt, std::nullopt);
    const std::optional<QString> code
        = m_inputs.context->redirectCode(url, attempt.redirect, attempt.state);
    if (code)
        detach(finish(*code, m_controlApiBase), u"serviceAuth.loginWithCode"_s);
    else
        m_inputs.toastKey(oauthRefusalKey(url));
    return true;
}

QString oauthRefusalKey(const QUrl &redirected)
{
    const QUrlQuery query(redirected);
    return query.queryItemValue(u"error"_s, QUrl::FullyDecoded) == u"access_denied"_s
        ? u"service_login_cancelled"_s
        : u"service_login_refused"_s;
}

QCoro::Task<> OAuthSignInController::finish(QString code, QString controlApiBase)
{
    QPointer self(this);
    const ResultValue<> reply
        = co_await m_inputs.holder->loginWithCode(std::move(code), controlApiBase);
    if (!self || reply.data == std::optional(true))
        co_return;
    m_inputs.toastKey(reply.error && !reply.error->message.isEmpty() ? reply.error->message
                                                                     : u"service_login_failed"_s);
}

} // namespace orvia

#include "moc_oauth_sign_in.cpp"
