#pragma once

#include "engine/method_channel.h"

#include <QByteArray>

#include <functional>

namespace orvia::runner {

inline constexpr char WindowChannelName[] = "orvia/window";

// What the runner does with the app's word about its first page.
struct FirstPageCalls
{
    std::function<void()> hold = {};
    std::function<void()> drawn = {};
};

// The runner's side of "orvia/window". The app may call "positionHelpBesideMain" (places the
// help window, if one is open), "startWindowDrag" and "toggleMaximize" (both accepted and
// without effect here), and "holdUntilFirstPage" and "firstPageDrawn" (the app will say when
// its first page is drawn whole, and says it: handed to `firstPage`, ignored without one); each
// answers success without a value, any other method not-implemented. The runner tells the app
// about dragged links without waiting for answers.
class WindowChannel
{
public:
    explicit WindowChannel(engine::Messenger &messenger, FirstPageCalls firstPage = {});
    ~WindowChannel();

    void linkDragEntered();
    void linkDragExited();
    void linkDrop(const QByteArray &link);

    void handle(const engine::MethodCall &call, const engine::MethodResponder &responder) const;

private:
    Q_DISABLE_COPY_MOVE(WindowChannel)

    engine::MethodChannel m_channel;
    FirstPageCalls m_firstPage;
};

} // namespace orvia::runner
