#pragma once

#include "orvia_one/features/content_list/bloc/content_list_screens.h"
#include "orvia_one/shared/content_list/content_list_support.h"

namespace orvia {

class AppDependencies;
class CardHoverActions;
class Clock;
class ContentRowMarks;
class DialogService;
class EventController;
class FavoriteRatings;
class GridColumns;
class KugouLogin;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class PlaylistAddUseCases;
class QobuzSource;
class LibraryFolderScreenOpener;
class ServiceLoginGuard;
class ToastBloc;
class ContentMoreSheet;

// What the app object has made that the list screens use besides the root's own objects.
struct ContentListWiring
{
    PlayerAwareGoRouter *router = nullptr;
    Clock *clock = nullptr;
    EventController *events = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    ContentRowMarks *marks = nullptr;
    GridColumns *gridColumns = nullptr;
    FavoriteRatings *rating = nullptr;
    ServiceLoginGuard *guard = nullptr;
    // A library folder's list offers its edit and add pages through these; none, none offered.
    LibraryFolderScreenOpener *folders = nullptr;
    // The rows' and cards' more buttons open it; null: they open nothing.
    ContentMoreSheet *moreSheet = nullptr;
    // What the cards show while the pointer is over them; null: no overlay.
    CardHoverActions *cardHoverActions = nullptr;
};

// What the list screens ask of the root's sources: the content source of a media type, the
// cloud playlists' bulk delete, the Qobuz genres and Kugou's reach. The hub's visibility of the
// home media types is not read: every type counts as shown. `root` must outlive it.
class AppContentListSupport final : public ContentSourceLookup,
                                    public PlaylistBulkDeletion,
                                    public ContentListFilterChoices
{
public:
    explicit AppContentListSupport(AppDependencies &root);
    ~AppContentListSupport() override;
    AppContentListSupport(const AppContentListSupport &) = delete;
    AppContentListSupport &operator=(const AppContentListSupport &) = delete;

    [[nodiscard]] ContentRepository *repositoryFor(const QString &mediaType) const override;

    QCoro::Task<bool> deletePlaylists(QList<ContentItem> playlists) override;

    QCoro::Task<QList<QVariantMap>> qobuzGenres() override;
    [[nodiscard]] std::optional<bool> appTypeVisibility(const QString &type) const override;
    QCoro::Task<bool> kugouReachable() override;

private:
    AppDependencies *m_root;
    PlaylistAddUseCases *m_playlists;
    QobuzSource *m_qobuz;
    KugouLogin *m_kugou;
};

// The list screens' inputs over the root and `support`: its content sources, stars, playlist
// deletes, artist pictures, first pages, view mode and busy indicator; the services' sign-ins
// (Qobuz, Tidal, Bugs, Apple Music) whose changes reload the lists; the Qobuz genres and the home
// app types of the filter bars; the Tidal genre pages' sections. Play-all skips what the streamer
// cannot play, with the row marks' verdicts. `root`, `support` and everything in `wiring` must
// outlive the screens.
[[nodiscard]] ContentListScreens::Inputs contentListScreensInputs(
    AppDependencies &root, const ContentListWiring &wiring, AppContentListSupport &support);

// The Qobuz genres as a genre filter's choices ({"id", "name"}).
[[nodiscard]] QCoro::Task<QList<QVariantMap>> qobuzGenreChoices(QobuzSource *qobuz);

} // namespace orvia
