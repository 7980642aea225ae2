/*
 * Gives QML one shared place for the shell's colours, opacities and sizes, each a constant
 * property backed by a static getter. C++ code can call the getters without an instance. Because
 * the properties are CONSTANT and have no change signal, bindings do not follow a value that
 * changes at run time, so the getters must keep returning the same value.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the desktop shell (side navigation, header, search dropdown), as the
// QML singleton ShellStyle.
class ShellStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor bar READ bar CONSTANT)
    Q_PROPERTY(QColor sideNavBorder READ sideNavBorder CONSTANT)
    // The header's icons are drawn white and faded.
    Q_PROPERTY(qreal backDisabledOpacity READ backDisabledOpacity CONSTANT)
    Q_PROPERTY(QColor dropdownSurface READ dropdownSurface CONSTANT)
    Q_PROPERTY(QColor dropdownHighlight READ dropdownHighlight CONSTANT)
    Q_PROPERTY(qreal removeIconOpacity READ removeIconOpacity CONSTANT)
    Q_PROPERTY(int sideNavInset READ sideNavInset CONSTANT)
    Q_PROPERTY(int sideNavItemHeight READ sideNavItemHeight CONSTANT)
    Q_PROPERTY(int logoWidth READ logoWidth CONSTANT)
    // The signed-in member's row under the logo.
    Q_PROPERTY(int userAvatarSize READ userAvatarSize CONSTANT)
    Q_PROPERTY(int userRowGap READ userRowGap CONSTANT)
    Q_PROPERTY(int userNameGap READ userNameGap CONSTANT)
    Q_PROPERTY(int gradeGap READ gradeGap CONSTANT)
    Q_PROPERTY(int gradeIconSize READ gradeIconSize CONSTANT)
    Q_PROPERTY(int headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(int headerInset READ headerInset CONSTANT)
    Q_PROPERTY(int searchWidth READ searchWidth CONSTANT)
    Q_PROPERTY(int headerRemoteGap READ headerRemoteGap CONSTANT)
    Q_PROPERTY(int dropdownMaxHeight READ dropdownMaxHeight CONSTANT)
    Q_PROPERTY(int dropdownRowHeight READ dropdownRowHeight CONSTANT)
    Q_PROPERTY(int miniPlayerHeight READ miniPlayerHeight CONSTANT)
    // The update status at the foot of the side navigation.
    Q_PROPERTY(int updateButtonHeight READ updateButtonHeight CONSTANT)
    Q_PROPERTY(int updateFootMargin READ updateFootMargin CONSTANT)
    Q_PROPERTY(QColor progressSurface READ progressSurface CONSTANT)
    Q_PROPERTY(QColor progressBorder READ progressBorder CONSTANT)
    Q_PROPERTY(QColor progressTrack READ progressTrack CONSTANT)
    Q_PROPERTY(int progressRadius READ progressRadius CONSTANT)
    Q_PROPERTY(int progressPadding READ progressPadding CONSTANT)
    Q_PROPERTY(int progressGap READ progressGap CONSTANT)
    Q_PROPERTY(int progressBarHeight READ progressBarHeight CONSTANT)

public:
    using QObject::QObject;

    // The colours are written as 0xAARRGGBB. QColor ignores the alpha byte when built from such a
    // number and makes the colour opaque, so a translucent colour would need another way of
    // construction, such as QColor::fromRgba().
    [[nodiscard]] static QColor bar() { return QColor(0xFF000000); }
    [[nodiscard]] static QColor sideNavBorder() { return QColor(0xFF2A2A2A); }
    // Opacities run from 0 (invisible) to 1 (opaque), so this leaves about a third of the icon's
    // strength.
    [[nodiscard]] static qreal backDisabledOpacity() { return 0.33; }
    [[nodiscard]] static QColor dropdownSurface() { return QColor(0xFF1C1C1E); }
    [[nodiscard]] static QColor dropdownHighlight() { return QColor(0xFF3A3A3C); }
    [[nodiscard]] static qreal removeIconOpacity() { return 0.8; }
    [[nodiscard]] static int sideNavInset() { return 20; }
    [[nodiscard]] static int sideNavItemHeight() { return 44; }
    [[nodiscard]] static int logoWidth() { return 125; }
    [[nodiscard]] static int userAvatarSize() { return 40; }
    [[nodiscard]] static int userRowGap() { return 32; }
    [[nodiscard]] static int userNameGap() { return 10; }
    [[nodiscard]] static int gradeGap() { return 3; }
    [[nodiscard]] static int gradeIconSize() { return 18; }
    [[nodiscard]] static int headerHeight() { return 72; }
    [[nodiscard]] static int headerInset() { return 30; }
    [[nodiscard]] static int searchWidth() { return 330; }
    [[nodiscard]] static int headerRemoteGap() { return 8; }
    // Counting row heights alone, 11 rows of 44 take 484 and fit, while 12 take 528 and exceed
    // this limit.
    [[nodiscard]] static int dropdownMaxHeight() { return 500; }
    // Equal to sideNavItemHeight() but independent of it, so changing one leaves the other as it
    // is.
    [[nodiscard]] static int dropdownRowHeight() { return 44; }
    [[nodiscard]] static int miniPlayerHeight() { return 95; }
    [[nodiscard]] static int updateButtonHeight() { return 50; }
    [[nodiscard]] static int updateFootMargin() { return 16; }
    // The three progress colours repeat the values of dropdownSurface(), sideNavBorder() and
    // dropdownHighlight() without calling them. A change to the shell's palette has to be made in
    // both places if they are to stay alike.
    [[nodiscard]] static QColor progressSurface() { return QColor(0xFF1C1C1E); }
    [[nodiscard]] static QColor progressBorder() { return QColor(0xFF2A2A2A); }
    [[nodiscard]] static QColor progressTrack() { return QColor(0xFF3A3A3C); }
    [[nodiscard]] static int progressRadius() { return 10; }
    [[nodiscard]] static int progressPadding() { return 12; }
    [[nodiscard]] static int progressGap() { return 8; }
    [[nodiscard]] static int progressBarHeight() { return 6; }
};

} // namespace orvia
