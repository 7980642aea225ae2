/*
 * Holds plain numbers and colours for QML to read, with no logic of its own. MEMBER ties a
 * property to the field of the same name, so a read in QML goes straight to that field, and the
 * initialisers below are what a fresh instance gives. A new entry needs both halves: a field
 * without its Q_PROPERTY compiles but stays invisible to QML. Several values fit together by
 * arithmetic, yet each is its own literal, so changing one leaves its partners as they were.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes and colours of the social feed: its post cards in their three layouts, the
// picture pager over a post's images and the list around them, as Theme.socialFeed (the QML
// value type socialFeedMetrics).
struct SocialFeedMetrics
{
    // Q_GADGET gives the struct a meta-object without making it a QObject, so it is passed by
    // value and has no change signals; CONSTANT tells QML bindings not to wait for one. The macro
    // also leaves access private, hence the public: before the fields.
    Q_GADGET
    QML_VALUE_TYPE(socialFeedMetrics)

    Q_PROPERTY(int listTop MEMBER listTop CONSTANT)
    Q_PROPERTY(int listBottom MEMBER listBottom CONSTANT)
    Q_PROPERTY(int cardGap MEMBER cardGap CONSTANT)
    Q_PROPERTY(int skeletonRows MEMBER skeletonRows CONSTANT)
    Q_PROPERTY(int skeletonRowHeight MEMBER skeletonRowHeight CONSTANT)
    Q_PROPERTY(int avatarSize MEMBER avatarSize CONSTANT)
    Q_PROPERTY(int nameSize MEMBER nameSize CONSTANT)
    Q_PROPERTY(int timeSize MEMBER timeSize CONSTANT)
    Q_PROPERTY(int authorGap MEMBER authorGap CONSTANT)
    Q_PROPERTY(int authorStripHeight MEMBER authorStripHeight CONSTANT)
    Q_PROPERTY(int compactWidth MEMBER compactWidth CONSTANT)
    Q_PROPERTY(int wideWidth MEMBER wideWidth CONSTANT)
    Q_PROPERTY(int wideHeight MEMBER wideHeight CONSTANT)
    Q_PROPERTY(int imageSize MEMBER imageSize CONSTANT)
    Q_PROPERTY(int metaWidth MEMBER metaWidth CONSTANT)
    Q_PROPERTY(int panelPadding MEMBER panelPadding CONSTANT)
    Q_PROPERTY(int phoneTitleSize MEMBER phoneTitleSize CONSTANT)
    Q_PROPERTY(int phoneTextSize MEMBER phoneTextSize CONSTANT)
    Q_PROPERTY(int phoneTagSize MEMBER phoneTagSize CONSTANT)
    Q_PROPERTY(int phoneLikeIcon MEMBER phoneLikeIcon CONSTANT)
    Q_PROPERTY(int phoneCommentIcon MEMBER phoneCommentIcon CONSTANT)
    Q_PROPERTY(int phonePadding MEMBER phonePadding CONSTANT)
    Q_PROPERTY(int desktopTitleSize MEMBER desktopTitleSize CONSTANT)
    Q_PROPERTY(int desktopTextSize MEMBER desktopTextSize CONSTANT)
    Q_PROPERTY(int desktopTagSize MEMBER desktopTagSize CONSTANT)
    Q_PROPERTY(int titleBoxHeight MEMBER titleBoxHeight CONSTANT)
    Q_PROPERTY(int textBoxHeight MEMBER textBoxHeight CONSTANT)
    Q_PROPERTY(int tagRowHeight MEMBER tagRowHeight CONSTANT)
    Q_PROPERTY(int countsHeight MEMBER countsHeight CONSTANT)
    Q_PROPERTY(int desktopIcon MEMBER desktopIcon CONSTANT)
    Q_PROPERTY(int countSize MEMBER countSize CONSTANT)
    Q_PROPERTY(int countGap MEMBER countGap CONSTANT)
    Q_PROPERTY(int repliesBoxHeight MEMBER repliesBoxHeight CONSTANT)
    Q_PROPERTY(int replyTextSize MEMBER replyTextSize CONSTANT)
    Q_PROPERTY(int replyAvatar MEMBER replyAvatar CONSTANT)
    Q_PROPERTY(int desktopReplyAvatar MEMBER desktopReplyAvatar CONSTANT)
    Q_PROPERTY(int chipRadius MEMBER chipRadius CONSTANT)
    Q_PROPERTY(int chipPaddingH MEMBER chipPaddingH CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)
    Q_PROPERTY(int placeholderBadge MEMBER placeholderBadge CONSTANT)
    Q_PROPERTY(int carouselBadge MEMBER carouselBadge CONSTANT)
    Q_PROPERTY(int carouselInset MEMBER carouselInset CONSTANT)
    Q_PROPERTY(int counterSize MEMBER counterSize CONSTANT)
    Q_PROPERTY(int counterRadius MEMBER counterRadius CONSTANT)
    Q_PROPERTY(int counterPaddingH MEMBER counterPaddingH CONSTANT)
    Q_PROPERTY(int counterPaddingV MEMBER counterPaddingV CONSTANT)
    Q_PROPERTY(qreal counterOpacity MEMBER counterOpacity CONSTANT)
    Q_PROPERTY(int arrowSize MEMBER arrowSize CONSTANT)
    Q_PROPERTY(int arrowOverhang MEMBER arrowOverhang CONSTANT)
    Q_PROPERTY(int slideMs MEMBER slideMs CONSTANT)
    Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
    Q_PROPERTY(QColor chip MEMBER chip CONSTANT)
    Q_PROPERTY(QColor grey MEMBER grey CONSTANT)
    Q_PROPERTY(QColor imageBlack MEMBER imageBlack CONSTANT)
    // A post's own page: its cards, reply thread and comment field.
    Q_PROPERTY(int detailTop MEMBER detailTop CONSTANT)
    Q_PROPERTY(int detailBottom MEMBER detailBottom CONSTANT)
    Q_PROPERTY(int detailGap MEMBER detailGap CONSTANT)
    Q_PROPERTY(int detailRadius MEMBER detailRadius CONSTANT)
    Q_PROPERTY(int detailAvatar MEMBER detailAvatar CONSTANT)
    Q_PROPERTY(int threadMaxHeight MEMBER threadMaxHeight CONSTANT)
    Q_PROPERTY(int commentAvatar MEMBER commentAvatar CONSTANT)
    Q_PROPERTY(int commentIndent MEMBER commentIndent CONSTANT)
    Q_PROPERTY(int commentPadding MEMBER commentPadding CONSTANT)
    Q_PROPERTY(int commentActionGap MEMBER commentActionGap CONSTANT)
    Q_PROPERTY(int commentFieldHeight MEMBER commentFieldHeight CONSTANT)
    Q_PROPERTY(int optionIcon MEMBER optionIcon CONSTANT)
    Q_PROPERTY(int optionTarget MEMBER optionTarget CONSTANT)

public:
    int listTop = 32;
    int listBottom = 24;
    int cardGap = 24;
    // A count, not a length: six rows of 72 take 6 * 72 = 432, before any gaps.
    int skeletonRows = 6;
    int skeletonRowHeight = 72;
    int avatarSize = 36;
    int nameSize = 14;
    int timeSize = 12;
    int authorGap = 8;
    // Equal to avatarSize, so the avatar fills the strip's height; a larger avatar needs a higher
    // strip.
    int authorStripHeight = 36;
    // This width and wideHeight both equal imageSize with panelPadding on either side: 24 + 450 +
    // 24 = 498. If one of those two changes, both 498s have to be changed by hand.
    int compactWidth = 498;
    // With imageSize and metaWidth taken out, 1047 - 450 - 493 = 104 is left for paddings and
    // gaps.
    int wideWidth = 1047;
    int wideHeight = 498;
    int imageSize = 450;
    int metaWidth = 493;
    int panelPadding = 24;
    // Phone and desktop keep separate text sizes (titles 16 and 22, texts 13 and 16, tags 12 and
    // 14), so a change to one set does not reach the other.
    int phoneTitleSize = 16;
    int phoneTextSize = 13;
    int phoneTagSize = 12;
    int phoneLikeIcon = 22;
    int phoneCommentIcon = 20;
    int phonePadding = 16;
    int desktopTitleSize = 22;
    int desktopTextSize = 16;
    int desktopTagSize = 14;
    // Fixed heights, independent of the text's length. With repliesBoxHeight they add up to 32 +
    // 96 + 20 + 24 + 128 = 300, against an imageSize of 450.
    int titleBoxHeight = 32;
    int textBoxHeight = 96;
    int tagRowHeight = 20;
    int countsHeight = 24;
    int desktopIcon = 24;
    int countSize = 16;
    int countGap = 6;
    int repliesBoxHeight = 128;
    int replyTextSize = 14;
    int replyAvatar = 20;
    int desktopReplyAvatar = 28;
    int chipRadius = 10;
    int chipPaddingH = 8;
    int chipGap = 6;
    int placeholderBadge = 42;
    int carouselBadge = 40;
    int carouselInset = 8;
    int counterSize = 12;
    int counterRadius = 12;
    int counterPaddingH = 8;
    int counterPaddingV = 4;
    // A fraction from 0 (clear) to 1 (solid), which is why it is a qreal among ints.
    qreal counterOpacity = 0.6;
    int arrowSize = 50;
    int arrowOverhang = 20;
    // In milliseconds.
    int slideMs = 280;
    // QColor built from three numbers has full alpha, so these four colours are opaque.
    QColor panel = QColor(0x12, 0x12, 0x12);
    QColor chip = QColor(0x2a, 0x2a, 0x2a);
    QColor grey = QColor(0x99, 0x99, 0x99);
    QColor imageBlack = QColor(0, 0, 0);
    int detailTop = 32;
    int detailBottom = 24;
    int detailGap = 24;
    int detailRadius = 16;
    int detailAvatar = 40;
    int threadMaxHeight = 360;
    int commentAvatar = 32;
    // Ten more than commentAvatar (32 + 10 = 42), so the two should move together.
    int commentIndent = 42;
    int commentPadding = 24;
    int commentActionGap = 12;
    int commentFieldHeight = 44;
    int optionIcon = 24;
    // Larger than optionIcon: a centred 24 icon has (40 - 24) / 2 = 8 around it.
    int optionTarget = 40;
};

} // namespace orvia
