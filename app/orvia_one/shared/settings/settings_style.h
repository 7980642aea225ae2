/*
 * Gives QML one shared set of colours, sizes and timings for the settings screens. Each property
 * is CONSTANT and reads a static getter that returns a literal, so bindings never get a change
 * signal and a value must not be made to vary at run time. C++ code can call the getters without
 * an instance. A new value needs both a getter and its Q_PROPERTY line, or QML cannot see it.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the settings tab and of its panes' rows, as the QML singleton
// SettingsStyle.
class SettingsStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor sidebarBackground READ sidebarBackground CONSTANT)
    Q_PROPERTY(QColor groupBackground READ groupBackground CONSTANT)
    Q_PROPERTY(QColor rowBackground READ rowBackground CONSTANT)
    Q_PROPERTY(QColor rowBorder READ rowBorder CONSTANT)
    Q_PROPERTY(QColor valueGrey READ valueGrey CONSTANT)
    Q_PROPERTY(QColor selectedEntry READ selectedEntry CONSTANT)
    Q_PROPERTY(QColor checkMark READ checkMark CONSTANT)
    Q_PROPERTY(QColor subtitle READ subtitle CONSTANT)
    Q_PROPERTY(int sidebarWidth READ sidebarWidth CONSTANT)
    Q_PROPERTY(int sidebarTop READ sidebarTop CONSTANT)
    Q_PROPERTY(int sidebarBottom READ sidebarBottom CONSTANT)
    Q_PROPERTY(int sidebarGap READ sidebarGap CONSTANT)
    Q_PROPERTY(int entryHeight READ entryHeight CONSTANT)
    Q_PROPERTY(int entryInset READ entryInset CONSTANT)
    Q_PROPERTY(int entryTextSize READ entryTextSize CONSTANT)
    Q_PROPERTY(int entryColourMs READ entryColourMs CONSTANT)
    Q_PROPERTY(int panelMargin READ panelMargin CONSTANT)
    Q_PROPERTY(int titlePadding READ titlePadding CONSTANT)
    Q_PROPERTY(int titleSize READ titleSize CONSTANT)
    Q_PROPERTY(int groupPaddingHorizontal READ groupPaddingHorizontal CONSTANT)
    Q_PROPERTY(int groupPaddingVertical READ groupPaddingVertical CONSTANT)
    Q_PROPERTY(int rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(int rowPaddingHorizontal READ rowPaddingHorizontal CONSTANT)
    Q_PROPERTY(int rowPaddingVertical READ rowPaddingVertical CONSTANT)
    Q_PROPERTY(int rowIconSize READ rowIconSize CONSTANT)
    Q_PROPERTY(int rowGap READ rowGap CONSTANT)
    Q_PROPERTY(int rowTitleSize READ rowTitleSize CONSTANT)
    Q_PROPERTY(int rowValueSize READ rowValueSize CONSTANT)
    Q_PROPERTY(int tipSize READ tipSize CONSTANT)
    Q_PROPERTY(int tipPadding READ tipPadding CONSTANT)
    Q_PROPERTY(int arrowSize READ arrowSize CONSTANT)
    Q_PROPERTY(int toggleWidth READ toggleWidth CONSTANT)
    Q_PROPERTY(int toggleHeight READ toggleHeight CONSTANT)
    Q_PROPERTY(int listBottomPadding READ listBottomPadding CONSTANT)
    Q_PROPERTY(int headingSize READ headingSize CONSTANT)
    Q_PROPERTY(int headingSide READ headingSide CONSTANT)
    Q_PROPERTY(int headingTop READ headingTop CONSTANT)
    Q_PROPERTY(int headingBottom READ headingBottom CONSTANT)
    Q_PROPERTY(int captionSize READ captionSize CONSTANT)
    Q_PROPERTY(int stepperCountSize READ stepperCountSize CONSTANT)
    Q_PROPERTY(int stepperCountWidth READ stepperCountWidth CONSTANT)
    Q_PROPERTY(int stepperButtonSize READ stepperButtonSize CONSTANT)
    Q_PROPERTY(qreal disabledOpacity READ disabledOpacity CONSTANT)
    Q_PROPERTY(int buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(int buttonSide READ buttonSide CONSTANT)
    Q_PROPERTY(int buttonTop READ buttonTop CONSTANT)
    Q_PROPERTY(int buttonBottom READ buttonBottom CONSTANT)
    Q_PROPERTY(int buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(int buttonTextSize READ buttonTextSize CONSTANT)
    Q_PROPERTY(int checkSize READ checkSize CONSTANT)
    Q_PROPERTY(int fileRowHeight READ fileRowHeight CONSTANT)
    Q_PROPERTY(int subtitleSize READ subtitleSize CONSTANT)
    Q_PROPERTY(int deleteIconSize READ deleteIconSize CONSTANT)
    Q_PROPERTY(int emptyTextSize READ emptyTextSize CONSTANT)
    Q_PROPERTY(int licenceNameSize READ licenceNameSize CONSTANT)
    Q_PROPERTY(int licenceTextSize READ licenceTextSize CONSTANT)
    Q_PROPERTY(int licenceGap READ licenceGap CONSTANT)
    Q_PROPERTY(int dialogContentWidth READ dialogContentWidth CONSTANT)
    Q_PROPERTY(int passwordFieldHeight READ passwordFieldHeight CONSTANT)

public:
    using QObject::QObject;

    // QColor built from a 32-bit number ignores the top byte and is opaque, so writing 0x80000000
    // here would still give solid black. A translucent colour needs QColor::fromRgba().
    [[nodiscard]] static QColor pageBackground() { return QColor(0xFF000000); }
    [[nodiscard]] static QColor sidebarBackground() { return QColor(0xFF1C1C1E); }
    [[nodiscard]] static QColor groupBackground() { return QColor(0xFF121212); }
    // Equal to groupBackground(), so a row on a group stands out by rowBorder() and not by its
    // fill. Changing only one of the two makes the fills differ.
    [[nodiscard]] static QColor rowBackground() { return QColor(0xFF121212); }
    [[nodiscard]] static QColor rowBorder() { return QColor(0xFF2C2C2E); }
    [[nodiscard]] static QColor valueGrey() { return QColor(0xFF8E8E93); }
    [[nodiscard]] static QColor selectedEntry() { return QColor(0xFFB18658); }
    [[nodiscard]] static QColor checkMark() { return QColor(0xFFFFFFFF); }
    // The same grey as valueGrey() but a separate value: a change to one does not reach the other.
    [[nodiscard]] static QColor subtitle() { return QColor(0xFF8E8E93); }
    [[nodiscard]] static int sidebarWidth() { return 240; }
    [[nodiscard]] static int sidebarTop() { return 32; }
    [[nodiscard]] static int sidebarBottom() { return 24; }
    [[nodiscard]] static int sidebarGap() { return 12; }
    // The fourteen sections of pcSettingsSections() at 45 each come to 630, and sidebarTop() and
    // sidebarBottom() add 56, before any gap. A taller entry therefore lengthens the column
    // fourteen times over.
    [[nodiscard]] static int entryHeight() { return 45; }
    [[nodiscard]] static int entryInset() { return 16; }
    [[nodiscard]] static int entryTextSize() { return 16; }
    // In milliseconds, the unit of QML animation durations: 200 is a fifth of a second.
    [[nodiscard]] static int entryColourMs() { return 200; }
    [[nodiscard]] static int panelMargin() { return 32; }
    [[nodiscard]] static int titlePadding() { return 16; }
    [[nodiscard]] static int titleSize() { return 20; }
    [[nodiscard]] static int groupPaddingHorizontal() { return 18; }
    // Twice the horizontal padding, so the two cannot be swapped or merged into one value.
    [[nodiscard]] static int groupPaddingVertical() { return 36; }
    // With rowPaddingVertical() of 16 above and below, 48 is left for the content, which holds the
    // 24 of an arrow or toggle and the 32 of a stepper button. A padding of 30 would leave 20, too
    // little for any of them.
    [[nodiscard]] static int rowHeight() { return 80; }
    [[nodiscard]] static int rowPaddingHorizontal() { return 24; }
    [[nodiscard]] static int rowPaddingVertical() { return 16; }
    [[nodiscard]] static int rowIconSize() { return 22; }
    // Padding of 24, an icon of 22 and this gap add up to 60, the start of a title that follows an
    // icon. Changing any of the three shifts such titles.
    [[nodiscard]] static int rowGap() { return 14; }
    [[nodiscard]] static int rowTitleSize() { return 16; }
    [[nodiscard]] static int rowValueSize() { return 14; }
    [[nodiscard]] static int tipSize() { return 20; }
    // Counted on both sides, it brings a tip of 20 to 28.
    [[nodiscard]] static int tipPadding() { return 4; }
    [[nodiscard]] static int arrowSize() { return 24; }
    [[nodiscard]] static int toggleWidth() { return 52; }
    [[nodiscard]] static int toggleHeight() { return 24; }
    [[nodiscard]] static int listBottomPadding() { return 24; }
    [[nodiscard]] static int headingSize() { return 16; }
    [[nodiscard]] static int headingSide() { return 20; }
    // Much larger than headingBottom(), which sets a heading closer to the rows it introduces than
    // to those before it.
    [[nodiscard]] static int headingTop() { return 28; }
    [[nodiscard]] static int headingBottom() { return 8; }
    [[nodiscard]] static int captionSize() { return 12; }
    [[nodiscard]] static int stepperCountSize() { return 18; }
    // A width of its own, so the count need not resize and push a button when it goes from 9 to
    // 10. With two buttons of 32 the stepper takes 104, before any gap.
    [[nodiscard]] static int stepperCountWidth() { return 40; }
    [[nodiscard]] static int stepperButtonSize() { return 32; }
    // The one fractional value, hence qreal: an int property would cut it to 0. QML multiplies an
    // item's opacity with its parent's, so dimming both a row and a control inside it leaves about
    // 0.12.
    [[nodiscard]] static qreal disabledOpacity() { return 0.35; }
    [[nodiscard]] static int buttonHeight() { return 48; }
    [[nodiscard]] static int buttonSide() { return 16; }
    [[nodiscard]] static int buttonTop() { return 8; }
    // With buttonTop() of 8 and the height of 48, a button takes up 96 of a pane's height.
    [[nodiscard]] static int buttonBottom() { return 40; }
    // Rounds only the corners; a fully round end would need half of buttonHeight(), 24.
    [[nodiscard]] static int buttonRadius() { return 8; }
    [[nodiscard]] static int buttonTextSize() { return 16; }
    [[nodiscard]] static int checkSize() { return 22; }
    // Lower by 16 than rowHeight(), so code that works out positions from row heights must use the
    // value of its own kind of row.
    [[nodiscard]] static int fileRowHeight() { return 64; }
    [[nodiscard]] static int subtitleSize() { return 13; }
    [[nodiscard]] static int deleteIconSize() { return 24; }
    [[nodiscard]] static int emptyTextSize() { return 15; }
    [[nodiscard]] static int licenceNameSize() { return 18; }
    [[nodiscard]] static int licenceTextSize() { return 12; }
    // Equal to licenceTextSize() by value only; enlarging the text does not widen the gap.
    [[nodiscard]] static int licenceGap() { return 12; }
    [[nodiscard]] static int dialogContentWidth() { return 320; }
    // Set apart from buttonHeight(), which is 4 more, so a field and a button side by side do not
    // line up by themselves.
    [[nodiscard]] static int passwordFieldHeight() { return 44; }
};

} // namespace orvia
