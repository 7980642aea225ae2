#pragma once

#include "services/kugou/kugou_config.h"
#include "services/web/web_dio_service.h"

#include <QByteArray>

namespace orvia {

// The one request form of the Kugou open API: a POST of a JSON body that carries its own
// signature, the MD5 of the body's exact bytes followed by the signing salt. The Kugou
// adapter builds every body (with a fresh "timestamp" and "nonce", so each request is signed
// anew) and reads every reply; the services over this keep nothing but their configuration.
class KugouSignedPost : public WebDioService
{
public:
    explicit KugouSignedPost(OrviaHttpDio &http)
        : WebDioService(http), m_config(KugouConfig::fromBuild())
    { }

    void setConfig(KugouConfig config) { m_config = std::move(config); }
    [[nodiscard]] const KugouConfig &config() const { return m_config; }

    // The body as it is sent and signed: compact JSON, keys in the map's order, texts escaped
    // only where JSON must ("/" and non-ASCII characters as they are), UTF-8.
    [[nodiscard]] static QByteArray bodyText(const Json &body);
    // Lower-case hex MD5 of `bodyText` followed by `salt`.
    [[nodiscard]] static QString signature(const QByteArray &bodyText, const QString &salt);

protected:
    // POSTs `body`, signed, to the open API origin + `path`, with the body's "token" (as text)
    // as the bearer, or an empty Authorization when it has none, and kept out of the network
    // log (the body holds the user's token, phone number or SMS code). The reply as a map with
    // text keys; a reply of another shape gives an empty map. Failures are thrown; nothing is
    // sent while the origin or the salt is not configured.
    QCoro::Task<Json> kugouPost(QString path, Json body);

private:
    KugouConfig m_config;
};

} // namespace orvia
