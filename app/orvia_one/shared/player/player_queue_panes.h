#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

class AbstractCdBloc;
class AbstractQueueBloc;
class AbstractVideoQueueBloc;
class AbstractVideoQueueTab;

// The holders behind the queue pane of one player screen: the play queue, the video queue and
// the CD, and the video queue pane's controller. The player feature shows them without knowing
// the queue and CD features; the composition root makes one set per open player screen.
// Destroying the set closes its holders.
class PlayerQueuePanes
{
public:
    virtual ~PlayerQueuePanes();

    // What QML binds each pane to; null where the screen has none.
    [[nodiscard]] virtual AbstractQueueBloc *queueBloc() const = 0;
    [[nodiscard]] virtual AbstractVideoQueueBloc *videoQueueBloc() const = 0;
    [[nodiscard]] virtual AbstractCdBloc *cdBloc() const = 0;
    [[nodiscard]] virtual AbstractVideoQueueTab *videoQueueTab() const = 0;

    // Loads the holder of `pane` ("video", "cd" or "queue"); ends when its answer is in (the
    // CD's load is started, not awaited). Nothing for a pane without a holder.
    virtual QCoro::Task<> fetch(QString pane) = 0;
    // The queues leave their reorder mode's move button (the player's tab changed).
    virtual void hideMoveButtons() = 0;

protected:
    PlayerQueuePanes() = default;
};

} // namespace orvia
