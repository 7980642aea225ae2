/*
 * Gives QML the sizes of the CD views as one plain value with defaults and no logic. QML reads
 * each field through the property of the same name, so a new size needs both the field and its
 * Q_PROPERTY line; with the field alone, QML cannot see it.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The CD views' sizes, as Theme.cd (the QML value type cdMetrics).
struct CdMetrics
{
    // Q_GADGET ends in a private section, so the public label below is what lets other C++ code
    // reach the fields.
    Q_GADGET
    QML_VALUE_TYPE(cdMetrics)

    Q_PROPERTY(int rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(int queueRowHeight MEMBER queueRowHeight CONSTANT)
    Q_PROPERTY(int queueSkeletonLeadingSize MEMBER queueSkeletonLeadingSize CONSTANT)
    Q_PROPERTY(int queueSkeletonRowCount MEMBER queueSkeletonRowCount CONSTANT)
    Q_PROPERTY(int queueHeaderHeight MEMBER queueHeaderHeight CONSTANT)
    Q_PROPERTY(int queueHeaderGap MEMBER queueHeaderGap CONSTANT)
    Q_PROPERTY(int thumbSize MEMBER thumbSize CONSTANT)
    Q_PROPERTY(int coverRadius MEMBER coverRadius CONSTANT)
    Q_PROPERTY(int gutter MEMBER gutter CONSTANT)
    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int textLineGap MEMBER textLineGap CONSTANT)
    Q_PROPERTY(int bottomSpace MEMBER bottomSpace CONSTANT)
    Q_PROPERTY(int noDiscWidth MEMBER noDiscWidth CONSTANT)
    Q_PROPERTY(int noDiscHeight MEMBER noDiscHeight CONSTANT)
    Q_PROPERTY(int titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(int artistSize MEMBER artistSize CONSTANT)
    Q_PROPERTY(int bodySize MEMBER bodySize CONSTANT)
    Q_PROPERTY(int smallSize MEMBER smallSize CONSTANT)
    Q_PROPERTY(int headerIconSize MEMBER headerIconSize CONSTANT)

public:
    int rowHeight = 64;
    int queueRowHeight = 90;
    int queueSkeletonLeadingSize = 40;
    // A number of placeholder rows, not a length: eight at queueRowHeight come to 8 * 90 = 720.
    int queueSkeletonRowCount = 8;
    // The queue tab's header: the disc's label and its mark.
    int queueHeaderHeight = 44;
    int queueHeaderGap = 6;
    // In a row of rowHeight this leaves 64 - 48 = 16, or 8 above and below when centred.
    int thumbSize = 48;
    int coverRadius = 8;
    int gutter = 24;
    int gap = 12;
    int textLineGap = 4;
    int bottomSpace = 95;
    int noDiscWidth = 230;
    int noDiscHeight = 80;
    int titleSize = 24;
    int artistSize = 16;
    int bodySize = 14;
    int smallSize = 12;
    int headerIconSize = 16;
};

} // namespace orvia
