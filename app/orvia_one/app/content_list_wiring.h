#pragma once

#include "orvia_one/features/content_list/bloc/content_list_screens.h"

namespace orvia {

class AppDependencies;
class CardHoverActions;
class Clock;
class ContentRowMarks;
class DialogService;
class EventController;
class FavoriteRatings;
class GridColumns;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class QobuzContentInterceptor;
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

// The list screens' inputs over the root: its content sources, stars, playlist deletes, artist
// pictures, first pages, view mode and busy indicator; the services' sign-ins (Qobuz, Tidal,
// Bugs, Apple Music) whose changes reload the lists; the Qobuz genres and the home app types of
// the filter bars; the Tidal genre pages' sections. Play-all skips what the streamer cannot
// play, with the row marks' verdicts. `root` and everything in `wiring` must outlive the
// screens.
[[nodiscard]] ContentListScreens::Inputs contentListScreensInputs(
    AppDependencies &root, const ContentListWiring &wiring);

// The Qobuz genres as a genre filter's choices ({"id", "name"}).
[[nodiscard]] QCoro::Task<QList<QVariantMap>> qobuzGenreChoices(QobuzContentInterceptor *qobuz);

} // namespace orvia
