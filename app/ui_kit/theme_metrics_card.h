#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes the content cards share, as Theme.card: corners, the source badge, the gaps of the
// texts under a cover, the title overlay over a hovered cover, the quality pill and the play
// disc. In logical pixels.
struct CardMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(cardMetrics)

    Q_PROPERTY(int radius MEMBER radius CONSTANT)
    Q_PROPERTY(int coverRadius MEMBER coverRadius CONSTANT)
    Q_PROPERTY(int badgeSize MEMBER badgeSize CONSTANT)
    Q_PROPERTY(int badgeOverhang MEMBER badgeOverhang CONSTANT)
    Q_PROPERTY(int textGap MEMBER textGap CONSTANT)
    Q_PROPERTY(int lineGap MEMBER lineGap CONSTANT)
    Q_PROPERTY(int titleBadgeInset MEMBER titleBadgeInset CONSTANT)
    Q_PROPERTY(int titleBadgeGap MEMBER titleBadgeGap CONSTANT)
    Q_PROPERTY(int hiresBadgeHeight MEMBER hiresBadgeHeight CONSTANT)
    Q_PROPERTY(int sampleBadgeHeight MEMBER sampleBadgeHeight CONSTANT)
    Q_PROPERTY(int kugouBadgeWidth MEMBER kugouBadgeWidth CONSTANT)
    Q_PROPERTY(int kugouBadgeHeight MEMBER kugouBadgeHeight CONSTANT)
    Q_PROPERTY(int hoverFrameWidth MEMBER hoverFrameWidth CONSTANT)
    Q_PROPERTY(int overlayTextInset MEMBER overlayTextInset CONSTANT)
    Q_PROPERTY(int overlayTextTop MEMBER overlayTextTop CONSTANT)
    Q_PROPERTY(int overlayTextBottom MEMBER overlayTextBottom CONSTANT)
    Q_PROPERTY(int overlayTextRoom MEMBER overlayTextRoom CONSTANT)
    Q_PROPERTY(int overlayLineGap MEMBER overlayLineGap CONSTANT)
    Q_PROPERTY(int overlayTitleLineHeight MEMBER overlayTitleLineHeight CONSTANT)
    Q_PROPERTY(int overlaySubtitleLineHeight MEMBER overlaySubtitleLineHeight CONSTANT)
    Q_PROPERTY(int pillPaddingHorizontal MEMBER pillPaddingHorizontal CONSTANT)
    Q_PROPERTY(int pillPaddingVertical MEMBER pillPaddingVertical CONSTANT)
    Q_PROPERTY(int playDiscSize MEMBER playDiscSize CONSTANT)
    Q_PROPERTY(int playDiscShadowOffset MEMBER playDiscShadowOffset CONSTANT)
    Q_PROPERTY(int playDiscShadowBlur MEMBER playDiscShadowBlur CONSTANT)
    Q_PROPERTY(int genreNameInset MEMBER genreNameInset CONSTANT)
    Q_PROPERTY(int genreNameBottom MEMBER genreNameBottom CONSTANT)

public:
    // The corners of a card and of a cover that fills it.
    int radius = 4;
    // The corners of the cover of a media or video card.
    int coverRadius = 6;
    // The source badge's box, and how far it stands out past the cover's top-left corner.
    int badgeSize = 45;
    int badgeOverhang = 5;
    // From the cover down to the texts under it.
    int textGap = 8;
    // Between a card's title and its subtitle.
    int lineGap = 2;
    // The title badges of a media card: their inset from the title's top, the gap between
    // two of them, and the height the hi-res and sample marks are drawn at.
    int titleBadgeInset = 2;
    int titleBadgeGap = 4;
    int hiresBadgeHeight = 24;
    int sampleBadgeHeight = 15;
    // The box of the Kugou quality mark, on cards and track rows.
    int kugouBadgeWidth = 36;
    int kugouBadgeHeight = 12;
    // The frame drawn round a hovered cover that shows its title.
    int hoverFrameWidth = 4;
    // The title over a hovered cover: its side inset, the room kept free above and below it,
    // the width the cover gives up to it, the gap between title and subtitle, and the fixed
    // line heights of the two.
    int overlayTextInset = 10;
    int overlayTextTop = 5;
    int overlayTextBottom = 7;
    int overlayTextRoom = 28;
    int overlayLineGap = 4;
    int overlayTitleLineHeight = 28;
    int overlaySubtitleLineHeight = 26;
    // The padding inside a quality pill.
    int pillPaddingHorizontal = 6;
    int pillPaddingVertical = 1;
    // The round play disc of the history and recent-playlist cards, and its shadow.
    int playDiscSize = 40;
    int playDiscShadowOffset = 4;
    int playDiscShadowBlur = 5;
    // The genre name: its side inset and its distance from the card's bottom.
    int genreNameInset = 6;
    int genreNameBottom = 16;

    friend bool operator==(const CardMetrics &, const CardMetrics &) = default;
};

} // namespace orvia
