/*
 * Publishes a fixed set of layout numbers and colours to QML, each property reading its private
 * field directly through MEMBER. The class can be constructed without arguments, as the QML engine
 * needs in order to create the singleton itself. All properties are CONSTANT and have no change
 * signal, so bindings take a value once and a field must not change after construction.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes and colours of the Kugou profile editor, quality screen and free-listening
// screen, as the QML singleton KugouPagesMetrics.
class KugouPagesMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int sideInset MEMBER m_sideInset CONSTANT)
    Q_PROPERTY(int avatarSize MEMBER m_avatarSize CONSTANT)
    Q_PROPERTY(int avatarLogoSize MEMBER m_avatarLogoSize CONSTANT)
    Q_PROPERTY(QColor placeholderFill MEMBER m_placeholderFill CONSTANT)
    Q_PROPERTY(QColor muted MEMBER m_muted CONSTANT)
    Q_PROPERTY(QColor panelFill MEMBER m_panelFill CONSTANT)
    Q_PROPERTY(QColor shade MEMBER m_shade CONSTANT)
    Q_PROPERTY(int gap MEMBER m_gap CONSTANT)
    Q_PROPERTY(int smallGap MEMBER m_smallGap CONSTANT)
    Q_PROPERTY(int titleSize MEMBER m_titleSize CONSTANT)
    Q_PROPERTY(int textSize MEMBER m_textSize CONSTANT)
    Q_PROPERTY(int smallTextSize MEMBER m_smallTextSize CONSTANT)
    Q_PROPERTY(int rowHeight MEMBER m_rowHeight CONSTANT)
    Q_PROPERTY(int badgeWidth MEMBER m_badgeWidth CONSTANT)
    Q_PROPERTY(int badgeHeight MEMBER m_badgeHeight CONSTANT)
    Q_PROPERTY(int tagRadius MEMBER m_tagRadius CONSTANT)
    Q_PROPERTY(int tagPadding MEMBER m_tagPadding CONSTANT)
    Q_PROPERTY(int radioSize MEMBER m_radioSize CONSTANT)
    Q_PROPERTY(int radioRing MEMBER m_radioRing CONSTANT)
    Q_PROPERTY(int barHeight MEMBER m_barHeight CONSTANT)
    Q_PROPERTY(int barRadius MEMBER m_barRadius CONSTANT)
    Q_PROPERTY(int barLoadingSize MEMBER m_barLoadingSize CONSTANT)
    Q_PROPERTY(qreal bannerRatio MEMBER m_bannerRatio CONSTANT)
    Q_PROPERTY(int bannerRadius MEMBER m_bannerRadius CONSTANT)
    Q_PROPERTY(int bannerGap MEMBER m_bannerGap CONSTANT)
    Q_PROPERTY(int titleGap MEMBER m_titleGap CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER m_sectionGap CONSTANT)
    Q_PROPERTY(int bottomPadding MEMBER m_bottomPadding CONSTANT)
    Q_PROPERTY(int discGap MEMBER m_discGap CONSTANT)
    Q_PROPERTY(int discRadius MEMBER m_discRadius CONSTANT)
    Q_PROPERTY(int discBadgeInset MEMBER m_discBadgeInset CONSTANT)
    Q_PROPERTY(int discBadgeWidth MEMBER m_discBadgeWidth CONSTANT)
    Q_PROPERTY(int discBadgeHeight MEMBER m_discBadgeHeight CONSTANT)
    Q_PROPERTY(int discTextInset MEMBER m_discTextInset CONSTANT)
    Q_PROPERTY(int discTextRight MEMBER m_discTextRight CONSTANT)
    Q_PROPERTY(int playSize MEMBER m_playSize CONSTANT)
    Q_PROPERTY(int playIconSize MEMBER m_playIconSize CONSTANT)
    Q_PROPERTY(int panelRadius MEMBER m_panelRadius CONSTANT)
    Q_PROPERTY(int panelPadding MEMBER m_panelPadding CONSTANT)
    Q_PROPERTY(qreal bodyLineHeight MEMBER m_bodyLineHeight CONSTANT)
    Q_PROPERTY(int specGap MEMBER m_specGap CONSTANT)
    Q_PROPERTY(qreal specOtherRatio MEMBER m_specOtherRatio CONSTANT)
    Q_PROPERTY(qreal specKugouRatio MEMBER m_specKugouRatio CONSTANT)
    Q_PROPERTY(qreal specOtherShare MEMBER m_specOtherShare CONSTANT)
    Q_PROPERTY(int specRadius MEMBER m_specRadius CONSTANT)

public:
    using QObject::QObject;

private:
    // The Q_PROPERTY lines name these fields, so renaming one here needs the same change there;
    // the name QML uses can stay.
    int m_sideInset = 16;
    int m_avatarSize = 150;
    int m_avatarLogoSize = 56;
    // fromRgba reads 0xAARRGGBB, so the leading FF makes this opaque, and 2A puts 42 of 255 in
    // red, green and blue alike.
    QColor m_placeholderFill = QColor::fromRgba(0xFF2A2A2A);
    QColor m_muted = QColor::fromRgba(0xFF8E8E93);
    QColor m_panelFill = QColor::fromRgba(0xFF1C1C1E);
    // The alpha 0x47 is 71 of 255, about 28 percent black. fromRgba is needed here: building a
    // QColor from the bare number ignores the alpha and would give solid black.
    QColor m_shade = QColor::fromRgba(0x47000000);
    int m_gap = 24;
    int m_smallGap = 8;
    int m_titleSize = 16;
    int m_textSize = 14;
    int m_smallTextSize = 12;
    int m_rowHeight = 72;
    int m_badgeWidth = 44;
    int m_badgeHeight = 14;
    int m_tagRadius = 3;
    int m_tagPadding = 4;
    int m_radioSize = 20;
    int m_radioRing = 2;
    int m_barHeight = 48;
    int m_barRadius = 6;
    int m_barLoadingSize = 20;
    // Equals 80 / 53, which has no short decimal form; rounding it would shift sizes computed from
    // it slightly.
    qreal m_bannerRatio = 1.509433962264151;
    int m_bannerRadius = 4;
    int m_bannerGap = 28;
    int m_titleGap = 14;
    int m_sectionGap = 36;
    int m_bottomPadding = 40;
    int m_discGap = 12;
    int m_discRadius = 6;
    int m_discBadgeInset = 10;
    // The same 44 by 14 as m_badgeWidth and m_badgeHeight, but a separate pair: changing one pair
    // leaves the other as it is.
    int m_discBadgeWidth = 44;
    int m_discBadgeHeight = 14;
    int m_discTextInset = 14;
    int m_discTextRight = 56;
    int m_playSize = 40;
    // Half of m_playSize, yet written as its own number, so it does not follow when that size
    // changes.
    int m_playIconSize = 20;
    int m_panelRadius = 8;
    int m_panelPadding = 16;
    // Has to stay a qreal, in the field and in the property: as an int it would be cut to 1.
    qreal m_bodyLineHeight = 1.45;
    int m_specGap = 10;
    // Equals 275 / 224, again kept at full length. It is independent of m_specKugouRatio, so the
    // two can be tuned apart.
    qreal m_specOtherRatio = 1.2276785714285714;
    qreal m_specKugouRatio = 1.15;
    // A fraction below 1; an int would turn it into 0.
    qreal m_specOtherShare = 0.4;
    int m_specRadius = 4;
};

} // namespace orvia
