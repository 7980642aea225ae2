/*
 * Holds fixed lengths, text sizes, colours and one duration as literals and hands them to QML as
 * read-only properties. The properties are CONSTANT, so bindings read them without watching for
 * changes, and a getter must return the same value for as long as the singleton lives. A new value
 * needs two entries, a Q_PROPERTY line and a getter: QML cannot see a getter without its property,
 * and the code moc generates does not compile without the getter.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the media-library page, as the QML singleton MediaLibraryStyle.
class MediaLibraryStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int sideInset READ sideInset CONSTANT)
    Q_PROPERTY(int headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(int titleSize READ titleSize CONSTANT)
    Q_PROPERTY(int buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(int buttonPadding READ buttonPadding CONSTANT)
    Q_PROPERTY(int buttonGap READ buttonGap CONSTANT)
    Q_PROPERTY(int buttonTextSize READ buttonTextSize CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(int rowPadding READ rowPadding CONSTANT)
    Q_PROPERTY(int spinnerSize READ spinnerSize CONSTANT)
    Q_PROPERTY(int spinnerGap READ spinnerGap CONSTANT)
    Q_PROPERTY(int spinMs READ spinMs CONSTANT)
    Q_PROPERTY(int pathSize READ pathSize CONSTANT)
    Q_PROPERTY(int statusSize READ statusSize CONSTANT)
    Q_PROPERTY(int lineGap READ lineGap CONSTANT)
    Q_PROPERTY(int optionSize READ optionSize CONSTANT)
    Q_PROPERTY(int optionIconSize READ optionIconSize CONSTANT)
    Q_PROPERTY(int intervalGap READ intervalGap CONSTANT)
    Q_PROPERTY(int tipIconSize READ tipIconSize CONSTANT)
    Q_PROPERTY(int selectorWidth READ selectorWidth CONSTANT)
    Q_PROPERTY(int selectorHeight READ selectorHeight CONSTANT)
    Q_PROPERTY(int selectorRadius READ selectorRadius CONSTANT)
    Q_PROPERTY(QColor selectorFill READ selectorFill CONSTANT)
    Q_PROPERTY(QColor selectorBorder READ selectorBorder CONSTANT)
    Q_PROPERTY(int arrowSize READ arrowSize CONSTANT)
    Q_PROPERTY(int skeletonRows READ skeletonRows CONSTANT)
    Q_PROPERTY(int skeletonRowHeight READ skeletonRowHeight CONSTANT)
    // The tag editor.
    Q_PROPERTY(int artworkSize READ artworkSize CONSTANT)
    Q_PROPERTY(int artworkRadius READ artworkRadius CONSTANT)
    Q_PROPERTY(int editBadgeSize READ editBadgeSize CONSTANT)
    Q_PROPERTY(int fieldTop READ fieldTop CONSTANT)
    Q_PROPERTY(int fieldGap READ fieldGap CONSTANT)
    Q_PROPERTY(int labelSize READ labelSize CONSTANT)
    Q_PROPERTY(int valueSize READ valueSize CONSTANT)
    Q_PROPERTY(int fieldHeight READ fieldHeight CONSTANT)
    Q_PROPERTY(int editorWidth READ editorWidth CONSTANT)
    Q_PROPERTY(int listGap READ listGap CONSTANT)
    Q_PROPERTY(int bottomInset READ bottomInset CONSTANT)

public:
    using QObject::QObject;

    // The getters are static, so C++ code can read a value without the singleton instance, while
    // the properties call the same functions.
    [[nodiscard]] static int sideInset() { return 24; }
    [[nodiscard]] static int headerHeight() { return 64; }
    [[nodiscard]] static int titleSize() { return 22; }
    [[nodiscard]] static int buttonHeight() { return 32; }
    [[nodiscard]] static int buttonPadding() { return 14; }
    [[nodiscard]] static int buttonGap() { return 8; }
    [[nodiscard]] static int buttonTextSize() { return 13; }
    // This QColor constructor takes the colour as 0xAARRGGBB but ignores the alpha byte, so the
    // result is opaque: red 142, green 142, blue 147. A translucent colour would need
    // QColor::fromRgba.
    [[nodiscard]] static QColor outline() { return QColor(0xFF8E8E93); }
    [[nodiscard]] static int rowPadding() { return 14; }
    [[nodiscard]] static int spinnerSize() { return 22; }
    [[nodiscard]] static int spinnerGap() { return 10; }
    // A duration in milliseconds among lengths: 1000 is one second.
    [[nodiscard]] static int spinMs() { return 1000; }
    [[nodiscard]] static int pathSize() { return 15; }
    [[nodiscard]] static int statusSize() { return 12; }
    [[nodiscard]] static int lineGap() { return 4; }
    [[nodiscard]] static int optionSize() { return 40; }
    // Smaller than optionSize: centred in it, the icon leaves (40 - 24) / 2 = 8 on each side.
    [[nodiscard]] static int optionIconSize() { return 24; }
    [[nodiscard]] static int intervalGap() { return 8; }
    [[nodiscard]] static int tipIconSize() { return 16; }
    [[nodiscard]] static int selectorWidth() { return 220; }
    [[nodiscard]] static int selectorHeight() { return 36; }
    // Less than half of the selector's height (18), so the corners stay corners and do not grow
    // into half circles.
    [[nodiscard]] static int selectorRadius() { return 6; }
    [[nodiscard]] static QColor selectorFill() { return QColor(0xFF1C1C1E); }
    [[nodiscard]] static QColor selectorBorder() { return QColor(0xFF3A3A3C); }
    [[nodiscard]] static int arrowSize() { return 10; }
    // A count, not a length. With the row height below, the rows take 8 * 40 = 320 in height
    // before any spacing between them.
    [[nodiscard]] static int skeletonRows() { return 8; }
    [[nodiscard]] static int skeletonRowHeight() { return 40; }
    // The getters from here on serve the tag editor, in the order of its properties above.
    [[nodiscard]] static int artworkSize() { return 220; }
    [[nodiscard]] static int artworkRadius() { return 8; }
    [[nodiscard]] static int editBadgeSize() { return 32; }
    [[nodiscard]] static int fieldTop() { return 24; }
    [[nodiscard]] static int fieldGap() { return 18; }
    [[nodiscard]] static int labelSize() { return 12; }
    [[nodiscard]] static int valueSize() { return 15; }
    [[nodiscard]] static int fieldHeight() { return 40; }
    [[nodiscard]] static int editorWidth() { return 560; }
    // Between the genre row and its list.
    [[nodiscard]] static int listGap() { return 6; }
    [[nodiscard]] static int bottomInset() { return 32; }

private:
    Q_DISABLE_COPY_MOVE(MediaLibraryStyle)
};

} // namespace orvia
