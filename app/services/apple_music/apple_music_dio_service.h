#pragma once

#include "core/env.h"
#include "services/http/dio_service.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// Where the Apple Music services send their requests: the Apple Music API base (its host
// followed by "/v1") and the maker cloud's API v1 base, which hands out the developer token
// and is always the production cloud, whatever the build type.
struct AppleMusicBases
{
    QString api;
    QString cloud;

    // The public Apple Music API; the cloud of `env`'s origin (a loopback test cloud) or the
    // production cloud.
    [[nodiscard]] static AppleMusicBases of(const Env &env);

    friend bool operator==(const AppleMusicBases &, const AppleMusicBases &) = default;
};

// The bases and the one sending step of the Apple Music web-API services. A service keeps
// nothing between calls but its bases (and the content service its token providers).
class AppleMusicDioService : public DioService
{
public:
    AppleMusicDioService(OrviaHttpDio &http, const Env &env);

    void setBases(AppleMusicBases bases) { m_bases = std::move(bases); }
    [[nodiscard]] const AppleMusicBases &bases() const { return m_bases; }

protected:
    QCoro::Task<HttpResponse> send(RequestOptions options);

private:
    AppleMusicBases m_bases;
};

} // namespace orvia
