#include "services/apple_music/apple_music_services.h"

#include "services/dio_services.h"

namespace orvia {

void configureAppleMusicServices(DioServices &services, const AppleMusicBases &bases)
{
    services.appleMusicAuth.setBases(bases);
    services.appleMusicContent.setBases(bases);
}

} // namespace orvia
