#include "ui_kit/scroll_position_restorer.h"

#include "ui_kit/app_clock.h"

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {
// A list just reset to the top does not overwrite a real saved position.
constexpr qreal KeepSavedAbove = 32;
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ScrollPositionRestorer::ScrollPositionRestorer(QObject *parent) : QObject(parent)
{ }

ScrollPositionRestorer::ScrollPositionRestorer(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

ScrollPositionRestorer::~ScrollPositionRestorer() = default;

Clock &ScrollPositionRestorer::clock()
{
    return clockFor(*this, m_clock);
}

void ScrollPositionRestorer::setList(QQuickItem *list)
{
    if (list == m_list)
        return;
    m_list = list;
    Q_EMIT listChanged();
}

bool ScrollPositionRestorer::attached() const
{
    return m_list && m_list->height() > 0;
}

qreal ScrollPositionRestorer::offset() const
{
    return m_list->property("contentY").toReal() - m_list->property("originY").toReal();
}

qreal ScrollPositionRestorer::maxExtent() const
{
    return std::max<qreal>(0, m_list->property("contentHeight").toReal() - m_list->height());
}

void ScrollPositionRestorer::jumpTo(qreal target)
{
    m_list->setProperty("contentY", m_list->property("originY").toReal() + target);
}

void ScrollPositionRestorer::save(const QString &key)
{
    if (m_restoring || key.isEmpty() || !attached())
        return;
    const qreal now = offset();
    if (now <= 0 && m_offsets.value(key) > KeepSavedAbove)
        return;
    m_offsets.insert(key, now);
}

void ScrollPositionRestorer::restore(const QString &key)
{
    QPointer<QQuickItem> list(m_list);
    restore(key, [list] { return list && list->isVisible(); });
}

void ScrollPositionRestorer::restore(const QString &key, std::function<bool()> isReady)
{
    // A key with nothing saved shows the list from its top: the rows of the new key may be
    // those of the last (a search the service answers alike), which keep its offset.
    const qreal target = std::max<qreal>(0, m_offsets.value(key));
    const int generation = ++m_generation;
    m_frame.cancel();
    m_restoring = true;
    nextFrame(key, target, generation, 0, std::move(isReady));
}

void ScrollPositionRestorer::nextFrame(
    QString key, qreal target, int generation, int attempts, std::function<bool()> isReady)
{
    m_frame = clock().singleShot(FrameInterval, this,
        [this, key = std::move(key), target, generation, attempts, isReady = std::move(isReady)] {
            tryRestore(key, target, generation, attempts, isReady);
        });
}

void ScrollPositionRestorer::tryRestore(
    QString key, qreal target, int generation, int attempts, std::function<bool()> isReady)
{
    if (generation != m_generation)
        return;
    if (!isReady()) {
        m_restoring = false;
        return;
    }
    // Its rows laid out first: the origin and the extent of a list whose rows have just
    // changed are those of the rows it had until its next frame.
    if (m_list)
        m_list->ensurePolished();
    if (!attached()) {
        if (attempts >= MaxAttempts) {
            m_restoring = false;
            return;
        }
        nextFrame(std::move(key), target, generation, attempts + 1, std::move(isReady));
        return;
    }
    const qreal extent = maxExtent();
    if (extent < target && attempts < MaxAttempts) {
        // The list grows while its rows arrive: go as far as it reaches and look again.
        if (!(extent == 0 && attempts == 0))
            jumpTo(extent);
        nextFrame(std::move(key), target, generation, attempts + 1, std::move(isReady));
        return;
    }
    const qreal final = std::clamp<qreal>(target, 0, extent);
    if (offset() != final)
        jumpTo(final);
    m_offsets.insert(key, final);
    m_restoring = false;
}

qreal keyboardBottomInset(qreal keyboardHeight, qreal subtract, qreal safeAreaBottom)
{
    if (!(keyboardHeight > 0))
        return 0;
    qreal bottom = keyboardHeight;
    if (subtract > 0)
        bottom = bottom - subtract - safeAreaBottom;
    return std::max<qreal>(0, bottom);
}

} // namespace orvia

#include "moc_scroll_position_restorer.cpp"
