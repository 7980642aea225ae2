/*
 * Supplies fixed sizes and colours to QML through one shared object. Each property reads a static
 * getter that returns a literal, so there is no state and no order of calls to keep. The
 * properties are CONSTANT and have no change signal: a binding would not follow a getter whose
 * result varied during the run, so such a value would need a NOTIFY signal. A new value needs both
 * its Q_PROPERTY line and its getter.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the profile page and its header, as the QML singleton UserProfileStyle.
class UserProfileStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int headerWidth READ headerWidth CONSTANT)
    Q_PROPERTY(int headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(int avatarColumn READ avatarColumn CONSTANT)
    Q_PROPERTY(int columnGap READ columnGap CONSTANT)
    Q_PROPERTY(int nameSize READ nameSize CONSTANT)
    Q_PROPERTY(int gradeSize READ gradeSize CONSTANT)
    Q_PROPERTY(int lineGap READ lineGap CONSTANT)
    Q_PROPERTY(int emailSize READ emailSize CONSTANT)
    Q_PROPERTY(int commentSize READ commentSize CONSTANT)
    Q_PROPERTY(int thumbSize READ thumbSize CONSTANT)
    Q_PROPERTY(int thumbGap READ thumbGap CONSTANT)
    Q_PROPERTY(int pillHeight READ pillHeight CONSTANT)
    Q_PROPERTY(int pillTextSize READ pillTextSize CONSTANT)
    Q_PROPERTY(int pillPaddingH READ pillPaddingH CONSTANT)
    Q_PROPERTY(int friendButtonPaddingH READ friendButtonPaddingH CONSTANT)
    Q_PROPERTY(int friendButtonPaddingV READ friendButtonPaddingV CONSTANT)
    Q_PROPERTY(int friendButtonTextSize READ friendButtonTextSize CONSTANT)
    Q_PROPERTY(int friendButtonRadius READ friendButtonRadius CONSTANT)
    Q_PROPERTY(int statsHeight READ statsHeight CONSTANT)
    Q_PROPERTY(int statsTextSize READ statsTextSize CONSTANT)
    Q_PROPERTY(int statsGap READ statsGap CONSTANT)
    Q_PROPERTY(int menuRowHeight READ menuRowHeight CONSTANT)
    Q_PROPERTY(int menuIconSize READ menuIconSize CONSTANT)
    Q_PROPERTY(int menuTextSize READ menuTextSize CONSTANT)
    Q_PROPERTY(int friendCellWidth READ friendCellWidth CONSTANT)
    Q_PROPERTY(int friendAvatarSize READ friendAvatarSize CONSTANT)
    Q_PROPERTY(int friendNameSize READ friendNameSize CONSTANT)
    Q_PROPERTY(int friendStripHeight READ friendStripHeight CONSTANT)
    Q_PROPERTY(int sectionGap READ sectionGap CONSTANT)
    Q_PROPERTY(int loadingSize READ loadingSize CONSTANT)
    Q_PROPERTY(QColor statsLabel READ statsLabel CONSTANT)
    Q_PROPERTY(QColor statsBar READ statsBar CONSTANT)
    Q_PROPERTY(QColor darkPill READ darkPill CONSTANT)
    Q_PROPERTY(QColor pillBorder READ pillBorder CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)

public:
    using QObject::QObject;

    // The wide header's own size; narrower places show it scaled down.
    static int headerWidth() { return 732; }
    // Forms one size with headerWidth(): 732 by 427 at half scale is 366 by 213.5, so changing one
    // of the two alters the header's proportions.
    static int headerHeight() { return 427; }
    // With columnGap() this takes 332 of the header's 732, which leaves 400 beside it.
    static int avatarColumn() { return 300; }
    static int columnGap() { return 32; }
    static int nameSize() { return 32; }
    static int gradeSize() { return 24; }
    static int lineGap() { return 12; }
    static int emailSize() { return 15; }
    static int commentSize() { return 15; }
    static int thumbSize() { return 54; }
    static int thumbGap() { return 8; }
    static int pillHeight() { return 40; }
    static int pillTextSize() { return 14; }
    static int pillPaddingH() { return 20; }
    // Counted per side: 14 left and right add 28 to the label's width, and the 8 of
    // friendButtonPaddingV() adds 16 to its height.
    static int friendButtonPaddingH() { return 14; }
    static int friendButtonPaddingV() { return 8; }
    static int friendButtonTextSize() { return 12; }
    static int friendButtonRadius() { return 20; }
    static int statsHeight() { return 64; }
    static int statsTextSize() { return 16; }
    static int statsGap() { return 8; }
    static int menuRowHeight() { return 56; }
    static int menuIconSize() { return 28; }
    static int menuTextSize() { return 16; }
    static int friendCellWidth() { return 80; }
    // Must stay within friendCellWidth(): 48 in a cell of 80 leaves 32, or 16 on each side when
    // centred.
    static int friendAvatarSize() { return 48; }
    static int friendNameSize() { return 12; }
    // Has to hold the avatar and the name below it: 100 less 48 leaves 52 for the name and the
    // spacing.
    static int friendStripHeight() { return 100; }
    static int sectionGap() { return 24; }
    static int loadingSize() { return 50; }
    static QColor statsLabel() { return QColor(0x99, 0x99, 0x99); }
    static QColor statsBar() { return QColor(0x1c, 0x1c, 0x1e); }
    // Equal to statsBar() but a value of its own, so a change to one colour does not carry over to
    // the other.
    static QColor darkPill() { return QColor(0x1c, 0x1c, 0x1e); }
    static QColor pillBorder() { return QColor(0x5c, 0x5c, 0x60); }
    static QColor secondaryText() { return QColor(0xb0, 0xb0, 0xb0); }
};

} // namespace orvia
