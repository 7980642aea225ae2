/*
 * Hands fixed sizes and colours to QML through static getters. The properties are CONSTANT and
 * have no change signal, so bindings do not follow a value that varies while the app runs. Nothing
 * is stored, and a design change is an edit of the getter's number alone.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the store pane and its dialogs, as the QML singleton DudovOradeStyle.
class DudovOradeStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(int actionIconSize READ actionIconSize CONSTANT)
    Q_PROPERTY(int actionWidth READ actionWidth CONSTANT)
    Q_PROPERTY(int gap READ gap CONSTANT)
    Q_PROPERTY(int nameSize READ nameSize CONSTANT)
    Q_PROPERTY(int versionSize READ versionSize CONSTANT)
    Q_PROPERTY(int actionLabelSize READ actionLabelSize CONSTANT)
    Q_PROPERTY(int chipHeight READ chipHeight CONSTANT)
    Q_PROPERTY(int chipPadding READ chipPadding CONSTANT)
    Q_PROPERTY(int loadingSize READ loadingSize CONSTANT)
    Q_PROPERTY(int allUpdateHeight READ allUpdateHeight CONSTANT)
    Q_PROPERTY(int allUpdatePadding READ allUpdatePadding CONSTANT)
    Q_PROPERTY(int detailPadding READ detailPadding CONSTANT)
    Q_PROPERTY(QColor chipBorder READ chipBorder CONSTANT)
    Q_PROPERTY(QColor versionGrey READ versionGrey CONSTANT)
    Q_PROPERTY(QColor detailFrame READ detailFrame CONSTANT)

public:
    using QObject::QObject;

    // A row of 90 leaves 10 beyond the icon's 80, which is 5 above and 5 below when the icon is
    // centred; a larger iconSize needs a larger row.
    [[nodiscard]] static int rowHeight() { return 90; }
    [[nodiscard]] static int iconSize() { return 80; }
    [[nodiscard]] static int actionIconSize() { return 32; }
    [[nodiscard]] static int actionWidth() { return 72; }
    [[nodiscard]] static int gap() { return 12; }
    [[nodiscard]] static int nameSize() { return 16; }
    [[nodiscard]] static int versionSize() { return 13; }
    [[nodiscard]] static int actionLabelSize() { return 11; }
    [[nodiscard]] static int chipHeight() { return 20; }
    [[nodiscard]] static int chipPadding() { return 8; }
    [[nodiscard]] static int loadingSize() { return 50; }
    [[nodiscard]] static int allUpdateHeight() { return 30; }
    [[nodiscard]] static int allUpdatePadding() { return 14; }
    [[nodiscard]] static int detailPadding() { return 12; }
    // The QRgb constructor of QColor ignores the leading alpha byte and makes an opaque colour,
    // here red 142, green 142 and blue 147. A translucent value would need QColor::fromRgba.
    [[nodiscard]] static QColor chipBorder() { return QColor(0xFF8E8E93); }
    // Equal to chipBorder today but separate, so either can change alone.
    [[nodiscard]] static QColor versionGrey() { return QColor(0xFF8E8E93); }
    [[nodiscard]] static QColor detailFrame() { return QColor(0xFF3A3A3C); }
};

} // namespace orvia
