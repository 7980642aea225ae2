#pragma once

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
    Q_PROPERTY(qreal unsavedOpacity MEMBER unsavedOpacity CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int thumbSize MEMBER thumbSize CONSTANT)
    Q_PROPERTY(int thumbRadius MEMBER thumbRadius CONSTANT)
    Q_PROPERTY(int searchHeight MEMBER searchHeight CONSTANT)
    Q_PROPERTY(int searchRadius MEMBER searchRadius CONSTANT)
    Q_PROPERTY(int toggleSize MEMBER toggleSize CONSTANT)
    Q_PROPERTY(int gridColumnGap MEMBER gridColumnGap CONSTANT)
    Q_PROPERTY(int gridRowGap MEMBER gridRowGap CONSTANT)
    Q_PROPERTY(int gridTextExtent MEMBER gridTextExtent CONSTANT)
    Q_PROPERTY(int moreSize MEMBER moreSize CONSTANT)
    Q_PROPERTY(int addShareSize MEMBER addShareSize CONSTANT)
    Q_PROPERTY(int addShareBox MEMBER addShareBox CONSTANT)
    Q_PROPERTY(int addShareInset MEMBER addShareInset CONSTANT)
    Q_PROPERTY(int addShareGap MEMBER addShareGap CONSTANT)
    Q_PROPERTY(int playingSize MEMBER playingSize CONSTANT)
    Q_PROPERTY(int skeletonRow MEMBER skeletonRow CONSTANT)
    Q_PROPERTY(qreal overlayOpacity MEMBER overlayOpacity CONSTANT)
    Q_PROPERTY(int folderIconSize MEMBER folderIconSize CONSTANT)

public:
    using QObject::QObject;

    int sideInset = 16;
    int endInset = 10;
    int rowHeight = 68;
    int iconSize = 36;
    int iconGap = 12;
    int labelGap = 8;
    int labelSize = 14;
    int arrowSize = 20;
    int lineGap = 4;
    int smallText = 12;
    int deleteHeight = 32;
    int deleteRadius = 4;
    int addTop = 20;
    int addWidth = 200;
    int addRadius = 6;
    int addIconWidth = 20;
    int footerHeight = 88;
    int crumbHeight = 36;
    int crumbArrow = 12;
    int crumbIcon = 16;
    int crumbTextSize = 13;
    int dialogLabelSize = 16;
    int fieldGap = 8;
    int blockGap = 12;
    int fieldTextSize = 13;
    qreal unsavedOpacity = 0.35;
    int loadingSize = 50;
    int thumbSize = 60;
    int thumbRadius = 4;
    int searchHeight = 44;
    int searchRadius = 22;
    int toggleSize = 24;
    int gridColumnGap = 6;
    int gridRowGap = 4;
    int gridTextExtent = 60;
    int moreSize = 40;
    int addShareSize = 24;
    int addShareBox = 32;
    int addShareInset = 2;
    int addShareGap = 8;
    int playingSize = 24;
    int skeletonRow = 48;
    qreal overlayOpacity = 0.35;
    int folderIconSize = 40;
};

} // namespace orvia
