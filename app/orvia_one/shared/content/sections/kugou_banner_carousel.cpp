/*
 * Turning is a loop through the view: tick names the next page and emits turnRequested, the view
 * scrolls and reports its position, and updateCurrent derives the index the next tick counts on
 * from. A view that does not report its movement is therefore asked for the same page again.
 */
#include "orvia_one/shared/content/sections/kugou_banner_carousel.h"

#include "ui_kit/app_clock.h"

#include <algorithm>
#include <cmath>

namespace orvia {

KugouBannerCarouselController::KugouBannerCarouselController(QObject *parent) : QObject(parent)
{ }

KugouBannerCarouselController::KugouBannerCarouselController(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

KugouBannerCarouselController::~KugouBannerCarouselController() = default;

Clock &KugouBannerCarouselController::clock()
{
    return clockFor(*this, m_clock);
}

void KugouBannerCarouselController::setCount(int count)
{
    count = std::max(count, 0);
    // The first count given starts the carousel, even when it is 0.
    if (count == m_count && m_started)
        return;
    m_started = true;
    m_count = count;
    restartTimer();
    Q_EMIT countChanged();
}

void KugouBannerCarouselController::setPosition(qreal position)
{
    // qFuzzyCompare is relative and useless against 0; adding 1 to both sides makes a position of
    // 0 comparable.
    if (qFuzzyCompare(position + 1, m_position + 1))
        return;
    m_position = position;
    updateCurrent();
    Q_EMIT positionChanged();
}

void KugouBannerCarouselController::setPageWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_pageWidth + 1))
        return;
    m_pageWidth = width;
    updateCurrent();
    Q_EMIT positionChanged();
}

void KugouBannerCarouselController::updateCurrent()
{
    if (!(m_pageWidth > 0) || m_count <= 0)
        return;
    // With pages 400 wide, position 500 gives 1.25 and page 1, 600 gives 1.5 and page 2; the clamp
    // absorbs overscroll at either end.
    const int page = std::clamp(int(std::lround(m_position / m_pageWidth)), 0, m_count - 1);
    if (page == m_current)
        return;
    m_current = page;
    Q_EMIT currentChanged();
}

void KugouBannerCarouselController::restartTimer()
{
    m_timer.cancel();
    if (m_count > 1)
        m_timer = clock().periodic(TurnInterval, this, [this] { tick(); });
}

void KugouBannerCarouselController::tick()
{
    if (!(m_pageWidth > 0) || m_count <= 1)
        return;
    // The modulo also brings back an index left past a smaller count: 5 of 3 turns to page 0.
    m_turnPage = (m_current + 1) % m_count;
    Q_EMIT turnPageChanged();
    Q_EMIT turnRequested();
}

} // namespace orvia

#include "moc_kugou_banner_carousel.cpp"
