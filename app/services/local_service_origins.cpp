#include "services/local_service_origins.h"

#include "core/env.h"
#include "services/apple_music/apple_music_services.h"
#include "services/dio_services.h"
#include "services/qobuz/qobuz_services.h"
#include "services/tidal/tidal_services.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void pointServicesAtLocalOrigins(DioServices &services, const Env &env)
{
    using Client = LocalServiceClient;
    const ServiceOrigins &local = env.serviceOrigins();
    if (!local.tidal.isEmpty()) {
        configureTidalServices(services, TidalBases::allAt(local.tidal),
            {.clientId = QString::fromLatin1(Client::tidalClientId),
                .clientSecret = QString::fromLatin1(Client::tidalClientSecret),
                .redirectUri = TidalClientConfig::fromBuild().redirectUri});
    }
    if (!local.qobuz.isEmpty()) {
        QobuzConfig config = QobuzConfig::of(env);
        config.api = local.qobuz + u"/api.json/0.2"_s;
        config.clientId = QString::fromLatin1(Client::qobuzClientId);
        config.clientSecret = QString::fromLatin1(Client::qobuzClientSecret);
        configureQobuzServices(services, config);
    }
    if (!local.bugs.isEmpty()) {
        BugsConfig config = services.bugsAuth.config();
        config.oauthOrigin = local.bugs;
        config.apiOrigin = local.bugs;
        config.clientName = QString::fromLatin1(Client::bugsClientName);
        config.clientSecret = QString::fromLatin1(Client::bugsClientSecret);
        services.bugsAuth.setConfig(config);
        services.bugsContent.setConfig(config);
    }
    if (!local.appleMusic.isEmpty()) {
        AppleMusicBases bases = AppleMusicBases::of(env);
        bases.api = local.appleMusic + u"/v1"_s;
        configureAppleMusicServices(services, bases);
    }
    if (!local.kugou.isEmpty()) {
        const KugouConfig config{.apiOrigin = local.kugou,
            .signingSalt = QString::fromLatin1(Client::kugouSigningSalt),
            .partnerId = QString::fromLatin1(Client::kugouPartnerId)};
        services.kugouAuth.setConfig(config);
        services.kugouContent.setConfig(config);
    }
}

} // namespace orvia
