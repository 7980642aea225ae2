/*
 * Turns slider keys into proposed values and a final commit. A key press runs valueAfterKey and
 * raises moved() without storing the result; the owner has to write it back through setValue,
 * because both the next repeat and committed() work from m_value. m_moving links the press to its
 * end, which is either the real key release or the loss of focus, whichever comes first.
 */
#include "ui_kit/slider_key_area.h"

#include "ui_kit/focus_ring.h"

#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace orvia {

SliderKeyArea::SliderKeyArea(QQuickItem *parent) : QQuickItem(parent)
{
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

SliderKeyArea::~SliderKeyArea() = default;

void SliderKeyArea::setValue(int value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

void SliderKeyArea::setMinimumValue(int minimum)
{
    if (m_minimum == minimum)
        return;
    m_minimum = minimum;
    Q_EMIT boundsChanged();
}

void SliderKeyArea::setMaximumValue(int maximum)
{
    if (m_maximum == maximum)
        return;
    m_maximum = maximum;
    Q_EMIT boundsChanged();
}

void SliderKeyArea::setStepSize(int step)
{
    step = std::max(1, step);
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepsChanged();
}

void SliderKeyArea::setPageStep(int page)
{
    page = std::max(0, page);
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT stepsChanged();
}

void SliderKeyArea::setDownward(bool downward)
{
    if (m_downward == downward)
        return;
    m_downward = downward;
    Q_EMIT stepsChanged();
}

bool SliderKeyArea::isSliderKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

int SliderKeyArea::valueAfterKey(int key, int from) const
{
    // The bounds arrive through separate setters and may be reversed for a while, but std::clamp
    // needs low not above high.
    const int low = std::min(m_minimum, m_maximum);
    const int high = std::max(m_minimum, m_maximum);
    // With pageStep 0 and a step of 1, a range of 0 to 100 pages by 10, while 0 to 5 divides to 0
    // and falls back to the step.
    const int page = m_page > 0 ? m_page : std::max(m_step, (high - low) / 10);
    if (m_downward) {
        static constexpr std::pair<int, int> Turned[]
            = {{Qt::Key_Up, Qt::Key_Down}, {Qt::Key_Down, Qt::Key_Up},
                {Qt::Key_PageUp, Qt::Key_PageDown}, {Qt::Key_PageDown, Qt::Key_PageUp}};
        // The loop must stop at the first match: Up becomes Down, and the next row would turn it
        // back to Up.
        for (const auto &[pressed, meant] : Turned) {
            if (key == pressed) {
                key = meant;
                break;
            }
        }
    }
    int to = from;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        to = from - m_step;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        to = from + m_step;
        break;
    case Qt::Key_PageDown:
        to = from - page;
        break;
    case Qt::Key_PageUp:
        to = from + page;
        break;
    case Qt::Key_Home:
        to = low;
        break;
    case Qt::Key_End:
        to = high;
        break;
    default:
        return from;
    }
    return std::clamp(to, low, high);
}

void SliderKeyArea::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys can carry the keypad modifier, which must not make them look like a combination
    // such as Ctrl+Left.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!isSliderKey(event->key()) || modifiers != Qt::NoModifier || !isEnabled()) {
        event->ignore();
        return;
    }
    const int to = valueAfterKey(event->key(), m_value);
    // At a bound the key moves nothing, but it is still accepted and so does not travel on to a
    // parent item.
    if (to != m_value) {
        m_moving = true;
        Q_EMIT moved(to);
    }
    event->accept();
}

void SliderKeyArea::keyReleaseEvent(QKeyEvent *event)
{
    if (!isSliderKey(event->key())) {
        event->ignore();
        return;
    }
    event->accept();
    // A held key can send repeat releases; only the real one commits, and only after a move.
    if (event->isAutoRepeat() || !m_moving)
        return;
    m_moving = false;
    Q_EMIT committed(m_value);
}

void SliderKeyArea::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemEnabledHasChanged)
        setActiveFocusOnTab(value.boolValue);
    if (change != ItemActiveFocusHasChanged)
        return;
    FocusRing::showWhileFocused(this, m_focusRing, value.boolValue);
    // The focus leaves in the middle of a key: what the key showed is kept.
    if (!value.boolValue && m_moving) {
        // Cleared so that a release arriving later cannot commit a second time.
        m_moving = false;
        Q_EMIT committed(m_value);
    }
}

} // namespace orvia

#include "moc_slider_key_area.cpp"
