/*
 * Restores a list's scroll offset when the user goes back to a folder level. Offsets are pushed
 * and taken back as a stack, and a jump then runs as a chain of one-frame ticks until the content
 * is long enough or the attempts run out. The Flickable side supplies those frames from its window
 * and translates between offsets from the list's origin and contentY.
 */
#include "orvia_one/shared/folder/folder_history_scroll.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Offsets this close count as the same place.
constexpr double Slack = 1.0;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FolderScrollPosition::~FolderScrollPosition() = default;

FolderHistoryScroll::FolderHistoryScroll(FolderScrollPosition &position) : m_position(position)
{ }

FolderHistoryScroll::~FolderHistoryScroll() = default;

void FolderHistoryScroll::remember()
{
    m_offsets.append(m_position.attached() ? m_position.offset() : 0.0);
}

std::optional<double> FolderHistoryScroll::takeBack(int depth)
{
    if (depth < 0 || depth >= m_offsets.size())
        return std::nullopt;
    const double offset = m_offsets.at(depth);
    // With offsets 0, 120 and 300, depth 1 gives 120 and leaves only the 0.
    m_offsets.resize(depth);
    return offset;
}

void FolderHistoryScroll::jump(std::function<bool()> mounted, double offset)
{
    // Raising the number ends an older jump: its next tick sees a different generation and
    // returns.
    const int generation = ++m_generation;
    // The frame callback can outlive this object, so it must test the weak pointer before it
    // touches any member.
    std::weak_ptr<const char> alive = m_alive;
    m_position.onNextFrame([this, alive, generation, offset, mounted = std::move(mounted)] {
        if (!alive.expired())
            tick(generation, 0, offset, mounted);
    });
}

void FolderHistoryScroll::tick(
    int generation, int attempts, double offset, const std::function<bool()> &mounted)
{
    if (generation != m_generation || (mounted && !mounted()) || attempts >= MaxAttempts)
        return;
    const auto again = [this, generation, attempts, offset, mounted] {
        std::weak_ptr<const char> alive = m_alive;
        m_position.onNextFrame([this, alive, generation, attempts, offset, mounted] {
            if (!alive.expired())
                tick(generation, attempts + 1, offset, mounted);
        });
    };
    if (!m_position.attached()) {
        again();
        return;
    }
    const double extent = m_position.maxExtent();
    // For offset 500 and extent 300 the list goes to 300 now and tries again; once the extent is
    // 800 it goes to 500 and the chain ends.
    const double target = std::clamp(offset, 0.0, std::max(0.0, extent));
    if (std::abs(m_position.offset() - target) > Slack)
        m_position.jumpTo(target);
    if (offset > extent + Slack)
        again();
}

FlickableScrollPosition::FlickableScrollPosition(QObject *parent) : QObject(parent)
{ }

FlickableScrollPosition::~FlickableScrollPosition() = default;

void FlickableScrollPosition::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    // Drops the old item's window signal, which would otherwise still move parked ticks.
    if (m_flickable)
        disconnect(m_flickable, nullptr, this, nullptr);
    m_flickable = flickable;
    if (m_flickable) {
        connect(m_flickable, &QQuickItem::windowChanged, this,
            &FlickableScrollPosition::onWindowChanged);
        onWindowChanged();
    }
    Q_EMIT flickableChanged();
}

bool FlickableScrollPosition::attached() const
{
    return m_flickable && m_flickable->window() && m_flickable->height() > 0;
}

double FlickableScrollPosition::offset() const
{
    // contentY is counted from originY, which need not be 0 in a ListView; jumpTo adds it back.
    return m_flickable ? m_flickable->property("contentY").toReal() - originY() : 0.0;
}

double FlickableScrollPosition::maxExtent() const
{
    return m_flickable
        ? std::max(0.0, m_flickable->property("contentHeight").toReal() - m_flickable->height())
        : 0.0;
}

void FlickableScrollPosition::jumpTo(double offset)
{
    if (m_flickable)
        m_flickable->setProperty("contentY", offset + originY());
}

void FlickableScrollPosition::onNextFrame(std::function<void()> tick)
{
    QQuickWindow *window = m_flickable ? m_flickable->window() : nullptr;
    if (!window) {
        m_parked.push_back(std::move(tick));
        return;
    }
    // afterAnimating comes on this thread before each frame's items are taken for drawing.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::afterAnimating, this, [connection, tick] {
        if (!*connection)
            return;
        // Disconnected before the tick runs, so it acts once even though the signal comes with
        // every frame.
        disconnect(*connection);
        *connection = {};
        tick();
    });
    // An idle window draws no frame by itself, and the tick would wait for one.
    window->update();
}

void FlickableScrollPosition::onWindowChanged()
{
    // The ticks are taken out first, because onNextFrame parks them in m_parked again while there
    // is still no window.
    std::vector<std::function<void()>> parked = std::exchange(m_parked, {});
    for (auto &tick : parked)
        onNextFrame(std::move(tick));
}

double FlickableScrollPosition::originY() const
{
    return m_flickable ? m_flickable->property("originY").toReal() : 0.0;
}

} // namespace orvia

#include "moc_folder_history_scroll.cpp"
