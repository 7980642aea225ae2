#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace orvia::engine {
class Messenger;
} // namespace orvia::engine

namespace orvia {

class DesktopZoom;

// The app's end of "orvia/window". The runner reports links dragged over and dropped on the
// window; any sender may step the content zoom ("contentZoomIn", "contentZoomOut",
// "contentZoomReset"); the app asks the runner to place the keyboard-help window. Every call
// is answered with success and no value, known or not. The handler is installed once per
// process; the link intake fills the three link slots.
class PcWindowChannel
{
public:
    static constexpr auto ChannelName = "orvia/window";

    static std::function<void()> onLinkDragEntered;
    static std::function<void()> onLinkDragExited;
    static std::function<void(const QString &link)> onLinkDrop;

    // Installs the handler on `messenger` the first time; later calls change nothing. `zoom`
    // (may be null) takes the zoom commands; both must outlive the process's use of the channel.
    static void ensureListening(engine::Messenger &messenger, DesktopZoom *zoom);
    [[nodiscard]] static bool isListening();

    // Asks the runner to move the help window beside the main window. Never fails: no handler
    // on the other side, an error answer or no channel at all complete it normally.
    static QCoro::Task<> positionHelpBesideMain();

    // Forgets the installation and empties the slots, for tests that use a messenger of their own.
    static void resetForTest();
};

} // namespace orvia
