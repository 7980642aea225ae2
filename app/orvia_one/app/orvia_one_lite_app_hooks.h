#pragma once

// What the files of OrviaOneLiteApp share: helpers more than one branch's screens use.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvia {

class Clock;
class ConnectivitySource;
class DeviceHealthBloc;
class NaverImageSearchInterceptor;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ToastBloc;
struct ContentItem;

// The background-refresh test of the screens' resume reloads.
std::function<QCoro::Task<bool>()> backgroundRefreshSkip(
    DeviceHealthBloc *health, ConnectivitySource *connectivity);

// The navigation's sign-in check, by the app's guard while it lives; an item passes when the
// guard is gone (the app is closing).
QCoro::Task<bool> guardedByTheApp(
    QPointer<ServiceLoginGuard> guard, ContentItem item, QString providerSource);

// The tag editor's image search: the picture search page on the shown branch, allowing
// `max` pictures; nothing chosen answers no addresses.
QCoro::Task<QStringList> searchedImages(QPointer<PlayerAwareGoRouter> router,
    NaverImageSearchInterceptor *search, Clock *clock, QPointer<ToastBloc> toasts, QString query,
    int max);

} // namespace orvia
