/*
 * Gives QML the measurements of the FM screen as read-only properties, apart from the window size,
 * which is written from outside. The phone and desktop values are constants. The tablet values
 * either are constants too or follow the window size: setWindowSize stores it and emits one
 * signal, on which QML reads the dependent properties again. Nothing derived is cached, so no
 * value can lag behind the window.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>

namespace orvia {

// The sizes of the FM screen's two layouts. The phone and desktop layout has fixed sizes; the
// tablet layout's come from the window's logical size: compact below a height of 700,
// portrait when narrower than high.
class OrviaFmLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the FM screen")

    // Phone and desktop.
    Q_PROPERTY(int appBarHeight READ appBarHeight CONSTANT)
    Q_PROPERTY(int refreshIconSize READ refreshIconSize CONSTANT)
    Q_PROPERTY(int topPanelHeight READ topPanelHeight CONSTANT)
    Q_PROPERTY(int dialWeight READ dialWeight CONSTANT)
    Q_PROPERTY(int wheelWeight READ wheelWeight CONSTANT)
    Q_PROPERTY(int presetWeight READ presetWeight CONSTANT)
    Q_PROPERTY(int tuneBarHeight READ tuneBarHeight CONSTANT)
    Q_PROPERTY(int arrowHeight READ arrowHeight CONSTANT)
    Q_PROPERTY(int presetColumnGap READ presetColumnGap CONSTANT)
    Q_PROPERTY(int presetRowGap READ presetRowGap CONSTANT)
    Q_PROPERTY(int panelPadding READ panelPadding CONSTANT)
    Q_PROPERTY(int textSize READ textSize CONSTANT)
    Q_PROPERTY(int frequencySize READ frequencySize CONSTANT)
    Q_PROPERTY(int phoneLampSize READ phoneLampSize CONSTANT)
    Q_PROPERTY(int phoneFavouriteSize READ phoneFavouriteSize CONSTANT)
    Q_PROPERTY(int stripTopInset READ stripTopInset CONSTANT)
    Q_PROPERTY(int borderWidth READ borderWidth CONSTANT)
    Q_PROPERTY(int borderRadius READ borderRadius CONSTANT)

    // Tablet, from the window.
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(bool compact READ isCompact NOTIFY windowSizeChanged)
    Q_PROPERTY(bool portrait READ isPortrait NOTIFY windowSizeChanged)
    Q_PROPERTY(double sideMargin READ sideMargin NOTIFY windowSizeChanged)
    Q_PROPERTY(double topMargin READ topMargin NOTIFY windowSizeChanged)
    Q_PROPERTY(double bottomMargin READ bottomMargin NOTIFY windowSizeChanged)
    Q_PROPERTY(int sectionGap READ sectionGap CONSTANT)
    Q_PROPERTY(int headerWeight READ headerWeight CONSTANT)
    Q_PROPERTY(int tabletDialWeight READ tabletDialWeight CONSTANT)
    Q_PROPERTY(int bottomRowWeight READ bottomRowWeight CONSTANT)
    Q_PROPERTY(double wheelColumnWidth READ wheelColumnWidth NOTIFY windowSizeChanged)
    Q_PROPERTY(int headerTextSize READ headerTextSize NOTIFY windowSizeChanged)
    Q_PROPERTY(int lampSize READ lampSize NOTIFY windowSizeChanged)
    Q_PROPERTY(int captionSize READ captionSize CONSTANT)
    Q_PROPERTY(int countryTextSize READ countryTextSize CONSTANT)
    Q_PROPERTY(double favouriteImageSize READ favouriteImageSize NOTIFY windowSizeChanged)
    Q_PROPERTY(int favouriteLabelSize READ favouriteLabelSize NOTIFY windowSizeChanged)
    Q_PROPERTY(int presetRowSpacing READ presetRowSpacing CONSTANT)
    Q_PROPERTY(int presetInnerMargin READ presetInnerMargin CONSTANT)
    Q_PROPERTY(int helpIconSize READ helpIconSize CONSTANT)

public:
    explicit OrviaFmLayout(QObject *parent = nullptr);

    // The getters from here to the window size ignore the window. Their properties are CONSTANT,
    // so QML bindings do not watch them: a value that starts to vary needs a notify signal as
    // well.
    [[nodiscard]] static int appBarHeight() { return 48; }
    [[nodiscard]] static int refreshIconSize() { return 24; }
    [[nodiscard]] static int topPanelHeight() { return 95; }
    [[nodiscard]] static int dialWeight() { return 22; }
    [[nodiscard]] static int wheelWeight() { return 16; }
    [[nodiscard]] static int presetWeight() { return 24; }
    [[nodiscard]] static int tuneBarHeight() { return 28; }
    [[nodiscard]] static int arrowHeight() { return 20; }
    [[nodiscard]] static int presetColumnGap() { return 8; }
    [[nodiscard]] static int presetRowGap() { return 6; }
    [[nodiscard]] static int panelPadding() { return 16; }
    [[nodiscard]] static int textSize() { return 14; }
    [[nodiscard]] static int frequencySize() { return 22; }
    [[nodiscard]] static int phoneLampSize() { return 16; }
    [[nodiscard]] static int phoneFavouriteSize() { return 28; }
    [[nodiscard]] static int stripTopInset() { return 5; }
    [[nodiscard]] static int borderWidth() { return 1; }
    [[nodiscard]] static int borderRadius() { return 8; }

    // Until the first setWindowSize this is a default QSizeF, whose width and height are -1:
    // compact then reads true, portrait false, and the side and bottom margins are slightly
    // negative.
    [[nodiscard]] QSizeF windowSize() const { return m_window; }
    // Stores first and emits afterwards, so a handler that reads back sees the new sizes. An equal
    // size emits nothing; QSizeF compares approximately, so a mere rounding difference counts as
    // equal.
    void setWindowSize(QSizeF size);
    // The bound is strict: 699 is compact, 700 is not. Width plays no part, so a compact window
    // can be portrait as well, as 600 by 650 is.
    [[nodiscard]] bool isCompact() const { return m_window.height() < 700; }
    // A square window counts as landscape.
    [[nodiscard]] bool isPortrait() const { return m_window.width() < m_window.height(); }
    // 3 % of the width in portrait, else 10 %: 24 for 800 by 1200, 120 for 1200 by 800.
    [[nodiscard]] double sideMargin() const;
    [[nodiscard]] static double topMargin() { return 12; }
    // 20 % of the height when compact; otherwise 30 % of the height in portrait and 10 % of the
    // width in landscape, so 800 by 1200 gives 360 and 1200 by 800 gives 120.
    [[nodiscard]] double bottomMargin() const;
    [[nodiscard]] static int sectionGap() { return 15; }
    [[nodiscard]] static int headerWeight() { return 10; }
    [[nodiscard]] static int tabletDialWeight() { return 10; }
    [[nodiscard]] static int bottomRowWeight() { return 13; }
    // 47 % of the width up to a ceiling of 300, which is reached at a width of about 638; at 600
    // it is 282.
    [[nodiscard]] double wheelColumnWidth() const;
    [[nodiscard]] int headerTextSize() const { return isCompact() ? 16 : 18; }
    [[nodiscard]] int lampSize() const { return isCompact() ? 14 : 20; }
    [[nodiscard]] static int captionSize() { return 12; }
    [[nodiscard]] static int countryTextSize() { return 16; }
    // Fixed at 37 when compact, else 3.5 % of the width: 42 at 1200, and under 37 once the width
    // is below about 1057.
    [[nodiscard]] double favouriteImageSize() const;
    [[nodiscard]] int favouriteLabelSize() const { return isCompact() ? 12 : 16; }
    [[nodiscard]] static int presetRowSpacing() { return 10; }
    [[nodiscard]] static int presetInnerMargin() { return 41; }
    [[nodiscard]] static int helpIconSize() { return 37; }
    // The tablet's arrow bar: 22 % of the wheel's height, within 16 to 24.
    Q_INVOKABLE [[nodiscard]] static double tabletTuneBarHeight(double wheelHeight);

Q_SIGNALS:
    // Shared by the properties that follow the window; a new one that depends on it has to name
    // this signal too, or QML keeps its old value.
    void windowSizeChanged();

private:
    Q_DISABLE_COPY_MOVE(OrviaFmLayout)

    QSizeF m_window;
};

} // namespace orvia
