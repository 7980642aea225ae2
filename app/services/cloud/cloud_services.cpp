#include "services/cloud/cloud_services.h"

#include "services/dio_services.h"

namespace orvia {

void configureCloudServices(DioServices &services, const CloudBases &bases)
{
    services.orviaAppUpdate.setBases(bases);
    services.orviaAuth.setBases(bases);
    services.orviaFriend.setBases(bases);
    services.orviaMember.setBases(bases);
    services.orviaEvent.setBases(bases);
    services.orviaRating.setBases(bases);
    services.ziruzIruzPlay.setBases(bases);
    services.orviaClassic.setBases(bases);
    services.orviaRecent.setBases(bases);
    services.orviaPlaylist.setBases(bases);
    services.orviaFavorite.setBases(bases);
    services.orviaLibraryFolder.setBases(bases);
    services.orviaShare.setBases(bases);
    services.dudovOrade.setBases(bases);
    services.orviaSocialFeed.setBases(bases);
    services.orviaMemberDevice.setBases(bases);
    services.vuruzIrido.setBases(bases);
    services.radio.setBases(bases);
    services.ziruzIruzMember.setBases(bases);
}

} // namespace orvia
