/*
 * Gives QML fixed sizes and colours through read-only properties. Each getter is static and
 * returns a literal, so there is no state and no order of calls; the properties are CONSTANT and
 * have no change signal, so a value that varied at run time would not reach bindings already
 * evaluated.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the picture search page, as the QML singleton FeedImageSearchStyle.
class FeedImageSearchStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int cellGap READ cellGap CONSTANT)
    Q_PROPERTY(int loadingSize READ loadingSize CONSTANT)
    Q_PROPERTY(int emptyTextSize READ emptyTextSize CONSTANT)
    Q_PROPERTY(QColor emptyText READ emptyText CONSTANT)
    Q_PROPERTY(QColor cellFill READ cellFill CONSTANT)
    Q_PROPERTY(int badgeSize READ badgeSize CONSTANT)
    Q_PROPERTY(int badgeRadius READ badgeRadius CONSTANT)
    Q_PROPERTY(int checkSize READ checkSize CONSTANT)
    Q_PROPERTY(QColor doneIdle READ doneIdle CONSTANT)
    Q_PROPERTY(QColor doneReady READ doneReady CONSTANT)
    Q_PROPERTY(int doneSize READ doneSize CONSTANT)
    Q_PROPERTY(int donePadding READ donePadding CONSTANT)
    Q_PROPERTY(int bottomInset READ bottomInset CONSTANT)

public:
    using QObject::QObject;

    static int cellGap() { return 2; }
    static int loadingSize() { return 50; }
    static int emptyTextSize() { return 14; }
    // Equal channels make a neutral grey, 153 of 255, well above the 34 of cellFill.
    static QColor emptyText() { return QColor(0x99, 0x99, 0x99); }
    static QColor cellFill() { return QColor(0x22, 0x22, 0x22); }
    static int badgeSize() { return 22; }
    static int badgeRadius() { return 4; }
    // Centred in the badge of 22, a check of 16 leaves 3 on each side.
    static int checkSize() { return 16; }
    // "done" is drawn in the page's own black while nothing is selected.
    static QColor doneIdle() { return QColor(Qt::black); }
    // Used once something is selected.
    static QColor doneReady() { return QColor(Qt::white); }
    static int doneSize() { return 15; }
    static int donePadding() { return 12; }
    static int bottomInset() { return 32; }
};

} // namespace orvia
