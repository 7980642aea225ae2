#pragma once

#include "core/json.h"
#include "services/http/dio_service.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"
#include "services/tidal/tidal_config.h"
#include "services/web_service_paths.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

namespace orvia {

// Tidal sign-in asked for while the build has no Tidal client id and secret.
class TidalNotConfiguredError : public std::runtime_error
{
public:
    TidalNotConfiguredError();
};

// A link taken from a Tidal answer that does not lead to a Tidal host over https: it is not
// followed, so the Tidal token never goes anywhere else.
class TidalLinkRefusedError : public std::runtime_error
{
public:
    explicit TidalLinkRefusedError(const QUrl &link);
};

// The sending steps and reply rules that the Tidal service classes share. A service keeps
// nothing between calls but its bases; the caller passes every token and id.
class TidalDioService : public DioService
{
public:
    explicit TidalDioService(OrviaHttpDio &http);

    // The composition root (and tests) point the services at Tidal; until then Tidal's own
    // hosts apply.
    void setBases(TidalBases bases) { m_bases = std::move(bases); }
    [[nodiscard]] const TidalBases &bases() const { return m_bases; }

    // An "application/x-www-form-urlencoded" body of `fields` in order. Fields with an empty
    // value are left out, as the client leaves empty texts out of map bodies.
    [[nodiscard]] static QString formBody(const QList<std::pair<QString, QString>> &fields);

protected:
    // Throws TidalLinkRefusedError unless `url` passes TidalBases::isTidalUrl.
    void requireTidalUrl(const QString &url) const;

private:
    TidalBases m_bases;
};

} // namespace orvia
