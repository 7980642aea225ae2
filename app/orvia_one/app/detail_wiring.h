#pragma once

#include "orvia_one/features/content_actions/bloc/playlist_edit_view.h"
#include "orvia_one/features/detail/bloc/detail_screen.h"
#include "orvia_one/features/detail/bloc/detail_screen_support.h"
#include "orvia_one/features/detail/bloc/detail_services.h"

#include <QPointer>

#include <functional>

namespace orvia {

class AppDependencies;
class Clock;
class KugouPageReports;
class MemberUseCases;
class UserProfileOpener;
class OverlaySuppressionRegistry;
class ContentRepository;
class MyPlaylistCoverWatcher;

// The watch of an own Tidal playlist's new cover after an edit: it reloads the playlist through
// `tidal` (its album-detail request). `watcher` and `tidal` must outlive the watches.
[[nodiscard]] PlaylistEditServices::CoverWatch tidalCoverWatch(
    const MyPlaylistCoverWatcher &watcher, ContentRepository &tidal);
// The same for an own Qobuz playlist, whose reload asks Qobuz for the cover as it is now (raw
// "_qobuzCoverWatch").
[[nodiscard]] PlaylistEditServices::CoverWatch qobuzCoverWatch(
    const MyPlaylistCoverWatcher &watcher, ContentRepository &qobuz);

// What the detail pages share, from the root's objects.
[[nodiscard]] DetailServices detailServicesOf(AppDependencies &root, FavoriteRatings *ratings,
    EventController *events, const ListViewStore *listView);

// What the app object has made that the detail screens use besides the root's own objects.
struct DetailScreenWiring
{
    PlayerAwareGoRouter *router = nullptr;
    Clock *clock = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    ContentRowMarks *marks = nullptr;
    GridColumns *gridColumns = nullptr;
    ContentSectionServices *sections = nullptr;
    const PlaylistSyncHostServices *sync = nullptr;
    DetailServices detail = {};
    ContentSignInGuard signInGuard = {};
    EventController *events = nullptr;
    ContentMoreSheet *moreSheet = nullptr;
    ContentFavoriteControls *favorites = nullptr;
    DetailCoverProbe *coverProbe = nullptr;
    // Where a Kugou page reports its kind once: the Kugou account screens' reports.
    KugouPageReports *kugouReports = nullptr;
};

// What the detail pages ask of the app: the signed-in member from what the app object made
// (`memberId`; empty: no member), the owners' profiles from the members' use case and the
// profile pages from `profiles` (opened only while it lives). `root` must outlive it.
class AppDetailSupport final : public MemberProfiles
{
public:
    AppDetailSupport(
        AppDependencies &root, std::function<QString()> memberId, UserProfileOpener *profiles);
    ~AppDetailSupport() override;
    AppDetailSupport(const AppDetailSupport &) = delete;
    AppDetailSupport &operator=(const AppDetailSupport &) = delete;

    [[nodiscard]] QString memberId() const override;
    QCoro::Task<std::optional<Member>> fetchProfile(qint64 memberId) override;
    void openProfile(qint64 memberId, QString name, QString profileImage) override;

private:
    std::function<QString()> m_memberId;
    MemberUseCases *m_members;
    QPointer<UserProfileOpener> m_profiles;
};

// The detail screens' inputs over the root and `support`: its content sources, content actions and
// navigation, and the sign-ins of Tidal (with its country), Qobuz, Bugs and Apple Music that
// start an open page over. A list play leaves out what the streamer cannot play, with the row
// marks' verdicts. `root`, `support` and everything in `wiring` must outlive the screens.
[[nodiscard]] DetailScreens::Inputs detailScreensInputs(
    AppDependencies &root, const DetailScreenWiring &wiring, AppDetailSupport &support);

} // namespace orvia
