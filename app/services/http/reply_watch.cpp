/*
 * Decides whether a finished hop left an answer to read, and throws the HttpFailure that fits when
 * it did not. The causes are tried in a fixed order: the watch's own abort reason, the TLS errors
 * it kept, then the reply's status and error. An earlier cause would otherwise be reported as a
 * later, vaguer one.
 */
#include "services/http/reply_watch.h"

#include "services/http/duration_text.h"

#include <QNetworkRequest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::http_client_detail {

// Qt numbers connection errors from 1, proxy errors from 101 and content errors from 201:
// ProxyTimeoutError (104) gives true, ContentNotFoundError (203) gives false, so a 404 stays an
// answer.
bool isTransportError(QNetworkReply::NetworkError error)
{
    // Connection and proxy errors: the exchange itself broke, even if a status line came.
    return error != QNetworkReply::NoError && int(error) < 200;
}

HttpFailureKind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return HttpFailureKind::ConnectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpFailureKind::ReceiveTimeout;
    case QNetworkReply::OperationCanceledError:
        return HttpFailureKind::Cancel;
    default:
        return HttpFailureKind::Unknown;
    }
}

QString sslErrorsText(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts.append(error.errorString());
    return texts.join(u"; "_s);
}

void throwIfBroken(const ReplyWatch &watch, const QNetworkReply &reply,
    const RequestOptions &options, const QUrl &url)
{
    // Must come before reply.error() is read: an aborted reply reports OperationCanceledError,
    // which kindOf would turn into Cancel even for a time-out.
    switch (watch.reason) {
    case AbortReason::ConnectTimeout:
        throw HttpFailure(options, HttpFailureKind::ConnectionTimeout,
            u"The request connection took longer than "_s + durationText(watch.connectTimeout)
                + u" and it was aborted."_s);
    case AbortReason::ReceiveTimeout:
        throw HttpFailure(options, HttpFailureKind::ReceiveTimeout,
            u"The request took longer than "_s + durationText(watch.receiveTimeout)
                + u" to receive data. It was aborted."_s);
    // Shares its kind with ReceiveTimeout, so the text alone tells the two apart. A redirect's hop
    // still unconnected at the deadline ends here too.
    case AbortReason::AnswerTimeout:
        throw HttpFailure(options, HttpFailureKind::ReceiveTimeout,
            u"The answer took longer than "_s + durationText(watch.answerTimeout)
                + u" in all to arrive. It was aborted."_s);
    case AbortReason::TooLarge:
        throw HttpFailure(options, HttpFailureKind::Unknown,
            u"The answer is larger than the "_s + QString::number(watch.maxBodyBytes)
                + u" bytes the request accepts; reading it was stopped."_s);
    // Reads the token without a null check: this reason requires options that carry one.
    case AbortReason::Cancelled:
        throw HttpFailure(options, HttpFailureKind::Cancel,
            u"The request was cancelled. "_s + options.cancelToken->reason());
    case AbortReason::ClientClosed:
        throw HttpFailure(options, HttpFailureKind::Cancel,
            u"The request was cancelled: the HTTP client was closed."_s);
    case AbortReason::None:
        break;
    }
    const QNetworkReply::NetworkError error = reply.error();
    // A handshake can fail with no error kept by the watch; the reply's own text then stands in
    // for the list.
    if (!watch.sslErrors.isEmpty() || error == QNetworkReply::SslHandshakeFailedError) {
        const QString text
            = watch.sslErrors.isEmpty() ? reply.errorString() : sslErrorsText(watch.sslErrors);
        HttpFailure untrusted(options, HttpFailureKind::Unknown,
            u"The certificate of "_s + url.host() + u" did not verify: "_s + text, std::nullopt,
            text);
        untrusted.setSslErrors(watch.sslErrors);
        throw untrusted;
    }
    // A 503 with its status passes both tests and returns normally. A 200 cut off midway by
    // RemoteHostClosedError throws, as ConnectionError.
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
        || isTransportError(error)) {
        throw HttpFailure(
            options, kindOf(error), reply.errorString(), std::nullopt, reply.errorString());
    }
}

} // namespace orvia::http_client_detail
