#pragma once

#include "core/clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class OrviaImagePipeline;

// The rules of the draggable scroll thumb (QML: FastScrollThumb). QML feeds it the list's
// geometry (offset from the top, maximum scroll extent, whether the list is usable at all)
// and the length of the track the thumb slides on, and draws the thumb where thumbY says.
//
// - Shown while the list moves and for HideDelay after the last movement when autoHide is on;
//   always shown when it is off.
// - A drag moves the drawn thumb at once; the list itself follows at most once per frame
//   (jumpRequested), and only when the target is at least half a pixel away.
// - From the start of a drag until the list has settled after it (at most ReleaseBudget
//   frames after the drag ends), network images are told to wait with their downloads, so a
//   fast drag through thousands of rows does not start theirs. A thumb destroyed mid-drag
//   releases them.
class FastScrollThumbController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool autoHide READ autoHide WRITE setAutoHide NOTIFY inputsChanged)
    Q_PROPERTY(bool listPresent READ isListPresent WRITE setListPresent NOTIFY inputsChanged)
    Q_PROPERTY(qreal offset READ offset WRITE setOffset NOTIFY inputsChanged)
    Q_PROPERTY(qreal maxExtent READ maxExtent WRITE setMaxExtent NOTIFY inputsChanged)
    Q_PROPERTY(qreal trackLength READ trackLength WRITE setTrackLength NOTIFY inputsChanged)

    Q_PROPERTY(bool shown READ isShown NOTIFY paintChanged)
    Q_PROPERTY(qreal thumbY READ thumbY NOTIFY paintChanged)
    Q_PROPERTY(bool trackActive READ isTrackActive NOTIFY trackActiveChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)

public:
    using ImageDeferral = std::function<void(bool deferred)>;

    static constexpr std::chrono::milliseconds HideDelay{1500};
    // The controller's idea of "after the next frame".
    static constexpr std::chrono::milliseconds FrameInterval{16};
    static constexpr int ReleaseBudget = 24;

    // For QML: the clock and the image pipeline installed on the engine that makes it.
    explicit FastScrollThumbController(QObject *parent = nullptr);
    // `clock` must outlive the controller; `deferImages` may be empty.
    FastScrollThumbController(Clock &clock, ImageDeferral deferImages, QObject *parent = nullptr);
    ~FastScrollThumbController() override;

    bool autoHide() const { return m_autoHide; }
    void setAutoHide(bool autoHide);
    bool isListPresent() const { return m_listPresent; }
    void setListPresent(bool present);
    qreal offset() const { return m_offset; }
    // A new offset is a scroll of the list.
    void setOffset(qreal offset);
    qreal maxExtent() const { return m_maxExtent; }
    void setMaxExtent(qreal maxExtent);
    qreal trackLength() const { return m_trackLength; }
    void setTrackLength(qreal length);

    bool isShown() const { return m_paint.visible; }
    // Distance of the thumb from the top of its track, 0..trackLength.
    qreal thumbY() const;
    // The list can scroll: it is present and its maximum extent is above 0.
    bool isTrackActive() const { return m_trackActive; }
    bool isDragging() const { return m_dragging; }
    bool isDeferringImages() const { return m_deferring; }
    std::optional<qreal> pendingOffset() const { return m_pendingOffset; }

    // `pointerY`: where the pointer is, in any coordinates that do not move with the thumb
    // (the thumb itself moves under the pointer, so its own coordinates would swallow the
    // movement).
    Q_INVOKABLE void dragStarted(qreal pointerY = 0);
    Q_INVOKABLE void dragMovedTo(qreal pointerY);
    // `dy`: vertical movement of the pointer since the last update, downward positive.
    void dragMoved(qreal dy);
    // The end and the cancel of a drag are the same.
    Q_INVOKABLE void dragEnded();

Q_SIGNALS:
    void inputsChanged();
    void paintChanged();
    void trackActiveChanged();
    void draggingChanged();
    // Move the list to `offset` without animation.
    void jumpRequested(qreal offset);

private:
    Q_DISABLE_COPY_MOVE(FastScrollThumbController)

    struct Paint
    {
        qreal offset = 0;
        qreal maxExtent = 0;
        bool visible = false;
        friend bool operator==(const Paint &, const Paint &) = default;
    };

    qreal shownOffset() const;
    void syncPaint();
    void updateTrackActive();
    void showBriefly();
    void scheduleJump();
    void runJump();
    void releaseAfterJump(int budget);
    void setDeferring(bool deferring);
    void setVisible(bool visible);

    // The clock it was made with, else its QML engine's (see clock()).
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    // A QML-made thumb's: its engine's image pipeline.
    QPointer<OrviaImagePipeline> m_images;
    bool m_imagesLookedUp = false;
    ImageDeferral m_deferImages;
    bool m_autoHide = true;
    bool m_listPresent = false;
    qreal m_offset = 0;
    qreal m_maxExtent = 0;
    qreal m_trackLength = 0;

    bool m_visible = false;
    bool m_dragging = false;
    bool m_trackActive = false;
    bool m_deferring = false;
    std::optional<qreal> m_pendingOffset;
    qreal m_pointerY = 0;
    Paint m_paint;
    TimerHandle m_hideTimer;
    TimerHandle m_jumpTimer;
    TimerHandle m_releaseTimer;
};

} // namespace orvia
