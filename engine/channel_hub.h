#pragma once

#include "engine/method_channel.h"

#include <QObject>

#include <memory>

namespace orvia::engine {

// The messenger between the runner and the app: two ends, each delivering its calls to the
// handlers of the other. Lives on one thread (the window thread); handlers run there and the
// reply handlers too, whichever thread answered. An answer of more than 2,000 items is checked
// for the codec on a worker before it is handed over (and freed there once handled), so it may
// come after answers given later. After stop() every call and answer is dropped.
class ChannelHub : public QObject
{
    Q_OBJECT

public:
    explicit ChannelHub(QObject *parent = nullptr);
    ~ChannelHub() override;

    [[nodiscard]] Messenger &runnerEnd();
    [[nodiscard]] Messenger &appEnd();

    // Removes every handler and drops calls and answers still on their way, and those to come.
    void stop();

    struct Shared;
    class End;

private:
    Q_DISABLE_COPY_MOVE(ChannelHub)

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<End> m_runnerEnd;
    std::unique_ptr<End> m_appEnd;
};

} // namespace orvia::engine
