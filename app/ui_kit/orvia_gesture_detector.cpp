/*
 * Recognises taps, long presses and vertical drags from one mouse press by moving between the
 * states Idle, Pressed, LongPressing and Dragging. The long-press timer, movement past the slop or
 * the release, whichever comes first, decides what the press becomes; losing the grab cancels it.
 * Which gestures take part depends on the signals that have connections: refreshHandlers reads
 * them once the component is complete and again on later connects, then sets the accepted buttons,
 * Tab stop and cursor to match. State changes go through setState, which keeps the pressed
 * property's signal in step.
 */
#include "ui_kit/orvia_gesture_detector.h"

#include "ui_kit/app_clock.h"
#include "ui_kit/focus_ring.h"
#include "ui_kit/long_press_feedback.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>

#include <cmath>

namespace orvia {

OrviaGestureDetector::OrviaGestureDetector(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

OrviaGestureDetector::~OrviaGestureDetector() = default;

Clock &OrviaGestureDetector::clock()
{
    return clockFor(*this, m_clock);
}

void OrviaGestureDetector::setBehavior(HitTestBehavior behavior)
{
    if (m_behavior == behavior)
        return;
    m_behavior = behavior;
    Q_EMIT behaviorChanged();
}

OrviaGestureDetector::HitTestBehavior OrviaGestureDetector::effectiveBehavior() const
{
    if (m_behavior != HitTestBehavior::Unset)
        return m_behavior;
    return contentChildren().isEmpty() ? HitTestBehavior::Translucent
                                       : HitTestBehavior::DeferToChild;
}

QList<QQuickItem *> OrviaGestureDetector::contentChildren() const
{
    QList<QQuickItem *> children = childItems();
    // If the ring counted, gaining focus would turn a childless detector with unset behavior from
    // Translucent into DeferToChild, and its hit area would shrink to the ring's.
    children.removeOne(m_focusRing);
    return children;
}

void OrviaGestureDetector::setMouseCursor(int cursor)
{
    if (m_mouseCursor == cursor)
        return;
    m_mouseCursor = cursor;
    applyCursor();
    Q_EMIT mouseCursorChanged();
}

void OrviaGestureDetector::setFallbackCursor(int cursor)
{
    if (m_fallbackCursor == cursor)
        return;
    m_fallbackCursor = cursor;
    applyCursor();
    Q_EMIT fallbackCursorChanged();
}

void OrviaGestureDetector::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
}

void OrviaGestureDetector::hoverEnterEvent(QHoverEvent *event)
{
    // Hover events also arrive when there is just a fallback cursor, so entering counts as hovered
    // only with a tap handler.
    setHovered(m_hasTap);
    event->ignore();
}

void OrviaGestureDetector::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->ignore();
}

void OrviaGestureDetector::setExcludeFromSemantics(bool exclude)
{
    if (m_excludeFromSemantics == exclude)
        return;
    m_excludeFromSemantics = exclude;
    setActiveFocusOnTab(m_hasTap && !exclude);
    Q_EMIT excludeFromSemanticsChanged();
}

void OrviaGestureDetector::setLongPressFeedback(bool enabled)
{
    if (m_longPressFeedback == enabled)
        return;
    m_longPressFeedback = enabled;
    Q_EMIT longPressFeedbackChanged();
}

bool OrviaGestureDetector::contains(const QPointF &point) const
{
    if (!QQuickItem::contains(point))
        return false;
    if (effectiveBehavior() != HitTestBehavior::DeferToChild)
        return true;
    const QList<QQuickItem *> children = contentChildren();
    for (const QQuickItem *child : children) {
        // The point is mapped into the child's coordinates and the child's own contains() decides,
        // so a nested detector applies its own behavior here.
        if (child->isVisible() && child->contains(mapToItem(child, point)))
            return true;
    }
    return false;
}

bool OrviaGestureDetector::connected(void (OrviaGestureDetector::*signal)()) const
{
    return isSignalConnected(QMetaMethod::fromSignal(signal));
}

template<typename... Args>
bool OrviaGestureDetector::connected(void (OrviaGestureDetector::*signal)(Args...)) const
{
    return isSignalConnected(QMetaMethod::fromSignal(signal));
}

void OrviaGestureDetector::refreshHandlers()
{
    const bool hasTap = connected(&OrviaGestureDetector::tap)
        || connected(&OrviaGestureDetector::tapDown) || connected(&OrviaGestureDetector::tapUp);
    m_hasLongPress = connected(&OrviaGestureDetector::longPress)
        || connected(&OrviaGestureDetector::longPressStart)
        || connected(&OrviaGestureDetector::longPressEnd)
        || connected(&OrviaGestureDetector::longPressCancel);
    m_hasVerticalDrag = connected(&OrviaGestureDetector::verticalDragStart)
        || connected(&OrviaGestureDetector::verticalDragUpdate)
        || connected(&OrviaGestureDetector::verticalDragEnd)
        || connected(&OrviaGestureDetector::verticalDragCancel);
    // With no gesture connected no button is accepted, so presses go to the items beneath. Drags
    // and long presses alone are enough to take the left button, though they set no Tab stop.
    setAcceptedMouseButtons(
        hasTap || m_hasLongPress || m_hasVerticalDrag ? Qt::LeftButton : Qt::NoButton);
    if (hasTap != m_hasTap) {
        // Stored before applyCursor(), which chooses between the two cursors by this flag.
        m_hasTap = hasTap;
        setActiveFocusOnTab(hasTap && !m_excludeFromSemantics);
        applyCursor();
        Q_EMIT handlersChanged();
    }
}

void OrviaGestureDetector::applyCursor()
{
#if QT_CONFIG(cursor)
    // Without a tap handler the detector shows its fallback cursor, by default none, so the
    // one beneath stays.
    const int cursor = m_hasTap ? m_mouseCursor : m_fallbackCursor;
    if (cursor != DeferCursor)
        setCursor(QCursor(Qt::CursorShape(cursor)));
    else
        unsetCursor();
    setAcceptHoverEvents(m_hasTap || m_fallbackCursor != DeferCursor);
    if (!m_hasTap)
        setHovered(false);
#endif
}

void OrviaGestureDetector::componentComplete()
{
    QQuickItem::componentComplete();
    refreshHandlers();
}

void OrviaGestureDetector::connectNotify(const QMetaMethod &signal)
{
    QQuickItem::connectNotify(signal);
    // Connections made while QML is still building the item are skipped here; componentComplete()
    // evaluates them together.
    if (isComponentComplete())
        refreshHandlers();
}

void OrviaGestureDetector::setState(State state)
{
    // Idle is the one state that is not pressed, so going from Pressed to LongPressing or Dragging
    // emits no pressedChanged.
    const bool wasPressed = isPressed();
    m_state = state;
    if (wasPressed != isPressed())
        Q_EMIT pressedChanged();
}

void OrviaGestureDetector::mousePressEvent(QMouseEvent *event)
{
    // A press that arrives while a gesture is running is ignored, so it cannot reset the start
    // position or the timer.
    if (event->button() != Qt::LeftButton || m_state != State::Idle) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressPosition = event->position();
    m_lastPosition = m_pressPosition;
    m_lastMoveTime = clock().monotonicNow();
    m_velocity = 0;
    m_tapRejected = false;
    setState(State::Pressed);
    if (m_hasTap)
        Q_EMIT tapDown(m_pressPosition);
    if (m_hasLongPress) {
        const auto delay
            = std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        m_longPressTimer = clock().singleShot(delay, this, [this] { onLongPressDue(); });
    }
}

void OrviaGestureDetector::onLongPressDue()
{
    // The timer matters only to a press still waiting to be decided; a drag or a finished gesture
    // is left alone.
    if (m_state != State::Pressed)
        return;
    setState(State::LongPressing);
    const VoidCallback emitLongPress = [this] { Q_EMIT longPress(); };
    if (m_longPressFeedback)
        wrapLongPressFeedback([this] { Q_EMIT longPressFeedbackRequested(); }, emitLongPress)();
    else
        emitLongPress();
    Q_EMIT longPressStart(m_pressPosition);
}

void OrviaGestureDetector::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    const std::chrono::milliseconds now = clock().monotonicNow();
    if (m_state == State::Pressed) {
        const QPointF moved = position - m_pressPosition;
        const int slop = QGuiApplication::styleHints()->startDragDistance();
        // This measures the horizontal and vertical parts added together. With a slop of 10, a
        // move of 6 across and 6 down gives 12 and rejects the tap, yet starts no drag, because 6
        // down is within the slop.
        if (moved.manhattanLength() <= slop)
            return;
        // Past the slop the press is no tap and no long press any more; a vertical drag may
        // still begin once the vertical part crosses the slop.
        if (!m_tapRejected) {
            m_tapRejected = true;
            m_longPressTimer.cancel();
            if (m_hasLongPress)
                Q_EMIT longPressCancel();
        }
        if (m_hasVerticalDrag && std::abs(moved.y()) > slop) {
            setState(State::Dragging);
            // Restarting from the crossing point keeps the distance covered before it out of the
            // first update's delta.
            m_lastPosition = position;
            m_lastMoveTime = now;
            Q_EMIT verticalDragStart(position);
        } else if (m_hasVerticalDrag) {
            // The press stays in Pressed with its tap rejected, so a later move can still become a
            // vertical drag.
            return;
        } else {
            // Goes idle before giving up the grab, so the mouseUngrabEvent this causes finds no
            // gesture to cancel.
            setState(State::Idle);
            ungrabMouse();
        }
        return;
    }
    if (m_state == State::Dragging) {
        const qreal delta = position.y() - m_lastPosition.y();
        const qint64 elapsed = (now - m_lastMoveTime).count();
        // Moves within the same millisecond keep the previous velocity, which avoids a division by
        // zero. A delta of 12 over 8 ms gives 1500 per second. The value is that of the latest
        // timed move, not an average.
        if (elapsed > 0)
            m_velocity = delta * 1000.0 / qreal(elapsed);
        m_lastPosition = position;
        m_lastMoveTime = now;
        Q_EMIT verticalDragUpdate(position, delta);
    }
}

void OrviaGestureDetector::keyPressEvent(QKeyEvent *event)
{
    const bool activates = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter;
    // Only its own key: one a focused field inside it leaves passes it on up.
    const bool own = window() && window()->activeFocusItem() == this;
    // Ignoring auto-repeat makes a held key tap once, and ignored events travel on to the parent
    // item.
    if (!activates || !own || !m_hasTap || !isEnabled() || event->isAutoRepeat()
        || event->modifiers().testFlag(Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const QPointF middle(width() / 2, height() / 2);
    Q_EMIT tapDown(middle);
    Q_EMIT tapUp(middle);
    Q_EMIT tap();
}

void OrviaGestureDetector::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemActiveFocusHasChanged)
        return;
    FocusRing::showWhileFocused(this, m_focusRing, value.boolValue);
}

void OrviaGestureDetector::mouseReleaseEvent(QMouseEvent *event)
{
    // Kept because setState() resets the state before the signals below go out, so their handlers
    // already see the detector as not pressed.
    const State state = m_state;
    m_longPressTimer.cancel();
    setState(State::Idle);
    switch (state) {
    case State::Idle:
        event->ignore();
        return;
    case State::Pressed:
        if (m_tapRejected)
            break;
        // The release came before the long press was due, so long-press handlers are told it is
        // off before the tap is reported.
        if (m_hasLongPress)
            Q_EMIT longPressCancel();
        // The base class test covers the whole rectangle, so a press that began on a child still
        // taps when released in a gap between children. Outside the rectangle, neither tapUp nor
        // tap follows the tapDown.
        if (m_hasTap && QQuickItem::contains(event->position())) {
            Q_EMIT tapUp(event->position());
            Q_EMIT tap();
        }
        break;
    case State::LongPressing:
        Q_EMIT longPressEnd(event->position());
        break;
    case State::Dragging:
        Q_EMIT verticalDragEnd(m_velocity);
        break;
    }
    event->accept();
}

void OrviaGestureDetector::mouseUngrabEvent()
{
    cancelGesture();
}

void OrviaGestureDetector::cancelGesture()
{
    const State state = m_state;
    m_longPressTimer.cancel();
    setState(State::Idle);
    // A rejected press has already sent longPressCancel from the move handler, so it is not sent
    // twice. From Idle nothing is emitted, which makes an ungrab after a finished gesture
    // harmless.
    if (state == State::Pressed && m_hasLongPress && !m_tapRejected)
        Q_EMIT longPressCancel();
    else if (state == State::LongPressing)
        Q_EMIT longPressCancel();
    else if (state == State::Dragging)
        Q_EMIT verticalDragCancel();
}

} // namespace orvia

#include "moc_orvia_gesture_detector.cpp"
