#include "orvia_one/app/player_screen_queue_panes.h"

#include "orvia_one/shared/player/abstract_player_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlayerScreenQueuePanes::PlayerScreenQueuePanes(Inputs inputs)
    : m_queue(std::move(inputs.queue))
    , m_videoQueue(std::move(inputs.videoQueue))
    , m_cd(std::move(inputs.cd))
{
    if (m_videoQueue && inputs.player && inputs.clock) {
        AbstractPlayerBloc *player = inputs.player;
        m_videoQueueTab = std::make_unique<VideoQueueTabController>(
            VideoQueueTabController::Inputs{.bloc = *m_videoQueue,
                .clock = *inputs.clock,
                .startPlayer = [player] { player->add(PlayerStartEvent{}); },
                .dialogs = inputs.dialogs,
                .toasts = inputs.toasts});
    }
    for (QObject *holder : std::initializer_list<QObject *>{
             m_queue.get(), m_videoQueue.get(), m_cd.get(), m_videoQueueTab.get()}) {
        if (holder)
            QQmlEngine::setObjectOwnership(holder, QQmlEngine::CppOwnership);
    }
}

PlayerScreenQueuePanes::~PlayerScreenQueuePanes()
{
    if (m_queue)
        m_queue->close();
    if (m_videoQueue)
        m_videoQueue->close();
    if (m_cd)
        m_cd->close();
}

AbstractQueueBloc *PlayerScreenQueuePanes::queueBloc() const
{
    return m_queue.get();
}

AbstractVideoQueueBloc *PlayerScreenQueuePanes::videoQueueBloc() const
{
    return m_videoQueue.get();
}

AbstractCdBloc *PlayerScreenQueuePanes::cdBloc() const
{
    return m_cd.get();
}

AbstractVideoQueueTab *PlayerScreenQueuePanes::videoQueueTab() const
{
    return m_videoQueueTab.get();
}

QCoro::Task<> PlayerScreenQueuePanes::fetch(QString pane)
{
    if (pane == "video"_L1) {
        if (!m_videoQueue)
            co_return;
        VideoQueueReply reply;
        m_videoQueue->add(VideoQueueFetchEvent{.completer = reply});
        QCoro::Task<bool> answer = reply.future();
        co_await std::move(answer);
    } else if (pane == "cd"_L1) {
        if (m_cd)
            m_cd->add(CdFetchEvent{});
    } else if (m_queue) {
        QueueCountReply reply;
        const bool first = m_queue->state().kind == QueueState::Kind::Initial;
        m_queue->add(QueueFetchEvent{.completer = reply, .showLoading = first});
        QCoro::Task<ResultValue<int>> answer = reply.future();
        co_await std::move(answer);
    }
}

void PlayerScreenQueuePanes::hideMoveButtons()
{
    if (m_queue)
        m_queue->blocToSetMoveButtonVisible(false);
    if (m_videoQueue)
        m_videoQueue->blocToSetMoveButtonVisible(false);
}

} // namespace orvia
