/*
 * Supplies fixed layout numbers and colours to QML. Each property reads straight from the private
 * member of the same name with an m_ prefix, whose initialiser is the value the screens see;
 * nothing here computes or changes one. The properties are CONSTANT and have no change signal, so
 * a member altered at run time would leave existing bindings on the old value. A new metric needs
 * both the property and its member.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes and colours of the Kugou account pane and recommendations, as the QML singleton
// KugouTabMetrics.
class KugouTabMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int listPadding MEMBER m_listPadding CONSTANT)
    Q_PROPERTY(int rowHeight MEMBER m_rowHeight CONSTANT)
    Q_PROPERTY(int avatarSize MEMBER m_avatarSize CONSTANT)
    Q_PROPERTY(int rowGap MEMBER m_rowGap CONSTANT)
    Q_PROPERTY(int nameSize MEMBER m_nameSize CONSTANT)
    Q_PROPERTY(int pillPadding MEMBER m_pillPadding CONSTANT)
    Q_PROPERTY(int pillTextSize MEMBER m_pillTextSize CONSTANT)
    Q_PROPERTY(int bannerHeight MEMBER m_bannerHeight CONSTANT)
    Q_PROPERTY(int bannerRadius MEMBER m_bannerRadius CONSTANT)
    Q_PROPERTY(int bannerInset MEMBER m_bannerInset CONSTANT)
    Q_PROPERTY(int bannerIconSize MEMBER m_bannerIconSize CONSTANT)
    Q_PROPERTY(int bannerLabelSize MEMBER m_bannerLabelSize CONSTANT)
    Q_PROPERTY(int bannerArrowSize MEMBER m_bannerArrowSize CONSTANT)
    Q_PROPERTY(int bannerButtonWidth MEMBER m_bannerButtonWidth CONSTANT)
    Q_PROPERTY(int bannerButtonHeight MEMBER m_bannerButtonHeight CONSTANT)
    Q_PROPERTY(QColor bannerColor MEMBER m_bannerColor CONSTANT)
    Q_PROPERTY(QColor ultraBannerColor MEMBER m_ultraBannerColor CONSTANT)
    Q_PROPERTY(int chevronSize MEMBER m_chevronSize CONSTANT)
    // The recommendations: the chip bar, the grid's gaps and padding, the busy mark.
    Q_PROPERTY(int chipBarHeight MEMBER m_chipBarHeight CONSTANT)
    Q_PROPERTY(int chipBarTop MEMBER m_chipBarTop CONSTANT)
    Q_PROPERTY(int gridColumnGap MEMBER m_gridColumnGap CONSTANT)
    Q_PROPERTY(int gridRowGap MEMBER m_gridRowGap CONSTANT)
    Q_PROPERTY(int gridSidePadding MEMBER m_gridSidePadding CONSTANT)
    Q_PROPERTY(int gridTopPadding MEMBER m_gridTopPadding CONSTANT)
    Q_PROPERTY(int gridBottomPadding MEMBER m_gridBottomPadding CONSTANT)
    Q_PROPERTY(int busySize MEMBER m_busySize CONSTANT)
    // The filter panel.
    Q_PROPERTY(int panelWidth MEMBER m_panelWidth CONSTANT)
    Q_PROPERTY(int panelHeight MEMBER m_panelHeight CONSTANT)
    Q_PROPERTY(int panelPadding MEMBER m_panelPadding CONSTANT)
    Q_PROPERTY(int panelRadius MEMBER m_panelRadius CONSTANT)
    Q_PROPERTY(int groupGap MEMBER m_groupGap CONSTANT)
    Q_PROPERTY(int tagWidth MEMBER m_tagWidth CONSTANT)
    Q_PROPERTY(int tagColumnGap MEMBER m_tagColumnGap CONSTANT)
    Q_PROPERTY(int tagRowGap MEMBER m_tagRowGap CONSTANT)
    Q_PROPERTY(int checkboxSize MEMBER m_checkboxSize CONSTANT)
    Q_PROPERTY(int titleSize MEMBER m_titleSize CONSTANT)
    Q_PROPERTY(int tagTextSize MEMBER m_tagTextSize CONSTANT)
    Q_PROPERTY(int buttonHeight MEMBER m_buttonHeight CONSTANT)
    Q_PROPERTY(QColor cancelColor MEMBER m_cancelColor CONSTANT)
    Q_PROPERTY(int dividerHeight MEMBER m_dividerHeight CONSTANT)
    Q_PROPERTY(int minimumColumns MEMBER m_minimumColumns CONSTANT)

public:
    using QObject::QObject;

private:
    int m_listPadding = 8;
    // With avatarSize at 50 this leaves 40, so a centred avatar has 20 above and 20 below;
    // changing either number shifts that margin.
    int m_rowHeight = 90;
    int m_avatarSize = 50;
    int m_rowGap = 12;
    int m_nameSize = 16;
    int m_pillPadding = 14;
    int m_pillTextSize = 12;
    // A centred icon of bannerIconSize 28 leaves 16 above and below, the same as bannerInset; a
    // centred button of bannerButtonHeight 30 leaves 15.
    int m_bannerHeight = 60;
    int m_bannerRadius = 8;
    int m_bannerInset = 16;
    int m_bannerIconSize = 28;
    int m_bannerLabelSize = 16;
    int m_bannerArrowSize = 16;
    int m_bannerButtonWidth = 96;
    int m_bannerButtonHeight = 30;
    // QColor with three arguments takes red, green and blue and is fully opaque; this is a dark
    // brown, 66, 49, 43 in decimal.
    QColor m_bannerColor = QColor(0x42, 0x31, 0x2B);
    QColor m_ultraBannerColor = QColor(0x11, 0x11, 0x11);
    int m_chevronSize = 20;
    int m_chipBarHeight = 37;
    int m_chipBarTop = 8;
    int m_gridColumnGap = 12;
    int m_gridRowGap = 16;
    int m_gridSidePadding = 16;
    int m_gridTopPadding = 8;
    int m_gridBottomPadding = 32;
    int m_busySize = 24;
    // Taking panelPadding off both sides leaves 540 - 2 * 20 = 500. Two tags with one tagColumnGap
    // between them need 220 + 12 + 220 = 452 and fit, while three would need 684, so redo this sum
    // when changing any of these four numbers.
    int m_panelWidth = 540;
    int m_panelHeight = 620;
    int m_panelPadding = 20;
    int m_panelRadius = 12;
    int m_groupGap = 20;
    int m_tagWidth = 220;
    int m_tagColumnGap = 12;
    int m_tagRowGap = 14;
    int m_checkboxSize = 19;
    int m_titleSize = 15;
    int m_tagTextSize = 13;
    int m_buttonHeight = 40;
    QColor m_cancelColor = QColor(0x5A, 0x5A, 0x5E);
    int m_dividerHeight = 1;
    // A column count held to at least this value never reaches 0, so a width can be divided by it.
    int m_minimumColumns = 1;
};

} // namespace orvia
