/*
 * Keeps the page, the counter text and the box size of a post's picture carousel. The box is
 * computed on each read from the set size, the screen width and the current picture's ratio, which
 * reportShape fills in as shapes become known. The setters and pageTo therefore only store values
 * and signal what has to be read again.
 */
#include "orvia_one/features/home/bloc/social_feed_carousel.h"

#include "orvia_one/features/home/bloc/social_feed_rules.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

SocialFeedCarouselController::SocialFeedCarouselController(QObject *parent) : QObject(parent)
{ }

SocialFeedCarouselController::~SocialFeedCarouselController() = default;

void SocialFeedCarouselController::setUrls(const QStringList &urls)
{
    if (urls == m_urls)
        return;
    m_urls = urls;
    // Ratios are kept by index, so old ones would be applied to the wrong pictures.
    m_ratios.clear();
    m_index = 0;
    Q_EMIT urlsChanged();
    Q_EMIT boxChanged();
    // Also when the page stays 0: the counter's total changed.
    Q_EMIT currentIndexChanged();
}

void SocialFeedCarouselController::setSize(qreal size)
{
    // qFuzzyCompare does not work against 0, a value that means no size here, so both sides are
    // shifted by 1.
    if (qFuzzyCompare(size + 1, m_size + 1))
        return;
    m_size = size;
    Q_EMIT boxChanged();
}

void SocialFeedCarouselController::setScreenWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_screenWidth + 1))
        return;
    m_screenWidth = width;
    Q_EMIT boxChanged();
}

QString SocialFeedCarouselController::counterText() const
{
    return QString::number(m_index + 1) + u" / "_s + QString::number(m_urls.size());
}

QSizeF SocialFeedCarouselController::box() const
{
    // A size of 0 or less and a picture not yet reported are passed on as no value, not as 0.
    const std::optional<qreal> size = m_size > 0 ? std::optional<qreal>(m_size) : std::nullopt;
    const std::optional<qreal> ratio
        = m_ratios.contains(m_index) ? std::optional<qreal>(m_ratios.value(m_index)) : std::nullopt;
    return socialFeedCarouselBox(size, m_screenWidth, ratio);
}

void SocialFeedCarouselController::pageTo(int index)
{
    if (index < 0 || index >= m_urls.size() || index == m_index)
        return;
    m_index = index;
    Q_EMIT currentIndexChanged();
    // With a set size the box is not announced again on a page change; without one it follows the
    // new page's ratio.
    if (m_size <= 0)
        Q_EMIT boxChanged();
}

int SocialFeedCarouselController::arrowTarget(bool forward) const
{
    const int target = forward ? m_index + 1 : m_index - 1;
    // -1 means there is no page that way: with 3 pictures at index 2, forward would be 3 and gives
    // -1, which pageTo ignores.
    return target >= 0 && target < m_urls.size() ? target : -1;
}

void SocialFeedCarouselController::reportShape(int index, qreal width, qreal height)
{
    // Written as !(x > 0) so that NaN is turned away along with 0 and negative sizes.
    if (index < 0 || index >= m_urls.size() || !(height > 0) || !(width > 0))
        return;
    const qreal ratio = width / height;
    // An unreported index reads as 0, which no ratio of two normal sizes equals, so a first report
    // such as 800 by 400 (2.0) is stored and a repeat of it ends here.
    if (m_ratios.value(index) == ratio)
        return;
    m_ratios.insert(index, ratio);
    if (index == m_index && m_size <= 0)
        Q_EMIT boxChanged();
}

} // namespace orvia

#include "moc_social_feed_carousel.cpp"
