#pragma once

#include "ui_kit/theme_metrics_remote.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// The remote-control panel's size in a window: whether its two columns stack (narrow) and the
// largest it may grow. The panel's content decides its size within these.
struct RemotePanelSize
{
    Q_GADGET
    QML_VALUE_TYPE(remotePanelSize)

    Q_PROPERTY(bool narrow MEMBER narrow CONSTANT)
    Q_PROPERTY(int maxWidth MEMBER maxWidth CONSTANT)
    Q_PROPERTY(int maxHeight MEMBER maxHeight CONSTANT)

public:
    bool narrow = false;
    int maxWidth = 0;
    int maxHeight = 0;

    friend bool operator==(const RemotePanelSize &, const RemotePanelSize &) = default;
};

// Narrow below `narrowBelow` wide. The width is the panel's largest when wide, else the window
// less the side gap within the smallest and the largest. The height is the window less the
// gaps above and below, at least the smallest and at most the window: a window lower than the
// smallest gives a panel as high as the window.
[[nodiscard]] RemotePanelSize remotePanelSize(
    int windowWidth, int windowHeight, const RemoteMetrics &metrics = {});

// For QML, as the singleton RemotePanel.
class RemotePanelQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RemotePanel)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE orvia::RemotePanelSize sizeFor(int windowWidth, int windowHeight) const
    {
        return remotePanelSize(windowWidth, windowHeight);
    }
};

} // namespace orvia
