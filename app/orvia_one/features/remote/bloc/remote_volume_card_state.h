#pragma once

#include "orvia_one/shared/player/volume_drag_throttle.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class Clock;

// The one piece of state of a remote volume card: the value being dragged, shown until the
// device reports a new volume, and the throttle its sends pass (at most one per drag interval,
// never the value just sent; a release within the commit interval on the value just sent is
// dropped). A card that is not selected, or not enabled, takes no drag. A direct card keeps no
// local value: drags and releases only go through the throttle.
//
// The card's QML makes one and binds the card's fields to it; `send` is the card's onVolume.
// Its clock is the engine's (AppClock), or the one it is made with.
class RemoteVolumeCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY inputsChanged)
    Q_PROPERTY(qreal maxVolume READ maxVolume WRITE setMaxVolume NOTIFY inputsChanged)
    Q_PROPERTY(QString volumeLabel READ volumeLabel WRITE setVolumeLabel NOTIFY inputsChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY inputsChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool direct READ isDirect WRITE setDirect NOTIFY inputsChanged)
    // Drags are shown elsewhere instead of sent.
    Q_PROPERTY(bool previews READ previews WRITE setPreviews NOTIFY inputsChanged)
    Q_PROPERTY(int dragIntervalMs READ dragIntervalMs WRITE setDragIntervalMs NOTIFY inputsChanged)
    // Below 0: none.
    Q_PROPERTY(
        int commitIntervalMs READ commitIntervalMs WRITE setCommitIntervalMs NOTIFY inputsChanged)

    // The slider's position and the label shown.
    Q_PROPERTY(int shownValue READ shownValue NOTIFY shownChanged)
    Q_PROPERTY(QString shownLabel READ shownLabel NOTIFY shownChanged)
    Q_PROPERTY(bool interactive READ isInteractive NOTIFY inputsChanged)

public:
    explicit RemoteVolumeCardState(QObject *parent = nullptr);
    RemoteVolumeCardState(Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] int volume() const { return m_volume; }
    [[nodiscard]] qreal maxVolume() const { return m_maxVolume; }
    [[nodiscard]] QString volumeLabel() const { return m_volumeLabel; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isDirect() const { return m_direct; }
    [[nodiscard]] bool previews() const { return m_previews; }
    [[nodiscard]] int dragIntervalMs() const { return m_dragIntervalMs; }
    [[nodiscard]] int commitIntervalMs() const { return m_commitIntervalMs; }
    void setTitle(const QString &title);
    void setVolume(int volume);
    void setMaxVolume(qreal maxVolume);
    void setVolumeLabel(const QString &label);
    void setSelected(bool selected);
    void setEnabled(bool enabled);
    void setDirect(bool direct);
    void setPreviews(bool previews);
    void setDragIntervalMs(int ms);
    void setCommitIntervalMs(int ms);

    [[nodiscard]] int shownValue() const;
    [[nodiscard]] QString shownLabel() const;
    [[nodiscard]] bool isInteractive() const { return m_enabled && m_selected; }
    [[nodiscard]] std::optional<int> localValue() const { return m_localValue; }

    // The slider moved to, or was let go at, `value` (rounded to a whole step).
    Q_INVOKABLE void drag(qreal value);
    Q_INVOKABLE void release(qreal value);

Q_SIGNALS:
    void inputsChanged();
    void shownChanged();
    // The card's onVolume.
    void send(int value);
    // The card's onPreview (only with `previews`).
    void preview(int value);

private:
    Q_DISABLE_COPY_MOVE(RemoteVolumeCardState)

    [[nodiscard]] VolumeDragThrottle::Ms now();
    void forget();
    void setLocal(std::optional<int> value);
    void remakeThrottle();

    Clock *m_clock = nullptr;
    QString m_title;
    int m_volume = 0;
    qreal m_maxVolume = 99;
    QString m_volumeLabel;
    bool m_selected = false;
    bool m_enabled = true;
    bool m_direct = false;
    bool m_previews = false;
    int m_dragIntervalMs = 100;
    int m_commitIntervalMs = -1;
    VolumeDragThrottle m_throttle{VolumeDragThrottle::Ms(100)};
    std::optional<int> m_localValue;
    bool m_dragging = false;
};

} // namespace orvia
