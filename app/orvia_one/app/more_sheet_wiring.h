#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class AppMoreSheetSupport;
class BugsMvDialog;
class CardHoverActions;
class Clock;
class ContentFavoriteControls;
class ContentMoreHandlers;
class ContentMorePopup;
class ContentMoreSheet;
class DialogService;
class EventController;
class FileInfoScreens;
class QobuzTrackDetailsScreens;
class FavoriteRatings;
class FeedComposeScreens;
class MediaLibraryScreens;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class PlaylistScreenOpener;
class ServiceLoginGuard;
class ToastBloc;

// The item action sheet as the app object makes it: the window's popup, the handlers of the
// actions carried out elsewhere and the sheet itself. The sheet goes first.
struct MoreSheetParts
{
    MoreSheetParts();
    ~MoreSheetParts();
    MoreSheetParts(const MoreSheetParts &) = delete;
    MoreSheetParts &operator=(const MoreSheetParts &) = delete;

    std::unique_ptr<ContentMorePopup> popup;
    std::unique_ptr<FileInfoScreens> fileInfo;
    std::unique_ptr<QobuzTrackDetailsScreens> trackDetails;
    // What the handlers ask of the app; goes after them.
    std::unique_ptr<AppMoreSheetSupport> support;
    std::unique_ptr<ContentMoreHandlers> handlers;
    std::unique_ptr<ContentMoreSheet> sheet;
    // After the sheet its rows open.
    std::unique_ptr<BugsMvDialog> bugsMvs;
    std::unique_ptr<CardHoverActions> hover;
};

// What the sheet is made from; all must outlive it. Null members leave out what needs them.
struct MoreSheetWiring
{
    AppDependencies &root;
    Clock &clock;
    PlayerAwareGoRouter *router = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    EventController *events = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    ServiceLoginGuard *loginGuard = nullptr;
    ContentFavoriteControls *favorites = nullptr;
    FavoriteRatings *ratings = nullptr;
    PlaylistScreenOpener *playlistScreens = nullptr;
    // The library's tag editor, made after the sheet; null until then.
    std::function<MediaLibraryScreens *()> mediaLibraryScreens = {};
    // The feed compose page of "post to feed"; null: the entry opens nothing.
    FeedComposeScreens *feedCompose = nullptr;
};

[[nodiscard]] std::unique_ptr<MoreSheetParts> makeMoreSheet(const MoreSheetWiring &wiring);

} // namespace orvia
