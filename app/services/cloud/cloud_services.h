#pragma once

// Every service class of the maker's cloud, for the composition root and the layers above.
#include "services/cloud/cloud_dio_service.h"
#include "services/cloud/dudov_orade_dio_service.h"
#include "services/cloud/orvia_app_update_dio_service.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/cloud/orvia_classic_dio_service.h"
#include "services/cloud/orvia_event_dio_service.h"
#include "services/cloud/orvia_favorite_dio_service.h"
#include "services/cloud/orvia_friend_dio_service.h"
#include "services/cloud/orvia_library_folder_dio_service.h"
#include "services/cloud/orvia_member_device_dio_service.h"
#include "services/cloud/orvia_member_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_rating_dio_service.h"
#include "services/cloud/orvia_recent_dio_service.h"
#include "services/cloud/orvia_share_dio_service.h"
#include "services/cloud/orvia_social_feed_dio_service.h"
#include "services/cloud/radio_dio_service.h"
#include "services/cloud/vuruz_irido_dio_service.h"
#include "services/cloud/ziruz_iruz_member_dio_service.h"
#include "services/cloud/ziruz_iruz_play_dio_service.h"

namespace orvia {

struct DioServices;

// Points every cloud service of `services` at `bases`.
void configureCloudServices(DioServices &services, const CloudBases &bases);

} // namespace orvia
