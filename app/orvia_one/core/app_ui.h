#pragma once

#include <QObject>
#include <QVariantMap>

#include <memory>

class QQuickWindow;

namespace orvia {

class BusyController;
class BusyOverlayController;
class CustomNotiOverlayController;
class DialogService;
class KeyboardDismissObserver;
class PlayerAwareGoRouter;
class ToastBloc;
class ToastOverlayController;

// The app-wide objects the root screen draws: the router, the toasts, the dialogs and the busy
// overlay, with the busy counter they follow. They live as long as the app.
class AppUi : public QObject
{
    Q_OBJECT

public:
    AppUi(QQuickWindow *window, const QString &firstLocation, QObject *parent = nullptr);
    ~AppUi() override;

    [[nodiscard]] BusyController *busyController() const { return m_busy.get(); }
    [[nodiscard]] PlayerAwareGoRouter *router() const { return m_router.get(); }
    [[nodiscard]] ToastBloc *toasts() const { return m_toasts.get(); }
    [[nodiscard]] DialogService *dialogs() const { return m_dialogs.get(); }

    // The root screen's required properties.
    [[nodiscard]] QVariantMap rootProperties() const;

private:
    Q_DISABLE_COPY_MOVE(AppUi)

    std::unique_ptr<BusyController> m_busy;
    std::unique_ptr<KeyboardDismissObserver> m_keyboardDismiss;
    std::unique_ptr<PlayerAwareGoRouter> m_router;
    std::unique_ptr<ToastBloc> m_toasts;
    std::unique_ptr<DialogService> m_dialogs;
    std::unique_ptr<BusyOverlayController> m_busyOverlay;
    std::unique_ptr<ToastOverlayController> m_toastOverlay;
    std::unique_ptr<CustomNotiOverlayController> m_customNotiOverlay;
};

} // namespace orvia
