#pragma once

#include "engine/method_channel.h"

#include <QByteArray>

namespace orvia::runner {

inline constexpr char WindowChannelName[] = "orvia/window";

// The runner's side of "orvia/window". The app may call "positionHelpBesideMain" (places the
// help window, if one is open), "startWindowDrag" and "toggleMaximize" (both accepted and
// without effect here); each answers success without a value, any other method
// not-implemented. The runner tells the app about dragged links without waiting for answers.
class WindowChannel
{
public:
    explicit WindowChannel(engine::Messenger &messenger);
    ~WindowChannel();

    void linkDragEntered();
    void linkDragExited();
    void linkDrop(const QByteArray &link);

    static void handle(const engine::MethodCall &call, const engine::MethodResponder &responder);

private:
    Q_DISABLE_COPY_MOVE(WindowChannel)

    engine::MethodChannel m_channel;
};

} // namespace orvia::runner
