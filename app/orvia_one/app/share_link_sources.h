#pragma once

#include "orvia_one/features/links/share_target_router.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

namespace orvia {

class AppDependencies;
class BusyController;
class PlayerAwareGoRouter;
class ToastBloc;
class TubeInterceptor;

// Whether the video service can show the channel `channelId` (behind the busy overlay); when
// not, the toast says why. A failure other than the channel's own goes on to the caller.
[[nodiscard]] QCoro::Task<bool> ensureZiruzIruzChannelAvailable(
    TubeInterceptor *tube, BusyController *busy, QPointer<ToastBloc> toasts, QString channelId);

// What a shared link's target is loaded from and opened with, over the root's content
// sources: the streaming services' own look-ups, the maker cloud's playlists, the video site's
// look-ups and channel check of the video service, and the detail and view-all routes of each
// source's content provider, opened on the source's tab. The channel check tells why a channel
// cannot be shown through `toasts` (null: no toast). The root, the router and the toasts must
// outlive what this returns.
[[nodiscard]] ShareTargetRouter::Sources shareLinkSources(
    const AppDependencies &root, PlayerAwareGoRouter &router, ToastBloc *toasts);

} // namespace orvia
