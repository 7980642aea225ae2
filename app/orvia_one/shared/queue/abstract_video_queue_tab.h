#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The video queue pane's controller of one player screen as the features other than the queue
// see it. VideoQueueTabController (the queue feature) is the one; the composition root makes
// it with the screen's video queue and hands it to the screen's video queue pane.
class AbstractVideoQueueTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the video-queue tab")

public:
    ~AbstractVideoQueueTab() override;

protected:
    explicit AbstractVideoQueueTab(QObject *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(AbstractVideoQueueTab)
};

} // namespace orvia
