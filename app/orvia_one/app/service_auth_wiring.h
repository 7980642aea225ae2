#pragma once

// The streaming services' logins as their sign-in holders use them, one maker per service.

#include "models/apple_music_user.h"
#include "models/bugs_user.h"
#include "models/qobuz_user.h"
#include "models/tidal_user.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"

#include <memory>

namespace orvia {

class AppleMusicLogin;
class BugsLogin;
class QobuzLogin;
class TidalLogin;

// Each login is over the service's session interceptor, which must outlive it, and clears the
// service's feed cache with `feed`.
[[nodiscard]] std::unique_ptr<ServiceLogin<TidalUser>> tidalLoginOf(
    TidalLogin &tidal, FeedClear feed);
[[nodiscard]] std::unique_ptr<ServiceLogin<QobuzUser>> qobuzLoginOf(
    QobuzLogin &qobuz, FeedClear feed);
[[nodiscard]] std::unique_ptr<ServiceLogin<BugsUser>> bugsLoginOf(BugsLogin &bugs, FeedClear feed);
// Known only from a read of the streamer: the local login is forgotten first, and a read's
// user gets a fresh developer token and, when it lacks one, a storefront before it shows.
[[nodiscard]] std::unique_ptr<ServiceLogin<AppleMusicUser>> appleMusicLoginOf(
    AppleMusicLogin &apple, FeedClear feed);

} // namespace orvia
