#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace orvia {

class DeviceOutputChangeRefresh;
class EventController;

// What keeps an input or output option page current while it is shown: a quiet re-read when
// the app comes back or the streamer's output changes (DeviceOutputChangeRefresh; without the
// event bus, none), and its rows made again when the app's language changes, as their texts are
// translated by the page. Held by the page, which it calls back; dropping it ends both.
class InOutPageUpkeep : public QObject
{
    Q_OBJECT

public:
    InOutPageUpkeep(EventController *events, QObject *page, std::function<void()> reload,
        std::function<void()> relabel);
    ~InOutPageUpkeep() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(InOutPageUpkeep)

    std::function<void()> m_relabel;
    std::unique_ptr<DeviceOutputChangeRefresh> m_refresh;
};

} // namespace orvia
