#pragma once

#include "core/env.h"
#include "services/web/web_dio_service.h"

#include <optional>

namespace orvia {

// Where the classical video service's outside partners live: the premium service's device
// registration, the entitlement service and the video delivery API that hosts the videos.
struct RerovoveBases
{
    QString registration = {}; // Env::rerovovePremiumDeviceRegisterApiBase
    QString entitlement = {};
    QString media = {}; // the delivery API + "/v2/media"

    [[nodiscard]] static RerovoveBases of(const Env &env);

    friend bool operator==(const RerovoveBases &, const RerovoveBases &) = default;
};

// The classical video service's calls outside the streamer and the maker's cloud: registering
// the streamer with the member's premium account, asking whether the member may watch an asset,
// and fetching a video's playable media record. None carries the member's cloud token. Each
// gives the reply when it is a JSON object, else absent; failures are thrown.
class RerovoveApiDioService : public WebDioService
{
public:
    RerovoveApiDioService(OrviaHttpDio &http, const Env &env);

    void setBases(RerovoveBases bases) { m_bases = std::move(bases); }
    [[nodiscard]] const RerovoveBases &bases() const { return m_bases; }

    // "deviceModel" goes last, trimmed, only when something is left of it.
    QCoro::Task<std::optional<Json>> registerPremiumDevice(
        std::optional<QString> deviceModel, QString deviceName, QString deviceId, QString email);
    // Kept out of the network log: the body and the reply carry tokens.
    QCoro::Task<std::optional<Json>> checkEntitlement(QString assetId, QString rerovoveToken);
    QCoro::Task<std::optional<Json>> fetchJwPlayerMedia(QString mediaId, QString mediaToken);

private:
    RerovoveBases m_bases;
};

} // namespace orvia
