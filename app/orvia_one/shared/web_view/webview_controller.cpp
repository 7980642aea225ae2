/*
 * Translates between the web view's wire forms and the app's types: cookie maps, error codes and
 * channel messages. The functions keep no state; unknown codes and missing entries fall to a
 * default, and foreign messages give none. webViewChannelShim writes the page's script, and
 * webViewChannelMessage filters by origin first and then by channel.
 */
#include "orvia_one/shared/web_view/webview_controller.h"

#include "core/clamped_number.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The web engine's error domains (QWebEngineLoadingInfo::ErrorDomain).
constexpr int CertificateDomain = 3;
constexpr int HttpDomain = 4;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

WebviewCookie WebviewCookie::fromMap(const QVariantMap &map)
{
    WebviewCookie cookie{.name = map.value(u"name"_s).toString(),
        .value = map.value(u"value"_s).toString(),
        .domain = map.value(u"domain"_s).toString(),
        .path = map.value(u"path"_s).toString(),
        .secure = map.value(u"isSecure"_s).toBool(),
        .httpOnly = map.value(u"isHttpOnly"_s).toBool()};
    bool isNumber = false;
    const double expires = map.value(u"expires"_s).toDouble(&isNumber);
    // Infinity passes the sign test, so it needs its own. It, NaN, a negative number and a missing
    // entry leave the expiry invalid; 12.3456 s becomes 12346 ms.
    if (isNumber && expires >= 0 && std::isfinite(expires)) {
        cookie.expires = QDateTime::fromMSecsSinceEpoch(
            clampedInteger(std::round(expires * 1000)), QTimeZone::utc());
    }
    bool isCode = false;
    const int sameSite = map.value(u"sameSite"_s).toInt(&isCode);
    cookie.sameSite = isCode && sameSite >= 0 && sameSite <= 2 ? SameSite(sameSite) : SameSite::Lax;
    return cookie;
}

// An expiry of 12346 ms is written as 12.346; an invalid one as -1, which fromMap reads back as a
// session cookie.
QVariantMap WebviewCookie::toMap() const
{
    // Milliseconds are whole already; the division keeps them as the fraction.
    const double expiresAt
        = expires.isValid() ? double(expires.toMSecsSinceEpoch()) / 1000.0 : -1.0;
    return {{u"name"_s, name}, {u"value"_s, value}, {u"domain"_s, domain}, {u"path"_s, path},
        {u"expires"_s, expiresAt}, {u"isSecure"_s, secure}, {u"isHttpOnly"_s, httpOnly},
        {u"sameSite"_s, int(sameSite)}};
}

WebviewController::WebErrorStatus WebviewController::webErrorStatusOfCode(int code)
{
    // The last enumerator is the upper bound, so the enum must stay without gaps and end with it.
    // 18 is accepted; 19 and -1 give Unknown.
    return code >= 0 && code <= int(WebErrorStatus::ValidProxyAuthenticationRequired)
        ? WebErrorStatus(code)
        : WebErrorStatus::Unknown;
}

WebviewController::WebErrorStatus WebviewController::webErrorStatusOf(int domain, int code)
{
    using S = WebErrorStatus;
    // Tested first because codes here are HTTP statuses: 503 gives ServerUnreachable, 404
    // ErrorHttpInvalidServerResponse.
    if (domain == HttpDomain) {
        if (code == 401)
            return S::ValidAuthenticationCredentialsRequired;
        if (code == 407)
            return S::ValidProxyAuthenticationRequired;
        return code >= 500 ? S::ServerUnreachable : S::ErrorHttpInvalidServerResponse;
    }
    // The number alone decides here; the domain counts for the codes left over. An unlisted -299
    // gives CertificateIsInvalid in the certificate domain and Unknown in another.
    switch (code) {
    // loadWebView does not take this status as an answer and goes on waiting.
    case -3:
        return S::OperationCanceled;
    case -7:
    case -118:
        return S::Timeout;
    case -100:
    case -106:
        return S::Disconnected;
    case -101:
        return S::ConnectionReset;
    case -102:
    case -104:
        return S::CannotConnect;
    case -103:
        return S::ConnectionAborted;
    case -105:
    case -137:
        return S::HostNameNotResolved;
    case -109:
        return S::ServerUnreachable;
    case -110:
        return S::ClientCertificateContainsErrors;
    case -127:
        return S::ValidProxyAuthenticationRequired;
    case -200:
        return S::CertificateCommonNameIsIncorrect;
    case -201:
        return S::CertificateExpired;
    case -206:
        return S::CertificateRevoked;
    case -202:
    case -203:
    case -207:
        return S::CertificateIsInvalid;
    case -310:
    case -311:
        return S::RedirectFailed;
    case -320:
    case -324:
        return S::ErrorHttpInvalidServerResponse;
    default:
        break;
    }
    // Any other certificate fault is a certificate the view does not take.
    return domain == CertificateDomain ? S::CertificateIsInvalid : S::Unknown;
}

QString webViewChannelShim(const QStringList &channels)
{
    QString script = u"(function(){"_s;
    for (const QString &name : channels) {
        // A JSON document needs an array or object at the top, so the name is wrapped in a list
        // and the brackets are cut off: ["player"] leaves "player", a quoted and escaped script
        // literal.
        const QString quoted = QString::fromUtf8(
            QJsonDocument::fromVariant(QVariantList{name}).toJson(QJsonDocument::Compact))
                                   .mid(1)
                                   .chopped(1);
        script += u"window[%1]={postMessage:function(m){window.postMessage({__orviaChannel:%1,"
                  "message:typeof m==='string'?m:JSON.stringify(m)},'*');}};"_s.arg(quoted);
    }
    return script + u"})();"_s;
}

// Origins are compared as exact texts, so a difference in case or a final slash is a mismatch.
std::optional<QString> webViewChannelMessage(const QVariant &message, const QString &origin,
    const QString &channel, const QStringList &origins)
{
    // A frame of another origin (an embedded advert, a page the user navigated on to) never
    // reaches the app's channels.
    if (!origins.contains(origin))
        return std::nullopt;
    const QVariantMap map = message.toMap();
    // contains tells an empty message, returned as empty text, from a missing one, which gives
    // none. A message that is no map reads as an empty map and ends here too.
    if (map.value(u"channel"_s).toString() != channel || !map.contains(u"message"_s))
        return std::nullopt;
    return map.value(u"message"_s).toString();
}

} // namespace orvia

#include "moc_webview_controller.cpp"
