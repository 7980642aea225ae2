#pragma once

#include "core/network_reply.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"

#include <QHttpMultiPart>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// One hop of a request on its way out: what is sent, how the network manager is asked to send
// it, and where a redirect sends it next. Only HttpClient uses it.
namespace orvia::http_client_detail {

// The request as it goes out hop by hop: a redirect changes its URL, a 303 its method and body
// (the options keep theirs), and a hop to another origin drops the credentials.
struct Hop
{
    QUrl url = {};
    QString method = {};
    const RequestBody *body = nullptr;
    HttpHeaders headers = {};
    QList<RedirectRecord> redirects = {};
};

[[nodiscard]] bool isSecure(const QUrl &url);

// The parts of a multipart body, with the hop's content type naming their boundary; none for
// any other body.
[[nodiscard]] std::unique_ptr<QHttpMultiPart> formPartsOf(Hop &hop);

// Sends one hop: the network manager's own call for each method, a custom request for the
// rest (DELETE or GET with a body, PATCH…). The form, when there is one, goes with the reply.
[[nodiscard]] ReplyPtr sendOn(QNetworkAccessManager &network, const QNetworkRequest &request,
    const QString &method, const RequestBody &body, std::unique_ptr<QHttpMultiPart> multipart);

// Whether the answer to `hop` is a redirect the request follows; if so, `hop` now goes to its
// target. Throws for a redirect that may not be followed.
[[nodiscard]] bool followsRedirect(
    Hop &hop, int status, const HttpHeaders &answerHeaders, const RequestOptions &options);

} // namespace orvia::http_client_detail
