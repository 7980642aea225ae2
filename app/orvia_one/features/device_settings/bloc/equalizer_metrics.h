/*
 * Hands the sizes and colours of the equaliser pages to QML as a value type whose properties read
 * the fields directly. The numbers live in the default member initialisers, and
 * EqualizerDetailView::metrics() returns a freshly built copy, so there is no shared instance to
 * keep in step. A new entry needs both a field and a property line, since QML sees the properties
 * and not the bare fields.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The equaliser pages' sizes and colours, as view.metrics (the QML value type
// equalizerMetrics).
struct EqualizerMetrics
{
    // Q_GADGET gives the struct properties without making it a QObject, so it can be copied but
    // has no signals. The CONSTANT marks fit that: bindings are not told of later changes.
    Q_GADGET
    QML_VALUE_TYPE(equalizerMetrics)

    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(int switchHeight MEMBER switchHeight CONSTANT)
    Q_PROPERTY(int bottomSpace MEMBER bottomSpace CONSTANT)
    Q_PROPERTY(int gainBoxHeight MEMBER gainBoxHeight CONSTANT)
    Q_PROPERTY(int gainLabelWidth MEMBER gainLabelWidth CONSTANT)
    Q_PROPERTY(int gainValueWidth MEMBER gainValueWidth CONSTANT)
    Q_PROPERTY(int gutter MEMBER gutter CONSTANT)
    Q_PROPERTY(int labelBoxWidth MEMBER labelBoxWidth CONSTANT)
    Q_PROPERTY(int labelBoxHeight MEMBER labelBoxHeight CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int textSize MEMBER textSize CONSTANT)
    Q_PROPERTY(int compactTextSize MEMBER compactTextSize CONSTANT)
    Q_PROPERTY(int barHeight MEMBER barHeight CONSTANT)
    Q_PROPERTY(int turnMs MEMBER turnMs CONSTANT)
    Q_PROPERTY(int trackHeight MEMBER trackHeight CONSTANT)
    Q_PROPERTY(int trackBoxHeight MEMBER trackBoxHeight CONSTANT)
    Q_PROPERTY(int trackTop MEMBER trackTop CONSTANT)
    Q_PROPERTY(int handleTop MEMBER handleTop CONSTANT)
    Q_PROPERTY(int handleSize MEMBER handleSize CONSTANT)
    Q_PROPERTY(int stepButtonSize MEMBER stepButtonSize CONSTANT)
    Q_PROPERTY(int sideMargin MEMBER sideMargin CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int barInset MEMBER barInset CONSTANT)
    Q_PROPERTY(int peakBarHeight MEMBER peakBarHeight CONSTANT)
    Q_PROPERTY(int lineRadius MEMBER lineRadius CONSTANT)
    Q_PROPERTY(int sliderTrackHeight MEMBER sliderTrackHeight CONSTANT)
    Q_PROPERTY(int thumbSize MEMBER thumbSize CONSTANT)
    Q_PROPERTY(int compactThumbSize MEMBER compactThumbSize CONSTANT)
    Q_PROPERTY(int widthThumbSize MEMBER widthThumbSize CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int scaleLineHeight MEMBER scaleLineHeight CONSTANT)
    Q_PROPERTY(int scaleLabelHeight MEMBER scaleLabelHeight CONSTANT)
    Q_PROPERTY(int separatorPadding MEMBER separatorPadding CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    Q_PROPERTY(int sectionTitleSize MEMBER sectionTitleSize CONSTANT)
    Q_PROPERTY(int trackLabelsTop MEMBER trackLabelsTop CONSTANT)
    Q_PROPERTY(int trackLabelSize MEMBER trackLabelSize CONSTANT)
    Q_PROPERTY(int mainSliderHeight MEMBER mainSliderHeight CONSTANT)
    Q_PROPERTY(int compactMainSliderHeight MEMBER compactMainSliderHeight CONSTANT)
    Q_PROPERTY(QColor mainThumb MEMBER mainThumb CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor track MEMBER track CONSTANT)
    Q_PROPERTY(QColor faint MEMBER faint CONSTANT)
    Q_PROPERTY(QColor peakLow MEMBER peakLow CONSTANT)
    Q_PROPERTY(QColor peakHigh MEMBER peakHigh CONSTANT)

public:
    int appBarHeight = 48;
    int headerHeight = 48;
    int switchHeight = 28;
    int bottomSpace = 95;
    int gainBoxHeight = 236;
    int gainLabelWidth = 80;
    int gainValueWidth = 56;
    int gutter = 24;
    int labelBoxWidth = 100;
    int labelBoxHeight = 30;
    int labelSize = 12;
    int titleSize = 14;
    int textSize = 13;
    // The compact entries are values of their own and not scaled ones: text goes from 13 to 12,
    // thumbs from 18 to 14 and the main slider from 40 to 32. Changing one leaves its partner as
    // it is.
    int compactTextSize = 12;
    int barHeight = 56;
    int turnMs = 420;
    int trackHeight = 12;
    int trackBoxHeight = 100;
    int trackTop = 55;
    // Puts the handle on the bar's centre line: 46 + 30 / 2 is 61, and so is trackTop 55 +
    // trackHeight 12 / 2. Changing one of these four moves the handle off the line unless another
    // follows.
    int handleTop = 46;
    // The drag limits come from FreqTrack, which the track controller gives just the track's
    // width, so a new size here has to agree with the handle width used there.
    int handleSize = 30;
    int stepButtonSize = 24;
    int sideMargin = 30;
    int loadingSize = 40;
    int barInset = 8;
    int peakBarHeight = 4;
    int lineRadius = 2;
    int sliderTrackHeight = 2;
    int thumbSize = 18;
    int compactThumbSize = 14;
    int widthThumbSize = 16;
    int rowGap = 4;
    int scaleLineHeight = 6;
    int scaleLabelHeight = 16;
    int separatorPadding = 20;
    int sectionGap = 50;
    int sectionTitleSize = 18;
    int trackLabelsTop = 22;
    int trackLabelSize = 10;
    int mainSliderHeight = 40;
    int compactMainSliderHeight = 32;
    // Built from red, green and blue alone, which leaves these colours fully opaque.
    QColor mainThumb = QColor(0xD0, 0xD0, 0xD0);
    QColor accent = QColor(0xB1, 0x86, 0x58);
    QColor track = QColor(0x55, 0x55, 0x55);
    QColor faint = QColor(0x3A, 0x3A, 0x3C);
    // Both peak colours have the same red part, 0xD8; from low to high, green falls from 0xB0 to
    // 0x3A and blue from 0x4C to 0x3A.
    QColor peakLow = QColor(0xD8, 0xB0, 0x4C);
    QColor peakHigh = QColor(0xD8, 0x3A, 0x3A);
};

} // namespace orvia
