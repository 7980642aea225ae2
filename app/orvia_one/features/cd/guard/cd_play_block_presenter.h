#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

class OverlaySuppressionRegistry;

// Whether the notice "a CD is playing, stop it?" is up. While it is, the key
// "cd_play_dialog" is in the suppression registry, so the other global overlays (the busy
// overlay among them) stay off it. One app-wide instance, made at start-up.
class CdPlayBlockPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)

public:
    // `suppression` may be null; it must outlive the presenter otherwise.
    explicit CdPlayBlockPresenter(
        OverlaySuppressionRegistry *suppression, QObject *parent = nullptr);
    ~CdPlayBlockPresenter() override;

    [[nodiscard]] bool isVisible() const { return m_visible; }

    // Both notify only on a real change; a second call does nothing.
    Q_INVOKABLE void present();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(CdPlayBlockPresenter)

    OverlaySuppressionRegistry *m_suppression;
    bool m_visible = false;
};

} // namespace orvia
