/*
 * Decides what cards, track rows, banners and feeds show, and tracks which part of a card the
 * pointer is over. The rules are free functions without state, and the CardRules methods of the
 * same names pass their arguments straight on, so C++ and QML get the same answers. CardHoverState
 * does hold state: its enter and exit handlers work out a new pair of flags and hand it to set(),
 * which stores both and signals once.
 */
#include "ui_kit/card_rules.h"

#include "ui_kit/orvia_image_pipeline.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

int mediaCardTitleLines(bool showSubtitle, bool circular, bool hasSubtitle)
{
    // Tested before the round shape, so a round card with subtitles off still gets 2 lines, not 1.
    if (!showSubtitle)
        return 2;
    if (circular)
        return 1;
    return hasSubtitle ? 1 : 2;
}

bool mediaCardTitleOverlayEnabled(bool titleOverlay, bool circular, const QString &title)
{
    return titleOverlay && !circular && !title.trimmed().isEmpty();
}

bool trackTileShowsSubtitle(const QString &subtitle, bool hasSubtitleWidget)
{
    return !hasSubtitleWidget && !subtitle.isEmpty()
        && subtitle.compare(u"unknown"_s, Qt::CaseInsensitive) != 0;
}

bool trackTileHasSecondLine(const TrackTileMarks &marks)
{
    // A subtitle of "Unknown" alone gives no second line; the same row with a duration of "3:45"
    // gets one.
    return marks.badge || marks.hires || marks.sample || marks.subtitleWidget
        || trackTileShowsSubtitle(marks.subtitle, marks.subtitleWidget) || !marks.duration.isEmpty()
        || !marks.quality.isEmpty();
}

qreal trackTileOpacity(bool hasTrackNumber, bool playable, bool hovered)
{
    if (hasTrackNumber && !playable)
        return 1;
    return playable && !hovered ? 1 : 0.5;
}

QColor trackTileTitleColor(bool hasTrackNumber, bool playable, bool current)
{
    // Wins over `current`. A row without a number that cannot play keeps its gold or white and is
    // dimmed by trackTileOpacity instead.
    if (hasTrackNumber && !playable)
        return QColor(0xFFB3B3B3);
    return current ? QColor(0xFFB18658) : QColor(Qt::white);
}

QColor historyBannerColor(const QString &pictureFile)
{
    // Built once, on the first call. The lookup is exact and case-sensitive, so a path such as
    // "img/history_01.webp" gets the grey.
    static const QHash<QString, QRgb> colours{
        {u"history_most.webp"_s, 0xFF8A2518},
        {u"history_01.webp"_s, 0xFF084C56},
        {u"history_02.webp"_s, 0xFF885531},
        {u"history_03.webp"_s, 0xFFD0883A},
        {u"history_04.webp"_s, 0xFF48926E},
        {u"history_05.webp"_s, 0xFFA94262},
        {u"history_06.webp"_s, 0xFF8A9BA3},
        {u"history_07.webp"_s, 0xFF554747},
        {u"history_08.webp"_s, 0xFF97697F},
        {u"history_09.webp"_s, 0xFF9F4337},
        {u"history_10.webp"_s, 0xFF59376A},
        {u"history_11.webp"_s, 0xFF898282},
        {u"history_12.webp"_s, 0xFF7F7767},
    };
    return QColor::fromRgba(colours.value(pictureFile, 0xFF3A3A3A));
}

qreal feedSectionTopSpace(const QString &titleKey, const QStringList &noTopGapKeys, qreal spacing)
{
    return noTopGapKeys.contains(titleKey) ? 0 : spacing;
}

QStringList fullScreenImageUrls(const QVariantList &urls)
{
    QStringList kept;
    for (const QVariant &url : urls) {
        // The type test drops a QUrl or a number, which toString() would turn into text. Dropped
        // entries shift the rest: in "a", "", "b" the "b" moves from index 2 to 1.
        if (url.typeId() == QMetaType::QString && !url.toString().isEmpty())
            kept.append(url.toString());
    }
    return kept;
}

int CardRules::mediaCardTitleLines(bool showSubtitle, bool circular, bool hasSubtitle) const
{
    // Without `orvia::` the name would find this method, which would then call itself without end.
    return orvia::mediaCardTitleLines(showSubtitle, circular, hasSubtitle);
}

bool CardRules::mediaCardTitleOverlayEnabled(
    bool titleOverlay, bool circular, const QString &title) const
{
    return orvia::mediaCardTitleOverlayEnabled(titleOverlay, circular, title);
}

bool CardRules::trackTileShowsSubtitle(const QString &subtitle, bool hasWidget) const
{
    return orvia::trackTileShowsSubtitle(subtitle, hasWidget);
}

bool CardRules::trackTileHasSecondLine(bool badge, bool hires, bool sample, bool subtitleWidget,
    const QString &subtitle, const QString &duration, const QString &quality) const
{
    // Filled by position: the order must match the fields of TrackTileMarks, and two swapped flags
    // would still compile.
    return orvia::trackTileHasSecondLine(
        {badge, hires, sample, subtitleWidget, subtitle, duration, quality});
}

qreal CardRules::trackTileOpacity(bool hasTrackNumber, bool playable, bool hovered) const
{
    return orvia::trackTileOpacity(hasTrackNumber, playable, hovered);
}

QColor CardRules::trackTileTitleColor(bool hasTrackNumber, bool playable, bool current) const
{
    return orvia::trackTileTitleColor(hasTrackNumber, playable, current);
}

QColor CardRules::historyBannerColor(const QString &pictureFile) const
{
    return orvia::historyBannerColor(pictureFile);
}

qreal CardRules::feedSectionTopSpace(
    const QString &titleKey, const QStringList &noTopGapKeys, qreal spacing) const
{
    return orvia::feedSectionTopSpace(titleKey, noTopGapKeys, spacing);
}

QStringList CardRules::fullScreenImageUrls(const QVariantList &urls) const
{
    return orvia::fullScreenImageUrls(urls);
}

int CardRules::clampIndex(int index, int count) const
{
    // The inner max keeps the upper bound at 0 or more, as std::clamp is undefined when it lies
    // below the lower one. Index 7 of 5 gives 4; an empty list gives 0, which is no valid index
    // there.
    return std::clamp(index, 0, std::max(0, count - 1));
}

OrviaImageCacheProfile CardRules::profile() const
{
    const OrviaImagePipeline *pipeline = OrviaImagePipeline::of(qmlEngine(this));
    return pipeline ? pipeline->profile() : OrviaImageCacheProfile();
}

int CardRules::fullDecodeWidth(qreal logicalWidth, qreal devicePixelRatio) const
{
    return orviaFullDecodeWidth(profile(), logicalWidth, devicePixelRatio);
}

int CardRules::bannerDecodeWidth(qreal logicalWidth, qreal devicePixelRatio) const
{
    return orviaDecodeWidth(profile(), logicalWidth, devicePixelRatio, 1600);
}

void CardHoverState::setHasHoverOverlay(bool has)
{
    if (has == m_hasHoverOverlay)
        return;
    m_hasHoverOverlay = has;
    Q_EMIT changed();
}

void CardHoverState::setTitleOverlayEnabled(bool enabled)
{
    if (enabled == m_titleOverlayEnabled)
        return;
    m_titleOverlayEnabled = enabled;
    Q_EMIT changed();
}

void CardHoverState::coverEntered()
{
    // Only a cover with something to show over it counts as hovered.
    set(m_hasHoverOverlay, false);
}

void CardHoverState::coverExited()
{
    set(false, m_titleHovered);
}

void CardHoverState::titleEntered()
{
    set(m_coverHovered, true);
}

void CardHoverState::titleExited()
{
    set(m_coverHovered, false);
}

// Both flags change before the signal, so a listener never sees half a move. Going from an
// overlaid cover to the title ends at (false, true) whichever of coverExited and titleEntered
// comes first.
void CardHoverState::set(bool cover, bool title)
{
    if (cover == m_coverHovered && title == m_titleHovered)
        return;
    m_coverHovered = cover;
    m_titleHovered = title;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_card_rules.cpp"
