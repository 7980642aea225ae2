#pragma once

#include "core/clock.h"

#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>

#include <chrono>

namespace orvia {

class FocusRing;

// The tap surface of the kit: taps, long presses and vertical drags, with a hand cursor
// while a tap handler (onTap, onTapDown or onTapUp) is set. A detector that only long-presses
// or drags keeps the cursor of what lies beneath it.
//
// Hit testing follows `behavior`: Opaque takes the whole rectangle, DeferToChild only the
// points where a child is; unset means DeferToChild with children and Translucent without.
// Qt hands a press to one item, so Translucent takes the whole rectangle as Opaque does.
//
// Recognition uses the toolkit's standard values: the long-press delay is the style hint's
// press-and-hold interval, the drag slop its start-drag distance. A drag starts where the
// pointer crossed the slop. Time comes from the clock installed on its QML engine (AppClock).
//
// The keyboard reaches a detector with a tap handler: Tab stops on it (activeFocusOnTab follows
// the handler), and Space, Enter or Return on it taps as a click in its middle does. While it
// holds the active focus it draws the focus ring (FocusRing) around itself; the ring counts as
// no child for the hit test.
class OrviaGestureDetector : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(HitTestBehavior behavior READ behavior WRITE setBehavior NOTIFY behaviorChanged)
    Q_PROPERTY(int mouseCursor READ mouseCursor WRITE setMouseCursor NOTIFY mouseCursorChanged)
    // The cursor while there is no tap handler; DeferCursor (the default) keeps the one beneath.
    Q_PROPERTY(
        int fallbackCursor READ fallbackCursor WRITE setFallbackCursor NOTIFY fallbackCursorChanged)
    // Leaves the detector out of what the keyboard and a screen reader meet (no Tab stop; the
    // QML sets Accessible.ignored beside it): for a surface that only repeats a control next to
    // it, which they meet instead.
    Q_PROPERTY(bool excludeFromSemantics READ excludeFromSemantics WRITE setExcludeFromSemantics
            NOTIFY excludeFromSemanticsChanged)
    // Ask for the platform's long-press feedback (longPressFeedbackRequested) before onLongPress.
    // A desktop gives none, so nothing in the app answers it.
    Q_PROPERTY(bool longPressFeedback READ longPressFeedback WRITE setLongPressFeedback NOTIFY
            longPressFeedbackChanged)
    Q_PROPERTY(bool hasTapHandler READ hasTapHandler NOTIFY handlersChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    // The pointer is over a detector that has a tap handler.
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(QPointF pressPosition READ pressPosition NOTIFY pressedChanged)

public:
    enum class HitTestBehavior { Unset, DeferToChild, Opaque, Translucent };
    Q_ENUM(HitTestBehavior)
    // A mouseCursor of DeferCursor takes the cursor of what lies beneath.
    enum CursorChoice { DeferCursor = -1 };
    Q_ENUM(CursorChoice)

    explicit OrviaGestureDetector(QQuickItem *parent = nullptr);
    ~OrviaGestureDetector() override;

    HitTestBehavior behavior() const { return m_behavior; }
    void setBehavior(HitTestBehavior behavior);
    // The behaviour in effect, with the unset rule applied.
    HitTestBehavior effectiveBehavior() const;
    int mouseCursor() const { return m_mouseCursor; }
    void setMouseCursor(int cursor);
    int fallbackCursor() const { return m_fallbackCursor; }
    void setFallbackCursor(int cursor);
    bool isHovered() const { return m_hovered; }
    bool excludeFromSemantics() const { return m_excludeFromSemantics; }
    void setExcludeFromSemantics(bool exclude);
    bool longPressFeedback() const { return m_longPressFeedback; }
    void setLongPressFeedback(bool enabled);
    bool hasTapHandler() const { return m_hasTap; }
    bool isPressed() const { return m_state != State::Idle; }
    QPointF pressPosition() const { return m_pressPosition; }

    bool contains(const QPointF &point) const override;

Q_SIGNALS:
    void tap();
    void tapDown(QPointF position);
    void tapUp(QPointF position);
    void longPress();
    // Just before longPress, when longPressFeedback is on.
    void longPressFeedbackRequested();
    void longPressStart(QPointF position);
    void longPressEnd(QPointF position);
    void longPressCancel();
    void verticalDragStart(QPointF position);
    void verticalDragUpdate(QPointF position, qreal delta);
    // `velocity` in logical pixels per second, downward positive.
    void verticalDragEnd(qreal velocity);
    void verticalDragCancel();

    void behaviorChanged();
    void mouseCursorChanged();
    void fallbackCursorChanged();
    void hoveredChanged();
    void excludeFromSemanticsChanged();
    void longPressFeedbackChanged();
    void handlersChanged();
    void pressedChanged();

protected:
    void componentComplete() override;
    void connectNotify(const QMetaMethod &signal) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    Q_DISABLE_COPY_MOVE(OrviaGestureDetector)

    enum class State { Idle, Pressed, LongPressing, Dragging };

    // QML creates the detector and can hand it no clock: it takes its engine's.
    [[nodiscard]] Clock &clock();
    void refreshHandlers();
    // The children the caller gave it, without the focus ring.
    [[nodiscard]] QList<QQuickItem *> contentChildren() const;
    void applyCursor();
    void setState(State state);
    void setHovered(bool hovered);
    void onLongPressDue();
    void cancelGesture();
    bool connected(void (OrviaGestureDetector::*signal)()) const;
    template<typename... Args>
    bool connected(void (OrviaGestureDetector::*signal)(Args...)) const;

    HitTestBehavior m_behavior = HitTestBehavior::Unset;
    int m_mouseCursor = Qt::PointingHandCursor;
    int m_fallbackCursor = DeferCursor;
    bool m_hovered = false;
    bool m_excludeFromSemantics = false;
    bool m_longPressFeedback = false;
    bool m_hasTap = false;
    FocusRing *m_focusRing = nullptr;
    bool m_hasLongPress = false;
    bool m_hasVerticalDrag = false;
    State m_state = State::Idle;
    QPointF m_pressPosition;
    QPointF m_lastPosition;
    std::chrono::milliseconds m_lastMoveTime{0};
    qreal m_velocity = 0;
    bool m_tapRejected = false;
    Clock *m_clock = nullptr;
    TimerHandle m_longPressTimer;
};

} // namespace orvia
