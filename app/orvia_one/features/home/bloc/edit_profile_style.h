/*
 * Gives the profile editor's QML page its sizes, gaps and colours from one place. Each property is
 * CONSTANT and has no change signal, so bindings read a value that stays fixed while the program
 * runs. The getters are static and keep no state, so C++ code can call them without the
 * singleton's instance.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the profile editor, as the QML singleton EditProfileStyle.
class EditProfileStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int avatarSize READ avatarSize CONSTANT)
    Q_PROPERTY(int editBadgeSize READ editBadgeSize CONSTANT)
    Q_PROPERTY(int sectionGap READ sectionGap CONSTANT)
    Q_PROPERTY(int titleGap READ titleGap CONSTANT)
    Q_PROPERTY(int titleSize READ titleSize CONSTANT)
    Q_PROPERTY(int counterSize READ counterSize CONSTANT)
    Q_PROPERTY(QColor counterText READ counterText CONSTANT)
    Q_PROPERTY(int galleryHeight READ galleryHeight CONSTANT)
    Q_PROPERTY(int galleryGap READ galleryGap CONSTANT)
    Q_PROPERTY(int deleteIconSize READ deleteIconSize CONSTANT)
    Q_PROPERTY(QColor tileFill READ tileFill CONSTANT)
    Q_PROPERTY(int linkSize READ linkSize CONSTANT)
    Q_PROPERTY(int doneSize READ doneSize CONSTANT)
    Q_PROPERTY(int donePadding READ donePadding CONSTANT)
    Q_PROPERTY(QColor doneIdle READ doneIdle CONSTANT)
    Q_PROPERTY(int commentLines READ commentLines CONSTANT)
    Q_PROPERTY(int bottomGap READ bottomGap CONSTANT)

public:
    using QObject::QObject;

    static int avatarSize() { return 150; }
    static int editBadgeSize() { return 36; }
    static int sectionGap() { return 28; }
    static int titleGap() { return 10; }
    static int titleSize() { return 14; }
    static int counterSize() { return 12; }
    // Equal red, green and blue parts make a grey; with alpha left out, QColor takes 255, fully
    // opaque.
    static QColor counterText() { return QColor(0x99, 0x99, 0x99); }
    static int galleryHeight() { return 70; }
    static int galleryGap() { return 8; }
    static int deleteIconSize() { return 22; }
    static QColor tileFill() { return QColor(0x22, 0x22, 0x22); }
    static int linkSize() { return 14; }
    static int doneSize() { return 16; }
    static int donePadding() { return 16; }
    static QColor doneIdle() { return QColor(0x66, 0x66, 0x66); }
    // The same number as EditProfileScreen::CommentLines, but not derived from it: a change to the
    // line limit has to be made in both places.
    static int commentLines() { return 3; }
    static int bottomGap() { return 40; }
};

} // namespace orvia
