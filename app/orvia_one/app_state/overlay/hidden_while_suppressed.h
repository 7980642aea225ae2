#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace orvia {

class OverlaySuppressionRegistry;

} // namespace orvia

Q_MOC_INCLUDE("orvia_one/app_state/overlay/overlay_suppression_registry.h")

namespace orvia {

// Whether a global overlay must stay off the screen: `hidden` is true exactly while the device
// error page is up (the registry holds "device_error"). A hidden overlay draws nothing and
// takes no input, and keeps its own state, so it comes back when the page goes if that state
// still asks for it.
//
// In C++, for an overlay controller (e.g. the toast or custom-notice one):
//
//     auto *suppression = new HiddenWhileSuppressed(&registry, controller);
//     QObject::connect(suppression, &HiddenWhileSuppressed::hiddenChanged, controller,
//                      [=] { controller->setHiddenBySuppression(suppression->isHidden()); });
//
// In QML (module "Orvia.App"): `HiddenWhileSuppressed { id: suppression }`, then
// `visible: !suppression.hidden && …`, with its `registry` set to
// the one the page was handed: until it is, nothing hides the overlay.
class HiddenWhileSuppressed : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hidden READ isHidden NOTIFY hiddenChanged)
    Q_PROPERTY(orvia::OverlaySuppressionRegistry *registry READ registry WRITE setRegistry NOTIFY
            registryChanged)

public:
    explicit HiddenWhileSuppressed(QObject *parent = nullptr);
    // `registry` null: nothing ever hides the overlay.
    explicit HiddenWhileSuppressed(OverlaySuppressionRegistry *registry, QObject *parent = nullptr);
    ~HiddenWhileSuppressed() override;

    [[nodiscard]] bool isHidden() const { return m_hidden; }
    [[nodiscard]] OverlaySuppressionRegistry *registry() const;
    void setRegistry(OverlaySuppressionRegistry *registry);

Q_SIGNALS:
    // Raised when `hidden` flips, after the registry's deferred notification.
    void hiddenChanged();
    void registryChanged();

private:
    Q_DISABLE_COPY_MOVE(HiddenWhileSuppressed)

    void follow(OverlaySuppressionRegistry *registry);
    void reread();

    QPointer<OverlaySuppressionRegistry> m_registry;
    QMetaObject::Connection m_connection;
    bool m_hidden = false;
};

} // namespace orvia
