/*
 * Holds the sizes, gaps, text sizes, radii and colours of the folder pages as read-only QML
 * properties. The QML engine makes the singleton itself through the default constructor. Every
 * value needs two entries, a Q_PROPERTY line and the member it names: a member alone cannot be
 * seen from QML. The properties are CONSTANT and so have no change signal, which means that a
 * member altered at run time would not update bindings that have already read it.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the folder tab and its dialogs, as the QML singleton FolderStyle.
class FolderStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int sideInset MEMBER sideInset CONSTANT)
    Q_PROPERTY(int endInset MEMBER endInset CONSTANT)
    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int iconGap MEMBER iconGap CONSTANT)
    Q_PROPERTY(int labelGap MEMBER labelGap CONSTANT)
    Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT)
    Q_PROPERTY(int arrowSize MEMBER arrowSize CONSTANT)
    Q_PROPERTY(int lineGap MEMBER lineGap CONSTANT)
    Q_PROPERTY(int smallText MEMBER smallText CONSTANT)
    Q_PROPERTY(int deleteHeight MEMBER deleteHeight CONSTANT)
    Q_PROPERTY(int deleteRadius MEMBER deleteRadius CONSTANT)
    Q_PROPERTY(int addTop MEMBER addTop CONSTANT)
    Q_PROPERTY(int addWidth MEMBER addWidth CONSTANT)
    Q_PROPERTY(int addRadius MEMBER addRadius CONSTANT)
    Q_PROPERTY(int addIconWidth MEMBER addIconWidth CONSTANT)
    Q_PROPERTY(int footerHeight MEMBER footerHeight CONSTANT)
    Q_PROPERTY(int crumbHeight MEMBER crumbHeight CONSTANT)
    Q_PROPERTY(int crumbArrow MEMBER crumbArrow CONSTANT)
    Q_PROPERTY(int crumbIcon MEMBER crumbIcon CONSTANT)
    Q_PROPERTY(int crumbTextSize MEMBER crumbTextSize CONSTANT)
    Q_PROPERTY(int dialogLabelSize MEMBER dialogLabelSize CONSTANT)
    Q_PROPERTY(int fieldGap MEMBER fieldGap CONSTANT)
    Q_PROPERTY(int blockGap MEMBER blockGap CONSTANT)
    Q_PROPERTY(int fieldTextSize MEMBER fieldTextSize CONSTANT)
    // The USB browser's.
    Q_PROPERTY(int searchHeight MEMBER searchHeight CONSTANT)
    Q_PROPERTY(int spinnerRow MEMBER spinnerRow CONSTANT)
    Q_PROPERTY(int spinner MEMBER spinner CONSTANT)
    Q_PROPERTY(int listThumb MEMBER listThumb CONSTANT)
    Q_PROPERTY(int thumbRadius MEMBER thumbRadius CONSTANT)
    Q_PROPERTY(int listFolderIcon MEMBER listFolderIcon CONSTANT)
    Q_PROPERTY(int listIndicator MEMBER listIndicator CONSTANT)
    Q_PROPERTY(int gridIndicator MEMBER gridIndicator CONSTANT)
    Q_PROPERTY(int gridFolderIcon MEMBER gridFolderIcon CONSTANT)
    Q_PROPERTY(int gridColumnGap MEMBER gridColumnGap CONSTANT)
    Q_PROPERTY(int gridRowGap MEMBER gridRowGap CONSTANT)
    Q_PROPERTY(int gridTextHeight MEMBER gridTextHeight CONSTANT)
    Q_PROPERTY(int favOverlay MEMBER favOverlay CONSTANT)
    Q_PROPERTY(int favIcon MEMBER favIcon CONSTANT)
    Q_PROPERTY(int favInset MEMBER favInset CONSTANT)
    Q_PROPERTY(int favPad MEMBER favPad CONSTANT)
    Q_PROPERTY(int moreSize MEMBER moreSize CONSTANT)
    Q_PROPERTY(int moreIcon MEMBER moreIcon CONSTANT)
    Q_PROPERTY(int nameSize MEMBER nameSize CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor folderTile MEMBER folderTile CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor favBack MEMBER favBack CONSTANT)
    // The SMB host list's and share browser's.
    Q_PROPERTY(qreal unsavedOpacity MEMBER unsavedOpacity CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int toggleSize MEMBER toggleSize CONSTANT)

public:
    using QObject::QObject;

    // Sizes are whole numbers: an initial value such as 13.5 would be cut to 13, so a fractional
    // size needs a qreal member and property.
    int sideInset = 16;
    int endInset = 10;
    // A row of 68 leaves 32 around an icon of 36, which is 16 above and below when centred, the
    // same as sideInset.
    int rowHeight = 68;
    int iconSize = 36;
    int iconGap = 12;
    int labelGap = 8;
    int labelSize = 14;
    int arrowSize = 20;
    int lineGap = 4;
    int smallText = 12;
    // The radius of 4 rounds the corners slightly; at this height fully round ends would take 16,
    // half of 32.
    int deleteHeight = 32;
    int deleteRadius = 4;
    int addTop = 20;
    int addWidth = 200;
    int addRadius = 6;
    int addIconWidth = 20;
    int footerHeight = 88;
    // With crumbIcon at 16, a centred icon has 10 above and below; a taller icon eats into that
    // first.
    int crumbHeight = 36;
    int crumbArrow = 12;
    int crumbIcon = 16;
    int crumbTextSize = 13;
    int dialogLabelSize = 16;
    int fieldGap = 8;
    int blockGap = 12;
    int fieldTextSize = 13;
    // The USB browser's.
    int searchHeight = 44;
    // Twice the spinner's 24, so a centred spinner has 12 above and below.
    int spinnerRow = 48;
    int spinner = 24;
    // The folder icon of 36 leaves 12 on each side of a centred place in this square, the
    // indicator of 24 leaves 18.
    int listThumb = 60;
    int thumbRadius = 4;
    int listFolderIcon = 36;
    int listIndicator = 24;
    int gridIndicator = 28;
    int gridFolderIcon = 40;
    // Gaps lie between columns, so four columns would have three of them, 18 in all.
    int gridColumnGap = 6;
    int gridRowGap = 4;
    int gridTextHeight = 60;
    // The icon of 24 leaves 4 on each side when centred; keep favIcon below this value.
    int favOverlay = 32;
    int favIcon = 24;
    int favInset = 2;
    int favPad = 8;
    // Twice moreIcon, so a centred icon of 20 has 10 around it on each side.
    int moreSize = 40;
    int moreIcon = 20;
    int nameSize = 13;
    QColor divider = QColor(0x1FFFFFFF);
    // Red and green are 0x3A (58) and blue is 0x3C (60), a dark grey.
    QColor folderTile = QColor(0xFF3A3A3C);
    QColor scrim = QColor(0x80000000);
    QColor favBack = QColor(0x59000000);
    // The SMB host list's and share browser's.
    qreal unsavedOpacity = 0.35;
    int loadingSize = 50;
    int toggleSize = 24;
};

} // namespace orvia
