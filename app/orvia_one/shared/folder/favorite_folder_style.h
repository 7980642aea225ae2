/*
 * Holds the sizes and colours as plain members with their initial values and hands them to QML as
 * properties. The properties are CONSTANT and have no change signal, so a binding would not follow
 * a value altered while the program runs; changes belong in the initial values below.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the favourite-folder bar and manager, as the QML singleton
// FavoriteFolderStyle.
class FavoriteFolderStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int rowInset MEMBER rowInset CONSTANT)
    Q_PROPERTY(int rowVertical MEMBER rowVertical CONSTANT)
    Q_PROPERTY(int rowTextSize MEMBER rowTextSize CONSTANT)
    Q_PROPERTY(int detailSize MEMBER detailSize CONSTANT)
    Q_PROPERTY(int checkSize MEMBER checkSize CONSTANT)
    Q_PROPERTY(int checkGap MEMBER checkGap CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int iconGap MEMBER iconGap CONSTANT)
    Q_PROPERTY(int listHeight MEMBER listHeight CONSTANT)
    Q_PROPERTY(int deleteHeight MEMBER deleteHeight CONSTANT)
    Q_PROPERTY(int deleteTextSize MEMBER deleteTextSize CONSTANT)
    Q_PROPERTY(int barHeight MEMBER barHeight CONSTANT)
    Q_PROPERTY(int chipHeight MEMBER chipHeight CONSTANT)
    Q_PROPERTY(int chipGap MEMBER chipGap CONSTANT)
    Q_PROPERTY(int chipPadding MEMBER chipPadding CONSTANT)
    Q_PROPERTY(int chipIcon MEMBER chipIcon CONSTANT)
    Q_PROPERTY(int manageSize MEMBER manageSize CONSTANT)
    Q_PROPERTY(int manageIcon MEMBER manageIcon CONSTANT)
    Q_PROPERTY(int loadingSize MEMBER loadingSize CONSTANT)
    Q_PROPERTY(int dividerHeight MEMBER dividerHeight CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor selectedFill MEMBER selectedFill CONSTANT)
    Q_PROPERTY(QColor chipFill MEMBER chipFill CONSTANT)
    Q_PROPERTY(QColor chipBorder MEMBER chipBorder CONSTANT)
    Q_PROPERTY(QColor chipSelected MEMBER chipSelected CONSTANT)

public:
    using QObject::QObject;

    // Each property is tied to its member by name through MEMBER, so a renamed member needs its
    // Q_PROPERTY line changed too.
    int headerHeight = 52;
    int titleSize = 18;
    int rowInset = 16;
    int rowVertical = 14;
    int rowTextSize = 14;
    int detailSize = 12;
    int checkSize = 22;
    int checkGap = 8;
    int iconSize = 36;
    int iconGap = 12;
    int listHeight = 320;
    int deleteHeight = 52;
    int deleteTextSize = 16;
    int barHeight = 60;
    // This is 21 less than barHeight, an odd difference: a chip centred in the bar gets 10.5 above
    // and below.
    int chipHeight = 39;
    int chipGap = 16;
    int chipPadding = 16;
    int chipIcon = 18;
    int manageSize = 36;
    int manageIcon = 24;
    int loadingSize = 50;
    int dividerHeight = 1;
    // Three parts leave alpha at 255, so the colour is opaque. Equal parts give a neutral grey,
    // here 51 in each channel.
    QColor divider{0x33, 0x33, 0x33};
    QColor selectedFill{0x2A, 0x2A, 0x2A};
    QColor chipFill{0x1E, 0x1E, 0x1E};
    QColor chipBorder{0x55, 0x55, 0x55};
    // Unlike the greys above, the parts differ (177, 134, 88), so this one has a warm tone.
    QColor chipSelected{0xB1, 0x86, 0x58};
};

} // namespace orvia
