/*
 * Supplies the lengths and colours of a group of pages to QML as one value type with ready
 * defaults. QML reads each entry through a CONSTANT property bound straight to the field of the
 * same name, so there are no getters and no change signals. Some entries depend on each other,
 * such as a box and its corner radius or a thumb and the bar it moves on, and those have to be
 * changed together. The numbers are plain literals and nothing here checks them against each
 * other.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The option pages' sizes and colours, as controller.metrics (QML value type inOutOptionMetrics).
struct InOutOptionMetrics
{
    // The macro leaves the access level private, which is why `public:` comes again before the
    // fields. The name given to QML_VALUE_TYPE must start with a lower-case letter, as QML value
    // types do.
    Q_GADGET
    QML_VALUE_TYPE(inOutOptionMetrics)

    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(int rowPadding MEMBER rowPadding CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int panelPadding MEMBER panelPadding CONSTANT)
    Q_PROPERTY(int optionGap MEMBER optionGap CONSTANT)
    Q_PROPERTY(int optionRowHeight MEMBER optionRowHeight CONSTANT)
    Q_PROPERTY(int optionTextSize MEMBER optionTextSize CONSTANT)
    Q_PROPERTY(int dotSize MEMBER dotSize CONSTANT)
    Q_PROPERTY(int dotRing MEMBER dotRing CONSTANT)
    Q_PROPERTY(int dotInner MEMBER dotInner CONSTANT)
    Q_PROPERTY(int chipWidth MEMBER chipWidth CONSTANT)
    Q_PROPERTY(int chipHeight MEMBER chipHeight CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)
    Q_PROPERTY(int chipTextSize MEMBER chipTextSize CONSTANT)
    Q_PROPERTY(int toggleWidth MEMBER toggleWidth CONSTANT)
    Q_PROPERTY(int toggleHeight MEMBER toggleHeight CONSTANT)
    Q_PROPERTY(int tipSize MEMBER tipSize CONSTANT)
    Q_PROPERTY(int tipMargin MEMBER tipMargin CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    Q_PROPERTY(int stepWidth MEMBER stepWidth CONSTANT)
    Q_PROPERTY(int stepHeight MEMBER stepHeight CONSTANT)
    Q_PROPERTY(int stepTextSize MEMBER stepTextSize CONSTANT)
    Q_PROPERTY(int stepRadius MEMBER stepRadius CONSTANT)
    Q_PROPERTY(int upDownBoxWidth MEMBER upDownBoxWidth CONSTANT)
    Q_PROPERTY(int upDownBoxHeight MEMBER upDownBoxHeight CONSTANT)
    Q_PROPERTY(int upDownRadius MEMBER upDownRadius CONSTANT)
    Q_PROPERTY(int upDownIcon MEMBER upDownIcon CONSTANT)
    Q_PROPERTY(int valueTextSize MEMBER valueTextSize CONSTANT)
    Q_PROPERTY(int infoTextSize MEMBER infoTextSize CONSTANT)
    Q_PROPERTY(int pictureWidth MEMBER pictureWidth CONSTANT)
    Q_PROPERTY(int pictureHeight MEMBER pictureHeight CONSTANT)
    Q_PROPERTY(int pictureGap MEMBER pictureGap CONSTANT)
    Q_PROPERTY(int i2sWidth MEMBER i2sWidth CONSTANT)
    Q_PROPERTY(int i2sHeight MEMBER i2sHeight CONSTANT)
    Q_PROPERTY(int i2sTallHeight MEMBER i2sTallHeight CONSTANT)
    Q_PROPERTY(int i2sGap MEMBER i2sGap CONSTANT)
    Q_PROPERTY(int checkboxSize MEMBER checkboxSize CONSTANT)
    Q_PROPERTY(int sliderGap MEMBER sliderGap CONSTANT)
    Q_PROPERTY(int bottomPadding MEMBER bottomPadding CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int levelBarHeight MEMBER levelBarHeight CONSTANT)
    Q_PROPERTY(int levelTickTop MEMBER levelTickTop CONSTANT)
    Q_PROPERTY(int levelThumbAbove MEMBER levelThumbAbove CONSTANT)
    Q_PROPERTY(int levelThumbWidth MEMBER levelThumbWidth CONSTANT)
    Q_PROPERTY(int levelDotWidth MEMBER levelDotWidth CONSTANT)
    Q_PROPERTY(double levelDotHeight MEMBER levelDotHeight CONSTANT)
    Q_PROPERTY(int levelBelow MEMBER levelBelow CONSTANT)
    Q_PROPERTY(int levelMinHeight MEMBER levelMinHeight CONSTANT)
    Q_PROPERTY(int levelMaxHeight MEMBER levelMaxHeight CONSTANT)
    Q_PROPERTY(int tooltipMinWidth MEMBER tooltipMinWidth CONSTANT)
    Q_PROPERTY(int tooltipPadding MEMBER tooltipPadding CONSTANT)
    Q_PROPERTY(int tooltipRadius MEMBER tooltipRadius CONSTANT)
    Q_PROPERTY(int tooltipTextSize MEMBER tooltipTextSize CONSTANT)
    Q_PROPERTY(int arrowWidth MEMBER arrowWidth CONSTANT)
    Q_PROPERTY(int arrowHeight MEMBER arrowHeight CONSTANT)
    Q_PROPERTY(int tickWidth MEMBER tickWidth CONSTANT)
    Q_PROPERTY(int tickMajor MEMBER tickMajor CONSTANT)
    Q_PROPERTY(int tickMinor MEMBER tickMinor CONSTANT)
    Q_PROPERTY(int tickLabelGap MEMBER tickLabelGap CONSTANT)
    Q_PROPERTY(int tickTextSize MEMBER tickTextSize CONSTANT)
    Q_PROPERTY(QColor pageColour MEMBER pageColour CONSTANT)
    Q_PROPERTY(QColor panelColour MEMBER panelColour CONSTANT)
    Q_PROPERTY(QColor lineColour MEMBER lineColour CONSTANT)
    Q_PROPERTY(QColor textColour MEMBER textColour CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor ringColour MEMBER ringColour CONSTANT)
    Q_PROPERTY(QColor boxBorder MEMBER boxBorder CONSTANT)
    Q_PROPERTY(QColor trackColour MEMBER trackColour CONSTANT)
    Q_PROPERTY(QColor trackEnd MEMBER trackEnd CONSTANT)
    Q_PROPERTY(QColor tooltipColour MEMBER tooltipColour CONSTANT)
    Q_PROPERTY(QColor disabledText MEMBER disabledText CONSTANT)

public:
    int appBarHeight = 48;
    int rowHeight = 56;
    int rowPadding = 16;
    int rowGap = 12;
    int titleSize = 16;
    int panelPadding = 16;
    int optionGap = 12;
    int optionRowHeight = 36;
    int optionTextSize = 12;
    // The three dot sizes belong together: 18 across with an inner disc of 10 leaves 4 on each
    // side, so a ring 2 thick drawn inside the edge still has a clear gap of 2 around the disc.
    // Enlarging dotInner to 14 would close that gap.
    int dotSize = 18;
    int dotRing = 2;
    int dotInner = 10;
    int chipWidth = 110;
    int chipHeight = 28;
    int chipGap = 8;
    int chipTextSize = 13;
    int toggleWidth = 52;
    int toggleHeight = 24;
    int tipSize = 20;
    int tipMargin = 4;
    int sectionGap = 10;
    int stepWidth = 64;
    int stepHeight = 36;
    int stepTextSize = 14;
    // A radius has to stay at or below half the shorter side to give a plain rounded corner; here
    // 8 against half of 36, which is 18.
    int stepRadius = 8;
    int upDownBoxWidth = 200;
    int upDownBoxHeight = 40;
    // 12 is under half of the box height of 40, so the ends stay rounded corners and do not become
    // half circles. An icon of 24 centred in that height leaves 8 above and below.
    int upDownRadius = 12;
    int upDownIcon = 24;
    int valueTextSize = 16;
    int infoTextSize = 16;
    // 320 by 180 is a 16:9 frame. Change width and height in the same proportion, for example 400
    // by 225, to keep that shape.
    int pictureWidth = 320;
    int pictureHeight = 180;
    int pictureGap = 24;
    int i2sWidth = 250;
    int i2sHeight = 143;
    // The taller variant adds 47 to i2sHeight and has no width of its own beside it, so i2sWidth
    // is the one width given for both heights.
    int i2sTallHeight = 190;
    int i2sGap = 20;
    int checkboxSize = 20;
    int sliderGap = 16;
    int bottomPadding = 80;
    int loadingSize = 40;
    int levelBarHeight = 12;
    int levelTickTop = 22;
    int levelThumbAbove = 52;
    // InOutVolumeLevelPanelController takes half of this, 30, as the distance from a thumb's left
    // edge to its centre on a bar 320 wide, and scales it with the bar. That 30 is a literal
    // there, so a new width here also needs a change in minCentre and maxCentre.
    int levelThumbWidth = 60;
    int levelDotWidth = 48;
    // The one length that is not a whole number: 48 × 0.72 = 34.56, in step with levelDotWidth.
    // Its property is declared double as well; an int would cut it to 34.
    double levelDotHeight = 34.56;
    int levelBelow = 36;
    // The lower and upper bound of one height. The minimum must not exceed the maximum, or
    // clamping a height between the two has no meaning.
    int levelMinHeight = 160;
    int levelMaxHeight = 220;
    int tooltipMinWidth = 54;
    int tooltipPadding = 4;
    int tooltipRadius = 6;
    int tooltipTextSize = 11;
    // The arrow is half as high as it is wide, so a triangle filling 12 by 6 has sides at 45
    // degrees.
    int arrowWidth = 12;
    int arrowHeight = 6;
    int tickWidth = 2;
    // Major ticks must stay longer than minor ones, 20 against 14, as both share tickWidth and
    // length is what tells them apart here.
    int tickMajor = 20;
    int tickMinor = 14;
    int tickLabelGap = 6;
    int tickTextSize = 10;
    QColor pageColour = QColor(0, 0, 0);
    QColor panelColour = QColor(0x1A, 0x1A, 0x1A);
    QColor lineColour = QColor(0x2E, 0x2E, 0x2E);
    QColor textColour = QColor(0xFF, 0xFF, 0xFF);
    // The same shade as InOutMetrics::accent, but written out a second time, so a new accent has
    // to be entered in both types.
    QColor accent = QColor(0xB1, 0x86, 0x58);
    QColor ringColour = QColor(0xBB, 0xBB, 0xBB);
    // Equal to disabledText today, yet an independent value: changing one leaves the other as it
    // is.
    QColor boxBorder = QColor(0x77, 0x77, 0x77);
    QColor trackColour = QColor(0x44, 0x44, 0x44);
    QColor trackEnd = QColor(0xD3, 0x2F, 0x2F);
    // fromRgba is needed for the alpha byte in front. QColor's constructor from a QRgb ignores
    // alpha and would make the colour opaque; 0xE5 is 229 of 255, about 90 per cent.
    QColor tooltipColour = QColor::fromRgba(0xE5505050);
    QColor disabledText = QColor(0x77, 0x77, 0x77);
};

} // namespace orvia
