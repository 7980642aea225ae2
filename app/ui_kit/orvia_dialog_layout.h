#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// Layout rules of the standard dialog and its progress contents, as the singleton
// OrviaDialogLayout.
class OrviaDialogLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // 600, or the screen height less the keyboard inset and the 24 above and below when
    // that is smaller; never below 0.
    Q_INVOKABLE static qreal heightLimit(qreal screenHeight, qreal keyboardInset = 0);
    // The filled share of the track-collecting bar: 1 once `loaded` reaches `total`, else
    // loaded / total, 0 for no total; always within 0..1.
    Q_INVOKABLE static qreal getTrackFraction(int total, int loaded);
    // done / total for a total of 1 or more; -1 means "unknown, run indeterminate".
    Q_INVOKABLE static qreal syncFraction(int done, int total);
    // "loaded/total" as the progress dialogs show it.
    Q_INVOKABLE static QString countsText(int count, int total);
};

} // namespace orvia
