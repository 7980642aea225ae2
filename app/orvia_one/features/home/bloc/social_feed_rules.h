#pragma once

#include "services/records/cloud_page_records.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

// The three shapes of a feed post card, by the width it may take.
enum class SocialFeedCardLayout { phone, compact, wide };

// 1047 or more: wide; 498 or more: compact; else phone.
[[nodiscard]] SocialFeedCardLayout socialFeedCardLayout(qreal width);

// How many lines of text fit `height` when one line is `lineHeight` high: between 1 and
// `maxLines`; `maxLines` when the height is not finite or the line height is not above 0.
[[nodiscard]] int fittedLineCount(qreal height, qreal lineHeight, int maxLines);

// The box of a post's picture pager. With a `size` it is that square. Without one its width
// is the screen's (a third of it from 500 px up) and its height the width divided by `ratio`
// (the shown picture's width over height; 1 while not known or not above 0).
[[nodiscard]] QSizeF socialFeedCarouselBox(
    std::optional<qreal> size, qreal screenWidth, std::optional<qreal> ratio);

// The milliseconds since the epoch of the cloud's publication time ("2026-12-29 10:15:00" or
// ISO 8601; without a zone it is local time), rounded down; none when it does not parse.
[[nodiscard]] std::optional<qint64> socialFeedRegistTimeMs(const QString &registDatetime);

// The post as it shows at once after a tap on its heart: the like flipped, the count one up
// for a like and one down for an unlike, never below 0. Every other field is kept; the caller
// keeps the post as it was to put it back when the cloud refuses.
[[nodiscard]] SocialFeedPost optimisticLike(const SocialFeedPost &post);

// The rules above for QML: SocialFeedRules.layoutOf(width) (0 phone, 1 compact, 2 wide),
// fittedLines(height, lineHeight, maxLines) and carouselBox(size, screenWidth, ratio), where
// a size or ratio of 0 or less stands for none.
class SocialFeedRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SocialFeedRules)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE int layoutOf(qreal width) const;
    Q_INVOKABLE int fittedLines(qreal height, qreal lineHeight, int maxLines) const;
    QSizeF carouselBox(qreal size, qreal screenWidth, qreal ratio) const;
};

} // namespace orvia
