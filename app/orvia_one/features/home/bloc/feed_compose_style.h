#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The design values of the feed compose page's picture row, as the QML singleton
// FeedComposeStyle; the form itself shares the playlist edit form's metrics.
class FeedComposeStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int tileSize READ tileSize CONSTANT)
    Q_PROPERTY(int tileGap READ tileGap CONSTANT)
    Q_PROPERTY(int thumbRadius READ thumbRadius CONSTANT)
    Q_PROPERTY(int deleteSize READ deleteSize CONSTANT)
    Q_PROPERTY(int deleteOverlap READ deleteOverlap CONSTANT)

public:
    using QObject::QObject;

    static int tileSize() { return 85; }
    static int tileGap() { return 8; }
    static int thumbRadius() { return 8; }
    static int deleteSize() { return 25; }
    // How far the delete button reaches beyond the thumbnail's top-right corner.
    static int deleteOverlap() { return 6; }
};

} // namespace orvia
