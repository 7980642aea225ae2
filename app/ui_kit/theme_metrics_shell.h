#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The sizes of the desktop shell (side navigation, header, search dropdown) and of the
// keyboard-help window, as Theme.shell (the QML value type shellMetrics). The shell's bar and
// column sizes stay in ShellStyle.
struct ShellMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(shellMetrics)

    Q_PROPERTY(int sideNavWidth MEMBER sideNavWidth CONSTANT)
    Q_PROPERTY(int sideNavCompactWidth MEMBER sideNavCompactWidth CONSTANT)
    Q_PROPERTY(int compactWindowWidth MEMBER compactWindowWidth CONSTANT)
    Q_PROPERTY(int contentBottomGap MEMBER contentBottomGap CONSTANT)
    Q_PROPERTY(int contentBackSize MEMBER contentBackSize CONSTANT)
    Q_PROPERTY(int logoTop MEMBER logoTop CONSTANT)
    Q_PROPERTY(int logoBottom MEMBER logoBottom CONSTANT)
    Q_PROPERTY(int compactTabsTop MEMBER compactTabsTop CONSTANT)
    Q_PROPERTY(int sideNavTabGap MEMBER sideNavTabGap CONSTANT)
    Q_PROPERTY(int sideNavItemRadius MEMBER sideNavItemRadius CONSTANT)
    Q_PROPERTY(int sideNavItemPadding MEMBER sideNavItemPadding CONSTANT)
    Q_PROPERTY(int sideNavItemGap MEMBER sideNavItemGap CONSTANT)
    Q_PROPERTY(int sideNavIconSize MEMBER sideNavIconSize CONSTANT)
    Q_PROPERTY(int backButtonSize MEMBER backButtonSize CONSTANT)
    Q_PROPERTY(int dropdownGap MEMBER dropdownGap CONSTANT)
    Q_PROPERTY(int dropdownRadius MEMBER dropdownRadius CONSTANT)
    Q_PROPERTY(int searchRowRadius MEMBER searchRowRadius CONSTANT)
    Q_PROPERTY(int searchRowPaddingStart MEMBER searchRowPaddingStart CONSTANT)
    Q_PROPERTY(int searchRowPaddingEnd MEMBER searchRowPaddingEnd CONSTANT)
    Q_PROPERTY(int searchRowGap MEMBER searchRowGap CONSTANT)
    Q_PROPERTY(int searchIconSize MEMBER searchIconSize CONSTANT)
    Q_PROPERTY(int removeButtonSize MEMBER removeButtonSize CONSTANT)
    Q_PROPERTY(int removeIconSize MEMBER removeIconSize CONSTANT)
    Q_PROPERTY(int updateTextInset MEMBER updateTextInset CONSTANT)
    Q_PROPERTY(int shortcutsInset MEMBER shortcutsInset CONSTANT)
    Q_PROPERTY(int shortcutsHeadingTop MEMBER shortcutsHeadingTop CONSTANT)
    Q_PROPERTY(int shortcutsListTop MEMBER shortcutsListTop CONSTANT)
    Q_PROPERTY(int shortcutsCardGap MEMBER shortcutsCardGap CONSTANT)
    Q_PROPERTY(int shortcutsSectionTop MEMBER shortcutsSectionTop CONSTANT)
    Q_PROPERTY(int shortcutsSectionBottom MEMBER shortcutsSectionBottom CONSTANT)
    Q_PROPERTY(int shortcutsIntroGap MEMBER shortcutsIntroGap CONSTANT)
    Q_PROPERTY(int shortcutsIntroBottom MEMBER shortcutsIntroBottom CONSTANT)
    Q_PROPERTY(int shortcutCardPadding MEMBER shortcutCardPadding CONSTANT)
    Q_PROPERTY(int shortcutCardRadius MEMBER shortcutCardRadius CONSTANT)
    Q_PROPERTY(int shortcutCardGap MEMBER shortcutCardGap CONSTANT)
    Q_PROPERTY(int shortcutComboGap MEMBER shortcutComboGap CONSTANT)
    Q_PROPERTY(int keyComboGap MEMBER keyComboGap CONSTANT)
    Q_PROPERTY(int keyCapGap MEMBER keyCapGap CONSTANT)
    Q_PROPERTY(int keyCapMinWidth MEMBER keyCapMinWidth CONSTANT)
    Q_PROPERTY(int keyCapPadding MEMBER keyCapPadding CONSTANT)
    Q_PROPERTY(int keyCapHeight MEMBER keyCapHeight CONSTANT)
    Q_PROPERTY(int keyCapRadius MEMBER keyCapRadius CONSTANT)

public:
    // The side navigation's width, expanded and collapsed: collapsed in a window of at most
    // compactWindowWidth. The shell's content area (and the account pages' frame over it)
    // begins where it ends.
    int sideNavWidth = 240;
    int sideNavCompactWidth = 76;
    int compactWindowWidth = 900;
    // The room the mini player takes under the content area, and the back arrow of the frame
    // that account pages lie in.
    int contentBottomGap = 95;
    int contentBackSize = 30;

    // The side navigation's width in a window `windowWidth` wide.
    Q_INVOKABLE [[nodiscard]] int sideNavWidthFor(qreal windowWidth) const
    {
        return windowWidth > compactWindowWidth ? sideNavWidth : sideNavCompactWidth;
    }

    // The side navigation: the logo's room above and below it, the gap above the tabs in the
    // compact layout, the gap between tabs; a tab's corner, side padding, the gap between its
    // icon and label, the icon.
    int logoTop = 40;
    int logoBottom = 40;
    int compactTabsTop = 16;
    int sideNavTabGap = 12;
    int sideNavItemRadius = 4;
    int sideNavItemPadding = 12;
    int sideNavItemGap = 12;
    int sideNavIconSize = 24;

    // The header: the back button, the gap between the search box and its dropdown, the
    // dropdown's corner; a dropdown row's corner, its padding at the start and the end, the gap
    // between its parts, its search icon, the remove button and its icon.
    int backButtonSize = 30;
    int dropdownGap = 6;
    int dropdownRadius = 10;
    int searchRowRadius = 6;
    int searchRowPaddingStart = 14;
    int searchRowPaddingEnd = 10;
    int searchRowGap = 10;
    int searchIconSize = 20;
    int removeButtonSize = 24;
    int removeIconSize = 18;

    // The update button's text inset at the foot of the side navigation.
    int updateTextInset = 8;

    // The keyboard-help window: the side inset of the heading and the list, the heading's top,
    // the list's top, the gap between cards, the room above and below a section title, the gap
    // between the intro texts and the room under them.
    int shortcutsInset = 24;
    int shortcutsHeadingTop = 16;
    int shortcutsListTop = 56;
    int shortcutsCardGap = 10;
    int shortcutsSectionTop = 18;
    int shortcutsSectionBottom = 8;
    int shortcutsIntroGap = 6;
    int shortcutsIntroBottom = 4;

    // A shortcut card: its padding, corner, the gap between its lines and between its two key
    // combinations; a key combination's gap between the caps and the note, between the caps; a
    // key cap's least width, side padding, height and corner.
    int shortcutCardPadding = 14;
    int shortcutCardRadius = 8;
    int shortcutCardGap = 10;
    int shortcutComboGap = 24;
    int keyComboGap = 4;
    int keyCapGap = 6;
    int keyCapMinWidth = 34;
    int keyCapPadding = 8;
    int keyCapHeight = 30;
    int keyCapRadius = 5;
};

} // namespace orvia
