#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the queue lists and their bars, as the singleton QueueStyle.
class QueueStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // What is current, chosen or highlighted; what is disabled.
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor disabled READ disabled CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor subtleText READ subtleText CONSTANT)
    // The drag handle and the cancel action of sort mode.
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    // Over the current row's thumbnail, under its playing indicator.
    Q_PROPERTY(QColor thumbScrim READ thumbScrim CONSTANT)
    // Every queue row, the height the scroll arithmetic assumes too.
    Q_PROPERTY(int rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(int thumbSize READ thumbSize CONSTANT)
    Q_PROPERTY(int thumbRadius READ thumbRadius CONSTANT)
    Q_PROPERTY(int indicatorSize READ indicatorSize CONSTANT)
    Q_PROPERTY(int rowLeftPadding READ rowLeftPadding CONSTANT)
    Q_PROPERTY(int gap READ gap CONSTANT)
    Q_PROPERTY(int titleSize READ titleSize CONSTANT)
    Q_PROPERTY(int artistSize READ artistSize CONSTANT)
    Q_PROPERTY(int chipTextSize READ chipTextSize CONSTANT)
    Q_PROPERTY(int badgeSize READ badgeSize CONSTANT)
    Q_PROPERTY(qreal dimmedOpacity READ dimmedOpacity CONSTANT)
    Q_PROPERTY(int dragHandleWidth READ dragHandleWidth CONSTANT)
    Q_PROPERTY(int pillRadius READ pillRadius CONSTANT)
    Q_PROPERTY(int fadeMs READ fadeMs CONSTANT)
    // The square of each placeholder row while a queue loads, and how many rows stand in.
    Q_PROPERTY(int skeletonLeadingSize READ skeletonLeadingSize CONSTANT)
    Q_PROPERTY(int skeletonRowCount READ skeletonRowCount CONSTANT)
    // The type tabs, the toolbar and the edit bar above the list.
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)
    Q_PROPERTY(int barGap READ barGap CONSTANT)
    Q_PROPERTY(int countTextSize READ artistSize CONSTANT)
    Q_PROPERTY(int checkboxSize READ indicatorSize CONSTANT)
    Q_PROPERTY(int handleIconSize READ handleIconSize CONSTANT)
    // A row's right padding, and in sort mode beside its drag handle.
    Q_PROPERTY(int rowRightPadding READ rowLeftPadding CONSTANT)
    Q_PROPERTY(int sortRowRightPadding READ barGap CONSTANT)
    // The move-to-current button below the list's top.
    Q_PROPERTY(int moveButtonTop READ barGap CONSTANT)
    // A row's marks: the video corner, the explicit mark and the gap after it, the Hi-Res
    // badge, the quality chip's padding; the gaps between the text lines and the meta marks.
    Q_PROPERTY(int trailingGap READ barGap CONSTANT)
    Q_PROPERTY(int videoMarkSize READ videoMarkSize CONSTANT)
    Q_PROPERTY(int explicitMarkSize READ explicitMarkSize CONSTANT)
    Q_PROPERTY(int explicitGap READ explicitGap CONSTANT)
    Q_PROPERTY(int hiResBadgeWidth READ hiResBadgeWidth CONSTANT)
    Q_PROPERTY(int hiResBadgeHeight READ videoMarkSize CONSTANT)
    Q_PROPERTY(int chipPaddingHorizontal READ chipPaddingHorizontal CONSTANT)
    Q_PROPERTY(int chipPaddingVertical READ textLineGap CONSTANT)
    Q_PROPERTY(int textLineGap READ textLineGap CONSTANT)
    Q_PROPERTY(int metaGap READ metaGap CONSTANT)

public:
    using QObject::QObject;

    static QColor accent() { return QColor::fromRgba(0xFFB18658u); }
    static QColor disabled() { return QColor::fromRgba(0xFF999999u); }
    static QColor divider() { return QColor::fromRgba(0xFF333333u); }
    static QColor subtleText() { return QColor::fromRgba(0xFFB3B3B3u); }
    static QColor muted() { return QColor::fromRgba(0xFFBBBBBBu); }
    static QColor thumbScrim() { return QColor::fromRgba(0x80000000u); }
    static constexpr int RowHeight = 90;
    static int rowHeight() { return RowHeight; }
    static int thumbSize() { return 60; }
    static int thumbRadius() { return 4; }
    static int indicatorSize() { return 22; }
    static int rowLeftPadding() { return 16; }
    static int gap() { return 12; }
    static int titleSize() { return 17; }
    static int artistSize() { return 13; }
    static int chipTextSize() { return 12; }
    static int badgeSize() { return 20; }
    static qreal dimmedOpacity() { return 0.5; }
    static int dragHandleWidth() { return 64; }
    static int pillRadius() { return 18; }
    static int fadeMs() { return 200; }
    static int skeletonLeadingSize() { return 56; }
    static int skeletonRowCount() { return 8; }
    static int barHeight() { return 44; }
    static int barGap() { return 8; }
    static int handleIconSize() { return 24; }
    static int videoMarkSize() { return 15; }
    static int explicitMarkSize() { return 26; }
    static int explicitGap() { return 5; }
    static int hiResBadgeWidth() { return 30; }
    static int chipPaddingHorizontal() { return 6; }
    static int textLineGap() { return 2; }
    static int metaGap() { return 3; }
};

} // namespace orvia
