#pragma once

#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"
#include "orvia_one/features/kugou/bloc/kugou_recommend_support.h"

#include <QPointer>

#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class ContentNavigator;
class DialogService;
class EventController;
class GridColumns;
class KugouAuthBloc;
class KugouTabScreens;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;

// Answers the recommendations tab from the root's objects: the sign-in from Kugou's sign-in
// state holder (signed out once it went), the album page through the content navigator on the
// shown branch (while the router lives), and a streamer change's reload under the busy
// indicator. Made once by the services branch, which keeps it for as long as the screens'
// maker.
class AppKugouRecommend final : public KugouRecommendSupport
{
public:
    struct Inputs
    {
        AppDependencies &root;
        // Null: the album pages open nowhere.
        PlayerAwareGoRouter *router = nullptr;
        // The suppression keys a device error page sets; may be null.
        OverlaySuppressionRegistry *suppression = nullptr;
    };

    explicit AppKugouRecommend(const Inputs &inputs);
    ~AppKugouRecommend() override;
    AppKugouRecommend(const AppKugouRecommend &) = delete;
    AppKugouRecommend &operator=(const AppKugouRecommend &) = delete;

    [[nodiscard]] bool isSignedIn() const override;
    void openAlbum(ContentItem album) override;
    void runDeviceRefresh(std::function<QCoro::Task<>()> reload) override;

private:
    QPointer<KugouAuthBloc> m_kugou;
    QPointer<PlayerAwareGoRouter> m_router;
    const ContentNavigator *m_navigator;
    DeviceRefreshRunner m_deviceRefresh;
};

// The Kugou screen's account pane and recommendations over the root's Kugou sign-in holder and
// content source. All must outlive the screens.
// `account`: the account pane's account, reports and pages (the purchase page among them).
// `recommend`: what the recommendations ask of the app; `events`: the streamer changes that
// reload them (null: none).
[[nodiscard]] std::unique_ptr<KugouTabScreens> makeKugouTabScreens(AppDependencies &root,
    DialogService *dialogs, GridColumns *gridColumns, Clock *clock, KugouAccountPort account,
    KugouRecommendSupport *recommend, EventController *events = nullptr);

} // namespace orvia
