/*
 * Works out how a feed post is laid out, when it was published and how it looks right after a tap
 * on its heart. The free functions hold the rules, and the QObject methods at the end only pass
 * their arguments on, so C++ and QML get the same answers. Nothing is stored between calls: each
 * result depends on the arguments alone, apart from the local time zone used for a time without
 * one.
 */
#include "orvia_one/features/home/bloc/social_feed_rules.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal WideFrom = 1047;
constexpr qreal CompactFrom = 498;
constexpr qreal ThirdOfScreenFrom = 500;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SocialFeedCardLayout socialFeedCardLayout(qreal width)
{
    // The larger limit has to be tested first, since a width of 1100 passes both tests. A NaN
    // width fails both and ends as phone.
    if (width >= WideFrom)
        return SocialFeedCardLayout::wide;
    if (width >= CompactFrom)
        return SocialFeedCardLayout::compact;
    return SocialFeedCardLayout::phone;
}

int fittedLineCount(qreal height, qreal lineHeight, int maxLines)
{
    const int most = qMax(1, maxLines);
    if (!std::isfinite(height) || !(lineHeight > 0))
        return most;
    // Half a pixel is held back, so an exact fit counts one line less: height 60 with lines of 20
    // gives floor(59.5 / 20) = 2, and 60.5 gives 3.
    const qreal lines = std::floor((height - 0.5) / lineHeight);
    if (!std::isfinite(lines) || lines < 1)
        return 1;
    // Compared as qreal before the cast, so a huge quotient never reaches the int conversion.
    return lines >= most ? most : int(lines);
}

QSizeF socialFeedCarouselBox(
    std::optional<qreal> size, qreal screenWidth, std::optional<qreal> ratio)
{
    if (size && *size > 0)
        return {*size, *size};
    // A 600 px screen gives a width of 200, and a ratio of 2 then gives a height of 100; a 499 px
    // screen keeps its full width.
    const qreal width = screenWidth >= ThirdOfScreenFrom ? screenWidth / 3 : screenWidth;
    const qreal shape = ratio && *ratio > 0 && std::isfinite(*ratio) ? *ratio : 1.0;
    return {width, width / shape};
}

std::optional<qint64> socialFeedRegistTimeMs(const QString &registDatetime)
{
    const QString text = registDatetime.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!when.isValid())
        when = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
    if (!when.isValid())
        return std::nullopt;
    return when.toMSecsSinceEpoch();
}

SocialFeedPost optimisticLike(const SocialFeedPost &post)
{
    const bool liked = !post.thumbup;
    const int count = liked ? post.thumbupCount + 1 : post.thumbupCount - 1;
    return post.copyWith({.thumbup = liked, .thumbupCount = qMax(0, count)});
}

int SocialFeedRulesQml::layoutOf(qreal width) const
{
    return int(socialFeedCardLayout(width));
}

int SocialFeedRulesQml::fittedLines(qreal height, qreal lineHeight, int maxLines) const
{
    return fittedLineCount(height, lineHeight, maxLines);
}

QSizeF SocialFeedRulesQml::carouselBox(qreal size, qreal screenWidth, qreal ratio) const
{
    // QML passes plain numbers, so 0, a negative number and NaN all fail the test and become
    // "none" here.
    return socialFeedCarouselBox(size > 0 ? std::optional<qreal>(size) : std::nullopt, screenWidth,
        ratio > 0 ? std::optional<qreal>(ratio) : std::nullopt);
}

} // namespace orvia

#include "moc_social_feed_rules.cpp"
