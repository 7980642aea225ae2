#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the kit's text and search fields and of the desktop text menus, as the
// QML singleton FieldStyle.
class FieldStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor fill READ fill CONSTANT)
    Q_PROPERTY(QColor boxedFill READ boxedFill CONSTANT)
    Q_PROPERTY(QColor boxedBorder READ boxedBorder CONSTANT)
    Q_PROPERTY(QColor hint READ hint CONSTANT)
    Q_PROPERTY(QColor boxedHint READ boxedHint CONSTANT)
    Q_PROPERTY(QColor counter READ counter CONSTANT)
    // The kit's small icons are drawn white; these fade them to the greys of the fields.
    Q_PROPERTY(qreal searchIconOpacity READ searchIconOpacity CONSTANT)
    Q_PROPERTY(qreal hintIconOpacity READ hintIconOpacity CONSTANT)
    Q_PROPERTY(qreal boxedHintIconOpacity READ boxedHintIconOpacity CONSTANT)
    Q_PROPERTY(QColor menuSurface READ menuSurface CONSTANT)
    Q_PROPERTY(QColor menuHover READ menuHover CONSTANT)
    Q_PROPERTY(QString passwordCharacter READ passwordCharacter CONSTANT)
    Q_PROPERTY(int radius READ radius CONSTANT)
    Q_PROPERTY(int boxedRadius READ boxedRadius CONSTANT)
    Q_PROPERTY(int searchRadius READ searchRadius CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QColor fill() { return QColor(0xFF1C1C1E); }
    [[nodiscard]] static QColor boxedFill() { return QColor(0xFF212121); }
    [[nodiscard]] static QColor boxedBorder() { return QColor(0xFF333333); }
    [[nodiscard]] static QColor hint() { return QColor(0xFFB3B3B3); }
    [[nodiscard]] static QColor boxedHint() { return QColor(0xFF999999); }
    [[nodiscard]] static QColor counter() { return QColor(0xFFBBBBBB); }
    [[nodiscard]] static qreal searchIconOpacity() { return 0xBB / 255.0; }
    [[nodiscard]] static qreal hintIconOpacity() { return 0xB3 / 255.0; }
    [[nodiscard]] static qreal boxedHintIconOpacity() { return 0x99 / 255.0; }
    [[nodiscard]] static QColor menuSurface() { return QColor(0xFF2C2C2E); }
    [[nodiscard]] static QColor menuHover() { return QColor(0xFF3A3A3C); }
    [[nodiscard]] static QString passwordCharacter() { return QStringLiteral("\u2022"); }
    [[nodiscard]] static int radius() { return 8; }
    [[nodiscard]] static int boxedRadius() { return 10; }
    [[nodiscard]] static int searchRadius() { return 25; }
};

} // namespace orvia
