#pragma once

// What the files of OrviaOneLiteApp share: helpers more than one branch's screens use.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class ConnectivitySource;
class DeviceHealthBloc;
class DialogService;
class EventController;
class GridColumns;
class NaverImageSearchUseCases;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;
class PortalFileChooser;
class SearchedArtworkDownload;
class ServiceLoginGuard;
class ToastBloc;
struct ContentItem;
struct VuruzIridoChannelEditorServices;

// What every branch's set-up reads of the app object: the root, the bus and the clock (either
// may be null in tests), the suppression keys, the router, the toasts, the dialogs, the
// window's frame wait (empty without a window) and the content grids' columns. The app object
// hands it to each set-up once all of these are made; each lives as long as the app object.
struct AppScope
{
    AppDependencies &root;
    EventController *events = nullptr;
    Clock *clock = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    PlayerAwareGoRouter &router;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    std::function<QCoro::Task<>()> frameWait;
    GridColumns *gridColumns = nullptr;
};

// The background-refresh test of the screens' resume reloads.
std::function<QCoro::Task<bool>()> backgroundRefreshSkip(
    DeviceHealthBloc *health, ConnectivitySource *connectivity);

// The navigation's sign-in check, by the app's guard while it lives; an item passes when the
// guard is gone (the app is closing).
QCoro::Task<bool> guardedByTheApp(
    QPointer<ServiceLoginGuard> guard, ContentItem item, QString providerSource);

// An item's sign-in check by `guard` while it lives (null: every item passes), for the inputs
// that ask it of an item alone.
[[nodiscard]] std::function<QCoro::Task<bool>(ContentItem)> itemSignInCheck(
    ServiceLoginGuard *guard);

// The tag editor's image search: the picture search page on the shown branch, allowing
// `max` pictures; nothing chosen answers no addresses.
QCoro::Task<QStringList> searchedImages(QPointer<PlayerAwareGoRouter> router,
    NaverImageSearchUseCases *search, Clock *clock, QPointer<ToastBloc> toasts, QString query,
    int max);

// The VuruzIrido channel editor's picture sources, read when it asks: the app object's
// artwork download and file chooser (made after the screens that take these), and the picture
// search page on the shown branch.
[[nodiscard]] VuruzIridoChannelEditorServices vuruzIridoEditorSources(const AppScope &app,
    const std::unique_ptr<SearchedArtworkDownload> &download,
    const std::unique_ptr<PortalFileChooser> &fileChooser);

} // namespace orvia
