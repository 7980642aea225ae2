#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes and timings of the module sections and their rows, the recent toggle section, the
// Kugou layouts and the togglable grid, as Theme.section. In logical pixels and milliseconds.
struct SectionMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(sectionMetrics)

    Q_PROPERTY(int arrowSize MEMBER arrowSize CONSTANT)
    Q_PROPERTY(int pageMs MEMBER pageMs CONSTANT)
    Q_PROPERTY(int headerImageSize MEMBER headerImageSize CONSTANT)
    Q_PROPERTY(int headerSpacer MEMBER headerSpacer CONSTANT)
    Q_PROPERTY(int emptyPadding MEMBER emptyPadding CONSTANT)
    Q_PROPERTY(int emptyToggleHeight MEMBER emptyToggleHeight CONSTANT)
    Q_PROPERTY(int shortcutRowHeight MEMBER shortcutRowHeight CONSTANT)
    Q_PROPERTY(int shortcutGap MEMBER shortcutGap CONSTANT)
    Q_PROPERTY(int sidePadding MEMBER sidePadding CONSTANT)
    Q_PROPERTY(int qobuzBannerRadius MEMBER qobuzBannerRadius CONSTANT)
    Q_PROPERTY(int qobuzBannerTop MEMBER qobuzBannerTop CONSTANT)
    Q_PROPERTY(int qobuzBannerBottom MEMBER qobuzBannerBottom CONSTANT)
    Q_PROPERTY(int qobuzTitleSize MEMBER qobuzTitleSize CONSTANT)
    Q_PROPERTY(int qobuzSubtitleSize MEMBER qobuzSubtitleSize CONSTANT)
    Q_PROPERTY(int qobuzWideCoverHeight MEMBER qobuzWideCoverHeight CONSTANT)
    Q_PROPERTY(int qobuzWideRadius MEMBER qobuzWideRadius CONSTANT)
    Q_PROPERTY(int qobuzWideGap MEMBER qobuzWideGap CONSTANT)
    Q_PROPERTY(int qobuzWideTitleHeight MEMBER qobuzWideTitleHeight CONSTANT)
    Q_PROPERTY(int qobuzWideTitleSize MEMBER qobuzWideTitleSize CONSTANT)
    Q_PROPERTY(int fullWidthTitleGap MEMBER fullWidthTitleGap CONSTANT)
    Q_PROPERTY(int fullWidthOwnerGap MEMBER fullWidthOwnerGap CONSTANT)
    Q_PROPERTY(int recommendTextHeight MEMBER recommendTextHeight CONSTANT)
    Q_PROPERTY(int homeBannerTop MEMBER homeBannerTop CONSTANT)
    Q_PROPERTY(int homeBannerBottom MEMBER homeBannerBottom CONSTANT)
    Q_PROPERTY(int aboutFontSize MEMBER aboutFontSize CONSTANT)
    Q_PROPERTY(qreal aboutLineHeight MEMBER aboutLineHeight CONSTANT)
    Q_PROPERTY(int aboutCollapsedLines MEMBER aboutCollapsedLines CONSTANT)
    Q_PROPERTY(int aboutToggleGap MEMBER aboutToggleGap CONSTANT)
    Q_PROPERTY(int aboutBottomGap MEMBER aboutBottomGap CONSTANT)
    Q_PROPERTY(int aboutResizeMs MEMBER aboutResizeMs CONSTANT)
    Q_PROPERTY(int toggleTitleSize MEMBER toggleTitleSize CONSTANT)
    Q_PROPERTY(int toggleHeaderGap MEMBER toggleHeaderGap CONSTANT)
    Q_PROPERTY(int toggleHeaderLineGap MEMBER toggleHeaderLineGap CONSTANT)
    Q_PROPERTY(int pillRadius MEMBER pillRadius CONSTANT)
    Q_PROPERTY(int pillGroupPadding MEMBER pillGroupPadding CONSTANT)
    Q_PROPERTY(int pillPaddingH MEMBER pillPaddingH CONSTANT)
    Q_PROPERTY(int pillPaddingV MEMBER pillPaddingV CONSTANT)
    Q_PROPERTY(int pillFontSize MEMBER pillFontSize CONSTANT)
    Q_PROPERTY(int viewAllPadding MEMBER viewAllPadding CONSTANT)
    Q_PROPERTY(int viewAllFontSize MEMBER viewAllFontSize CONSTANT)
    Q_PROPERTY(int kugouMarkCurrentWidth MEMBER kugouMarkCurrentWidth CONSTANT)
    Q_PROPERTY(int kugouMarkWidth MEMBER kugouMarkWidth CONSTANT)
    Q_PROPERTY(int kugouMarkHeight MEMBER kugouMarkHeight CONSTANT)
    Q_PROPERTY(int kugouMarkGap MEMBER kugouMarkGap CONSTANT)
    Q_PROPERTY(int kugouMarkTop MEMBER kugouMarkTop CONSTANT)
    Q_PROPERTY(int kugouMarkMs MEMBER kugouMarkMs CONSTANT)
    Q_PROPERTY(int kugouTurnMs MEMBER kugouTurnMs CONSTANT)
    Q_PROPERTY(qreal kugouMarkIdleOpacity MEMBER kugouMarkIdleOpacity CONSTANT)
    Q_PROPERTY(int kugouCategoryHeight MEMBER kugouCategoryHeight CONSTANT)
    Q_PROPERTY(int kugouCategoryRowGap MEMBER kugouCategoryRowGap CONSTANT)
    Q_PROPERTY(int kugouCategoryTitleSize MEMBER kugouCategoryTitleSize CONSTANT)
    Q_PROPERTY(int kugouCategoryTextInset MEMBER kugouCategoryTextInset CONSTANT)
    Q_PROPERTY(qreal kugouCategoryBackgroundScale MEMBER kugouCategoryBackgroundScale CONSTANT)
    Q_PROPERTY(qreal kugouCategoryBackgroundOpacity MEMBER kugouCategoryBackgroundOpacity CONSTANT)
    Q_PROPERTY(int kugouStackWidth MEMBER kugouStackWidth CONSTANT)
    Q_PROPERTY(int kugouStackHeight MEMBER kugouStackHeight CONSTANT)
    Q_PROPERTY(int kugouSleeveSize MEMBER kugouSleeveSize CONSTANT)
    Q_PROPERTY(qreal kugouSleeveBackTurn MEMBER kugouSleeveBackTurn CONSTANT)
    Q_PROPERTY(
        qreal kugouSleeveMiddleTurnAnticlockwise MEMBER kugouSleeveMiddleTurnAnticlockwise CONSTANT)
    Q_PROPERTY(
        qreal kugouSleeveFrontTurnAnticlockwise MEMBER kugouSleeveFrontTurnAnticlockwise CONSTANT)
    Q_PROPERTY(int kugouFreeMaxWidth MEMBER kugouFreeMaxWidth CONSTANT)
    Q_PROPERTY(int kugouPlayCorner MEMBER kugouPlayCorner CONSTANT)
    Q_PROPERTY(int kugouDiscSize MEMBER kugouDiscSize CONSTANT)
    Q_PROPERTY(int kugouDiscSubSize MEMBER kugouDiscSubSize CONSTANT)
    Q_PROPERTY(int kugouDiscInset MEMBER kugouDiscInset CONSTANT)
    Q_PROPERTY(int kugouBadgeSize MEMBER kugouBadgeSize CONSTANT)
    Q_PROPERTY(int kugouBadgePaddingH MEMBER kugouBadgePaddingH CONSTANT)
    Q_PROPERTY(int kugouBadgePaddingV MEMBER kugouBadgePaddingV CONSTANT)
    Q_PROPERTY(int kugouBadgeRadius MEMBER kugouBadgeRadius CONSTANT)
    Q_PROPERTY(int kugouBadgeGap MEMBER kugouBadgeGap CONSTANT)
    Q_PROPERTY(int kugouCardRadius MEMBER kugouCardRadius CONSTANT)
    Q_PROPERTY(int kugouShadeHeight MEMBER kugouShadeHeight CONSTANT)
    Q_PROPERTY(int kugouCardTitleSize MEMBER kugouCardTitleSize CONSTANT)
    Q_PROPERTY(int kugouCardSubtitleSize MEMBER kugouCardSubtitleSize CONSTANT)
    Q_PROPERTY(int kugouCardTextInset MEMBER kugouCardTextInset CONSTANT)
    Q_PROPERTY(int kugouSourceBadgeSize MEMBER kugouSourceBadgeSize CONSTANT)
    Q_PROPERTY(int kugouSourceBadgeOverhang MEMBER kugouSourceBadgeOverhang CONSTANT)
    Q_PROPERTY(int kugouQualityWidth MEMBER kugouQualityWidth CONSTANT)
    Q_PROPERTY(int kugouQualityHeight MEMBER kugouQualityHeight CONSTANT)
    Q_PROPERTY(int kugouListGap MEMBER kugouListGap CONSTANT)
    Q_PROPERTY(int kugouStyle3Padding MEMBER kugouStyle3Padding CONSTANT)
    Q_PROPERTY(int kugouStyle3Radius MEMBER kugouStyle3Radius CONSTANT)
    Q_PROPERTY(int kugouStyle3TitleSize MEMBER kugouStyle3TitleSize CONSTANT)
    Q_PROPERTY(int kugouIconSize MEMBER kugouIconSize CONSTANT)
    Q_PROPERTY(int kugouSongGap MEMBER kugouSongGap CONSTANT)
    Q_PROPERTY(int kugouSongCover MEMBER kugouSongCover CONSTANT)
    Q_PROPERTY(int kugouSongTitleSize MEMBER kugouSongTitleSize CONSTANT)
    Q_PROPERTY(int kugouSongSingerSize MEMBER kugouSongSingerSize CONSTANT)
    Q_PROPERTY(int kugouPlayMarkWidth MEMBER kugouPlayMarkWidth CONSTANT)
    Q_PROPERTY(int kugouPlayMarkHeight MEMBER kugouPlayMarkHeight CONSTANT)
    Q_PROPERTY(int kugouWideTextBottom MEMBER kugouWideTextBottom CONSTANT)
    Q_PROPERTY(int kugouWideOwnerGap MEMBER kugouWideOwnerGap CONSTANT)
    Q_PROPERTY(int toolbarLeft MEMBER toolbarLeft CONSTANT)
    Q_PROPERTY(int toolbarRight MEMBER toolbarRight CONSTANT)
    Q_PROPERTY(int toolbarActionGap MEMBER toolbarActionGap CONSTANT)
    Q_PROPERTY(int toggleIconSize MEMBER toggleIconSize CONSTANT)
    Q_PROPERTY(int togglePadding MEMBER togglePadding CONSTANT)
    Q_PROPERTY(int gridColumnGap MEMBER gridColumnGap CONSTANT)
    Q_PROPERTY(int gridRowGap MEMBER gridRowGap CONSTANT)
    Q_PROPERTY(int cardTextExtent MEMBER cardTextExtent CONSTANT)
    Q_PROPERTY(int gridSidePadding MEMBER gridSidePadding CONSTANT)
    Q_PROPERTY(int gridBottomPadding MEMBER gridBottomPadding CONSTANT)
    Q_PROPERTY(int rowMoreSize MEMBER rowMoreSize CONSTANT)
    Q_PROPERTY(int rowMorePadding MEMBER rowMorePadding CONSTANT)
    Q_PROPERTY(int rowLikeIconSize MEMBER rowLikeIconSize CONSTANT)
    Q_PROPERTY(int lastRowBottom MEMBER lastRowBottom CONSTANT)

public:
    // The horizontal row: its arrow buttons, and how long a page takes to scroll.
    int arrowSize = 50;
    int pageMs = 300;
    // The picture before a section's title.
    int headerImageSize = 50;
    // The 12-pixel spacer a header leaves when it is not drawn, the space above and below the
    // empty message, and the box of an empty recent toggle.
    int headerSpacer = 12;
    int emptyPadding = 16;
    int emptyToggleHeight = 64;
    // The shortcut grid: its rows, the gap between cells and its side padding.
    int shortcutRowHeight = 76;
    int shortcutGap = 12;
    int sidePadding = 16;
    // The single Qobuz banner: its corners, the padding above and below it, its texts.
    int qobuzBannerRadius = 6;
    int qobuzBannerTop = 4;
    int qobuzBannerBottom = 8;
    int qobuzTitleSize = 15;
    int qobuzSubtitleSize = 13;
    // The wide Qobuz playlist tiles: the cover's height and corners, the gap under it, the box
    // of the title and its size.
    int qobuzWideCoverHeight = 150;
    int qobuzWideRadius = 4;
    int qobuzWideGap = 5;
    int qobuzWideTitleHeight = 52;
    int qobuzWideTitleSize = 14;
    // The full-width playlist card's gaps under the title and the owner; the room under a
    // recommended playlist's cover for its texts.
    int fullWidthTitleGap = 8;
    int fullWidthOwnerGap = 2;
    int recommendTextHeight = 72;
    // The home banner carousel's space above and below.
    int homeBannerTop = 4;
    int homeBannerBottom = 8;
    // The about text: its size and line height, the lines a collapsed text shows, the gap above
    // its toggle and below the whole, and how long a change of height takes.
    int aboutFontSize = 14;
    qreal aboutLineHeight = 1.5;
    int aboutCollapsedLines = 5;
    int aboutToggleGap = 8;
    int aboutBottomGap = 8;
    int aboutResizeMs = 150;
    // The recent toggle section: its title, the gaps of its wrapping header, the pills and
    // their group, the view-all label's padding.
    int toggleTitleSize = 18;
    int toggleHeaderGap = 12;
    int toggleHeaderLineGap = 8;
    int pillRadius = 20;
    int pillGroupPadding = 3;
    int pillPaddingH = 8;
    int pillPaddingV = 4;
    int pillFontSize = 11;
    int viewAllPadding = 8;
    int viewAllFontSize = 14;
    // The Kugou banner carousel: its page marks (the current one wider), the gap above and
    // between them, how long a mark and a turn take.
    int kugouMarkCurrentWidth = 18;
    int kugouMarkWidth = 6;
    int kugouMarkHeight = 6;
    int kugouMarkGap = 6;
    int kugouMarkTop = 10;
    int kugouMarkMs = 200;
    int kugouTurnMs = 320;
    qreal kugouMarkIdleOpacity = 0.6;
    // The Kugou category tiles: their height, the gap between rows, the title, the background
    // picture's enlargement and opacity, and the pile of sleeves at the right edge (its box, each
    // sleeve, and their turns in degrees).
    int kugouCategoryHeight = 96;
    int kugouCategoryRowGap = 15;
    int kugouCategoryTitleSize = 18;
    int kugouCategoryTextInset = 12;
    qreal kugouCategoryBackgroundScale = 1.1;
    qreal kugouCategoryBackgroundOpacity = 0.3;
    int kugouStackWidth = 102;
    int kugouStackHeight = 96;
    int kugouSleeveSize = 80;
    // The sleeves' turns in degrees: the back one clockwise (0.035 rad), the middle and front
    // ones anticlockwise (0.052 and 0.192 rad), which QML negates.
    qreal kugouSleeveBackTurn = 2.005;
    qreal kugouSleeveMiddleTurnAnticlockwise = 2.979;
    qreal kugouSleeveFrontTurnAnticlockwise = 11.001;
    // The Kugou free-listening card: its widest, the play corner, the texts and the badge.
    int kugouFreeMaxWidth = 560;
    int kugouPlayCorner = 72;
    int kugouDiscSize = 18;
    int kugouDiscSubSize = 12;
    int kugouDiscInset = 16;
    int kugouBadgeSize = 11;
    int kugouBadgePaddingH = 6;
    int kugouBadgePaddingV = 2;
    int kugouBadgeRadius = 4;
    int kugouBadgeGap = 6;
    // The Kugou curated card: its corners, the shade under the texts, the texts' sizes and
    // inset, the source badge and the quality badge.
    int kugouCardRadius = 8;
    int kugouShadeHeight = 72;
    int kugouCardTitleSize = 14;
    int kugouCardSubtitleSize = 12;
    int kugouCardTextInset = 10;
    int kugouSourceBadgeSize = 45;
    int kugouSourceBadgeOverhang = 5;
    int kugouQualityWidth = 36;
    int kugouQualityHeight = 12;
    // The Kugou playlist cards: the gap between them, the style-3 card's padding, title and
    // icon, its song rows (cover, texts, play mark), and the wide card's gaps.
    int kugouListGap = 16;
    int kugouStyle3Padding = 16;
    int kugouStyle3Radius = 8;
    int kugouStyle3TitleSize = 18;
    int kugouIconSize = 24;
    int kugouSongGap = 10;
    int kugouSongCover = 42;
    int kugouSongTitleSize = 16;
    int kugouSongSingerSize = 14;
    int kugouPlayMarkWidth = 20;
    int kugouPlayMarkHeight = 16;
    int kugouWideTextBottom = 34;
    int kugouWideOwnerGap = 16;
    // The togglable grid: its toolbar (the paddings, the gap after the owner's action, the
    // toggle button), its cells (the gaps, the room under a cover for its texts, the padding),
    // the list rows' more button and the space under the last row.
    int toolbarLeft = 16;
    int toolbarRight = 8;
    int toolbarActionGap = 4;
    int toggleIconSize = 24;
    int togglePadding = 8;
    int gridColumnGap = 12;
    int gridRowGap = 16;
    int cardTextExtent = 60;
    int gridSidePadding = 16;
    int gridBottomPadding = 16;
    int rowMoreSize = 24;
    int rowMorePadding = 8;
    int rowLikeIconSize = 14;
    int lastRowBottom = 24;

    friend bool operator==(const SectionMetrics &, const SectionMetrics &) = default;
};

} // namespace orvia
