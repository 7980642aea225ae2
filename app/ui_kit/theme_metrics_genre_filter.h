#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the genre filter's chip bar and popover, as Theme.genreFilter (the QML value
// type genreFilterMetrics).
struct GenreFilterMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(genreFilterMetrics)

    Q_PROPERTY(int barHeight MEMBER barHeight CONSTANT)
    Q_PROPERTY(int popoverWidth MEMBER popoverWidth CONSTANT)
    Q_PROPERTY(int popoverRadius MEMBER popoverRadius CONSTANT)
    Q_PROPERTY(int popoverPaddingSide MEMBER popoverPaddingSide CONSTANT)
    Q_PROPERTY(int popoverPaddingTop MEMBER popoverPaddingTop CONSTANT)
    Q_PROPERTY(int popoverPaddingBottom MEMBER popoverPaddingBottom CONSTANT)
    Q_PROPERTY(int titleRowHeight MEMBER titleRowHeight CONSTANT)
    Q_PROPERTY(int dividerGapAbove MEMBER dividerGapAbove CONSTANT)
    Q_PROPERTY(int dividerGapBelow MEMBER dividerGapBelow CONSTANT)
    Q_PROPERTY(int scrollMaxHeight MEMBER scrollMaxHeight CONSTANT)
    Q_PROPERTY(int sectionTitleGap MEMBER sectionTitleGap CONSTANT)
    Q_PROPERTY(int sortSectionGap MEMBER sortSectionGap CONSTANT)
    Q_PROPERTY(int buttonsGap MEMBER buttonsGap CONSTANT)
    Q_PROPERTY(int buttonSpacing MEMBER buttonSpacing CONSTANT)
    Q_PROPERTY(int buttonWidth MEMBER buttonWidth CONSTANT)
    Q_PROPERTY(int buttonHeight MEMBER buttonHeight CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int rowGap MEMBER rowGap CONSTANT)
    Q_PROPERTY(int columnGap MEMBER columnGap CONSTANT)
    Q_PROPERTY(int checkboxSize MEMBER checkboxSize CONSTANT)
    Q_PROPERTY(int cellTextGap MEMBER cellTextGap CONSTANT)

public:
    // The chip bar's height while the filter has choices.
    int barHeight = 37;

    // The popover card: its width and corner, its padding at the sides, top and bottom, the
    // title row, the room above and below the divider under it, the tallest the grids grow
    // before they scroll, the gap under a section title, the room before the sort section and
    // before the buttons; the buttons (the gap between them, their size and corner).
    int popoverWidth = 540;
    int popoverRadius = 8;
    int popoverPaddingSide = 24;
    int popoverPaddingTop = 20;
    int popoverPaddingBottom = 20;
    int titleRowHeight = 24;
    int dividerGapAbove = 15;
    int dividerGapBelow = 16;
    int scrollMaxHeight = 420;
    int sectionTitleGap = 12;
    int sortSectionGap = 20;
    int buttonsGap = 20;
    int buttonSpacing = 16;
    int buttonWidth = 140;
    int buttonHeight = 40;
    int buttonRadius = 5;

    // The tick grid: the gaps between its rows and columns, a cell's tick box and the gap
    // between the box and the label.
    int rowGap = 14;
    int columnGap = 12;
    int checkboxSize = 19;
    int cellTextGap = 8;
};

} // namespace orvia
