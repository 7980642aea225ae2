/*
 * Creates the controllers behind the root screen, wires them to one another and exposes them as a
 * property map. The busy overlay follows the busy counter, the toast overlay takes the toasts and
 * the dialogs, and the router waits for window frames through a callback.
 */
#include "orvia_one/core/app_ui.h"

#include "core/busy_controller.h"
#include "core/clock.h"
#include "orvia_one/router/keyboard_dismiss_observer.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/window_frame_wait.h"
#include "ui_kit/busy_overlay_controller.h"
#include "ui_kit/custom_noti_overlay_controller.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "ui_kit/toast_overlay_controller.h"

#include <QPointer>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {

// The overlay shows busy at once and keeps it up at least half a second, so a quick send does
// not flicker.
constexpr auto BusyShowDelay = 0ms;
constexpr auto BusyMinimumShowTime = 500ms;

} // namespace

// Several members take raw pointers to earlier ones, such as m_router to m_keyboardDismiss and
// m_toastOverlay to m_toasts and m_dialogs. Members are built in the class's declaration order and
// destroyed in reverse, so that order must keep a user after what it uses.
AppUi::AppUi(QQuickWindow *window, const QString &firstLocation, QObject *parent)
    : QObject(parent)
    , m_busy(std::make_unique<BusyController>())
    , m_keyboardDismiss(std::make_unique<KeyboardDismissObserver>())
    , m_router(createAppRouter(firstLocation, {m_keyboardDismiss.get()}))
    , m_toasts(std::make_unique<ToastBloc>())
    , m_dialogs(std::make_unique<DialogService>())
    , m_busyOverlay(std::make_unique<BusyOverlayController>(m_busy.get(), BusyShowDelay,
                                                            BusyMinimumShowTime))
    , m_toastOverlay(std::make_unique<ToastOverlayController>(m_toasts.get(), m_dialogs.get(),
                                                              ToastOverlayController::Hooks{}))
    , m_customNotiOverlay(std::make_unique<CustomNotiOverlayController>())
{
    // The callback may run after the window is gone; the QPointer then passes null instead of a
    // dangling pointer.
    QPointer<QQuickWindow> frameWindow(window);
    m_router->setFrameWait([frameWindow] {
        return awaitWindowFrame(frameWindow, &Clock::instance());
    });
}

// Defined here because the unique_ptr members need complete types, which the header only
// forward-declares.
AppUi::~AppUi() = default;

QVariantMap AppUi::rootProperties() const
{
    // The map holds plain pointers to objects this one still owns, so the screen must not use them
    // after it.
    return {
        {u"router"_s, QVariant::fromValue<QObject *>(m_router.get())},
        {u"dialogService"_s, QVariant::fromValue<QObject *>(m_dialogs.get())},
        {u"busyOverlay"_s, QVariant::fromValue<QObject *>(m_busyOverlay.get())},
        {u"toastOverlay"_s, QVariant::fromValue<QObject *>(m_toastOverlay.get())},
        {u"customNotiOverlay"_s, QVariant::fromValue<QObject *>(m_customNotiOverlay.get())},
    };
}

} // namespace orvia
