#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the playlist edit screen and the add-to-playlist picker, as Theme.playlistEdit
// (the QML value type playlistEditMetrics).
struct PlaylistEditMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(playlistEditMetrics)

    Q_PROPERTY(int sideInset MEMBER sideInset CONSTANT)
    Q_PROPERTY(int sectionGap MEMBER sectionGap CONSTANT)
    Q_PROPERTY(int labelGap MEMBER labelGap CONSTANT)
    Q_PROPERTY(int labelTextSize MEMBER labelTextSize CONSTANT)
    Q_PROPERTY(int noticeTextSize MEMBER noticeTextSize CONSTANT)
    Q_PROPERTY(int introHeight MEMBER introHeight CONSTANT)
    Q_PROPERTY(int introLines MEMBER introLines CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)
    Q_PROPERTY(int chipRadius MEMBER chipRadius CONSTANT)
    Q_PROPERTY(int chipPaddingH MEMBER chipPaddingH CONSTANT)
    Q_PROPERTY(int chipPaddingV MEMBER chipPaddingV CONSTANT)
    Q_PROPERTY(int chipTextSize MEMBER chipTextSize CONSTANT)
    Q_PROPERTY(int radioSize MEMBER radioSize CONSTANT)
    Q_PROPERTY(int radioGap MEMBER radioGap CONSTANT)
    Q_PROPERTY(int optionGap MEMBER optionGap CONSTANT)
    Q_PROPERTY(int optionTextSize MEMBER optionTextSize CONSTANT)
    Q_PROPERTY(int feedCheckboxSize MEMBER feedCheckboxSize CONSTANT)
    Q_PROPERTY(qreal disabledOpacity MEMBER disabledOpacity CONSTANT)
    Q_PROPERTY(int tracksHeaderHeight MEMBER tracksHeaderHeight CONSTANT)
    Q_PROPERTY(int tracksTextSize MEMBER tracksTextSize CONSTANT)
    Q_PROPERTY(int selectAllHeight MEMBER selectAllHeight CONSTANT)
    Q_PROPERTY(int rowCheckboxSize MEMBER rowCheckboxSize CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int loadingAreaHeight MEMBER loadingAreaHeight CONSTANT)
    Q_PROPERTY(int handleSize MEMBER handleSize CONSTANT)
    Q_PROPERTY(int deleteBarHeight MEMBER deleteBarHeight CONSTANT)
    Q_PROPERTY(int deleteBarTextSize MEMBER deleteBarTextSize CONSTANT)
    Q_PROPERTY(int doneTextSize MEMBER doneTextSize CONSTANT)
    Q_PROPERTY(int donePadding MEMBER donePadding CONSTANT)
    Q_PROPERTY(int bottomSpace MEMBER bottomSpace CONSTANT)
    Q_PROPERTY(int searchTop MEMBER searchTop CONSTANT)
    Q_PROPERTY(int searchWidth MEMBER searchWidth CONSTANT)
    Q_PROPERTY(int gridTop MEMBER gridTop CONSTANT)
    Q_PROPERTY(int createTileRadius MEMBER createTileRadius CONSTANT)
    Q_PROPERTY(int createPlusSize MEMBER createPlusSize CONSTANT)
    Q_PROPERTY(int createTitleGap MEMBER createTitleGap CONSTANT)
    Q_PROPERTY(int createTitleSize MEMBER createTitleSize CONSTANT)

public:
    // The page: its side inset, the gap between the form's sections, between a label and its
    // field, the labels' and the share notice's text, the introduction field (8 lines).
    int sideInset = 24;
    int sectionGap = 24;
    int labelGap = 8;
    int labelTextSize = 14;
    int noticeTextSize = 12;
    int introHeight = 168;
    int introLines = 8;

    // The tag suggestion chips.
    int chipGap = 8;
    int chipRadius = 20;
    int chipPaddingH = 12;
    int chipPaddingV = 6;
    int chipTextSize = 13;

    // The share scope's radio options and the feed checkbox (at 40 % while disabled).
    int radioSize = 20;
    int radioGap = 6;
    int optionGap = 24;
    int optionTextSize = 14;
    int feedCheckboxSize = 20;
    qreal disabledOpacity = 0.4;

    // The track section: its header, the select-all row, the rows' checkbox, the loading
    // indicator and its area, the drag handle.
    int tracksHeaderHeight = 48;
    int tracksTextSize = 14;
    int selectAllHeight = 44;
    int rowCheckboxSize = 22;
    int loadingSize = 50;
    int loadingAreaHeight = 120;
    int handleSize = 40;

    // Delete mode's bar across the bottom, the space the list keeps free above it, and the
    // app bar's "done".
    int deleteBarHeight = 56;
    int deleteBarTextSize = 16;
    int doneTextSize = 16;
    int donePadding = 16;
    int bottomSpace = 80;

    // The picker: the search field's gap above and its width, the grid's gap above, and the
    // create tile's corner, plus sign and title.
    int searchTop = 12;
    int searchWidth = 360;
    int gridTop = 16;
    int createTileRadius = 8;
    int createPlusSize = 40;
    int createTitleGap = 8;
    int createTitleSize = 14;
};

} // namespace orvia
