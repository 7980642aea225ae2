#include "services/apple_music/apple_music_services.h"

#include "services/http/orvia_http_dio.h"

namespace orvia {

void configureAppleMusicServices(const OrviaHttpDio &http, const AppleMusicBases &bases)
{
    for (DioService *service : http.services()) {
        if (auto *appleMusic = dynamic_cast<AppleMusicDioService *>(service))
            appleMusic->setBases(bases);
    }
}

} // namespace orvia
