#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace orvia::engine {
class Messenger;
} // namespace orvia::engine

namespace orvia {

class DesktopZoom;

// The app's end of "orvia/window". The runner reports links dragged over and dropped on the
// window; any sender may step the content zoom ("contentZoomIn", "contentZoomOut",
// "contentZoomReset"); the app asks the runner to place the keyboard-help window. Every call
// is answered with success and no value, known or not. The app's run keeps one and hands it
// to the shell, which installs the handler, and to the link intake, which takes the link
// handlers.
class PcWindowChannel
{
public:
    static constexpr auto ChannelName = "orvia/window";

    struct LinkHandlers
    {
        std::function<void()> dragEntered = {};
        std::function<void()> dragExited = {};
        std::function<void(const QString &link)> drop = {};
    };

    PcWindowChannel();
    ~PcWindowChannel();
    PcWindowChannel(const PcWindowChannel &) = delete;
    PcWindowChannel &operator=(const PcWindowChannel &) = delete;

    // Installs the handler on `messenger` the first time; later calls change nothing. `zoom`
    // (may be null) takes the zoom commands. `messenger` must outlive this; calls that come
    // after this is gone are answered and do nothing.
    void ensureListening(engine::Messenger &messenger, DesktopZoom *zoom);
    [[nodiscard]] bool isListening() const;

    // The link handlers of `owner`, replacing any before; clearLinkHandlers(owner) empties
    // them only while they are still that owner's.
    void setLinkHandlers(const QObject *owner, LinkHandlers handlers);
    void clearLinkHandlers(const QObject *owner);

    // Asks the runner to move the help window beside the main window. Never fails: no handler
    // on the other side, an error answer or no channel at all complete it normally.
    QCoro::Task<> positionHelpBesideMain() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace orvia
