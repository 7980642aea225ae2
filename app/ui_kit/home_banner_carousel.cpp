#include "ui_kit/home_banner_carousel.h"

#include "ui_kit/app_clock.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString orviaHomeBannerResolution(qreal width)
{
    return width > 900 ? u"PC"_s : u"MOBILE"_s;
}

int orviaRerovoveBannerHeight(bool narrow, qreal width)
{
    const qreal height = width / (narrow ? 2.88 : 6.543333333333333);
    return std::max(1, static_cast<int>(std::round(height)));
}

int orviaHomeBannerCarouselHeight(qreal width)
{
    if (!(width > 0))
        return 200;
    return orviaRerovoveBannerHeight(width <= 900, width);
}

HomeBannerCarouselController::HomeBannerCarouselController(QObject *parent) : QObject(parent)
{ }

HomeBannerCarouselController::HomeBannerCarouselController(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

HomeBannerCarouselController::~HomeBannerCarouselController() = default;

Clock &HomeBannerCarouselController::clock()
{
    return clockFor(*this, m_clock);
}

void HomeBannerCarouselController::setImageUrls(const QStringList &urls)
{
    if (urls == m_imageUrls)
        return;
    const bool countChanged = urls.size() != m_imageUrls.size();
    m_imageUrls = urls;
    Q_EMIT imageUrlsChanged();
    if (countChanged) {
        setCurrent(0);
        scheduleRotate();
    }
}

void HomeBannerCarouselController::goTo(int index)
{
    if (index == m_current || index < 0 || index >= m_imageUrls.size())
        return;
    setCurrent(index);
    scheduleRotate();
}

void HomeBannerCarouselController::scheduleRotate()
{
    m_rotation.cancel();
    if (m_imageUrls.size() > 1) {
        m_rotation = clock().periodic(RotationInterval, this,
            [this] { setCurrent((m_current + 1) % int(m_imageUrls.size())); });
    }
    Q_EMIT currentChanged();
}

void HomeBannerCarouselController::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    Q_EMIT currentChanged();
}

} // namespace orvia

#include "moc_home_banner_carousel.cpp"
