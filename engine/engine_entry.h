#pragma once

#include <QStringList>

class QQmlEngine;
class QQuickWindow;

namespace orvia::engine {

class Messenger;

// What the engine host hands the app's entry. The app and the runner each link their own copy
// of the engine library; this interface is abstract so that the app reaches the host's objects
// only through the host's own code, and no state of the engine library is kept twice.
class EngineContext
{
public:
    // The engine the app loads its QML into. Objects the app creates for the whole run are
    // best parented to it: they are destroyed when the engine stops, after the window and its
    // items.
    [[nodiscard]] virtual QQmlEngine *qmlEngine() const = 0;

    // The top-level window. The host owns it and shows it once the app has drawn its first
    // frame into it; the app puts its root item into the window's content item.
    [[nodiscard]] virtual QQuickWindow *window() const = 0;

    // The app's end of the method channels to the runner.
    [[nodiscard]] virtual Messenger &messenger() const = 0;

    // The command-line arguments, without the program name, in order. An argument that was
    // not valid text is an empty text in its place.
    [[nodiscard]] virtual QStringList arguments() const = 0;

    // The folder of the app's files on disk.
    [[nodiscard]] virtual QString assetsPath() const = 0;

    // The app reports each secondary window it opens (the keyboard-help window), so that the
    // runner can title it, tie it to the main window and place it.
    virtual void secondaryWindowCreated(QQuickWindow *window) = 0;

protected:
    ~EngineContext() = default;
};

} // namespace orvia::engine

// The one function the app library exports. The engine host resolves it by this name once the
// engine and its window exist, and calls it on the window thread. It returns 0 once the app has
// started (its root is loaded; the rest may go on asynchronously), anything else when it could
// not start, which makes the host fail.
#define ORVIA_APP_ENTRY_NAME "orvia_app_main"

extern "C" {
using OrviaAppEntry = int (*)(orvia::engine::EngineContext *context);
}
