/*
 * Asks the streamer whether a picture exists by sending one HEAD request and reducing its status
 * to a yes or no. The constructor sets the network policy once for the requests that follow;
 * exists() then checks the address, sends, waits and reads the status.
 */
#include "sources/folder/folder_cover_head_client.h"

#include "core/device_connection.h"
#include "core/network_reply.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// deleteLater() leaves the deletion to the event loop, so releasing the last share does not
// destroy the manager in the middle of a call.
FolderCoverHeadClient::FolderCoverHeadClient()
    : m_network(
        new QNetworkAccessManager, [](QNetworkAccessManager *network) { network->deleteLater(); })
{
    // The streamer is addressed by its address on the user's own network: never by a proxy.
    m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

FolderCoverHeadClient::~FolderCoverHeadClient() = default;

QCoro::Task<bool> FolderCoverHeadClient::exists(QString host, QString encodedPath)
{
    const QString address = DeviceConnection::normalizeHost(host);
    if (address.isEmpty() || !encodedPath.startsWith(u'/'))
        co_return false;
    const QUrl url(
        u"http://"_s + address + u':' + QString::number(ImagePort) + encodedPath, QUrl::StrictMode);
    if (!url.isValid() || url.port() != ImagePort)
        co_return false;
    const std::shared_ptr<QNetworkAccessManager> network = m_network;
    QNetworkRequest request(url);
    request.setTransferTimeout(int(Timeout.count()));
    const ReplyPtr reply(network->head(request));
    co_await replyFinished(reply.get());
    // Without an HTTP answer the attribute is invalid and toInt() gives 0, so the result is false.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    co_return status >= 200 && status <= 299;
}

} // namespace orvia
