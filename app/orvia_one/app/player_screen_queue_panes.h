#pragma once

#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"
#include "orvia_one/features/queue/bloc/video_queue_tab_controller.h"
#include "orvia_one/shared/player/player_queue_panes.h"

#include <memory>

namespace orvia {

class AbstractPlayerBloc;
class Clock;
class DialogService;
class ToastBloc;

// The queue panes of one player screen over the queue and CD features' holders.
class PlayerScreenQueuePanes final : public PlayerQueuePanes
{
public:
    struct Inputs
    {
        // The screen's own holders, made for it; taken over. Any may be null.
        std::unique_ptr<QueueBloc> queue = {};
        std::unique_ptr<VideoQueueBloc> videoQueue = {};
        std::unique_ptr<CdBloc> cd = {};
        // What the video queue pane's controller is made with; without a player or a clock
        // it has none. Must outlive the panes.
        AbstractPlayerBloc *player = nullptr;
        Clock *clock = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
    };

    explicit PlayerScreenQueuePanes(Inputs inputs);
    ~PlayerScreenQueuePanes() override;

    [[nodiscard]] AbstractQueueBloc *queueBloc() const override;
    [[nodiscard]] AbstractVideoQueueBloc *videoQueueBloc() const override;
    [[nodiscard]] AbstractCdBloc *cdBloc() const override;
    [[nodiscard]] AbstractVideoQueueTab *videoQueueTab() const override;

    QCoro::Task<> fetch(QString pane) override;
    void hideMoveButtons() override;

private:
    Q_DISABLE_COPY_MOVE(PlayerScreenQueuePanes)

    std::unique_ptr<QueueBloc> m_queue;
    std::unique_ptr<VideoQueueBloc> m_videoQueue;
    std::unique_ptr<CdBloc> m_cd;
    std::unique_ptr<VideoQueueTabController> m_videoQueueTab;
};

} // namespace orvia
