#pragma once

#include <QObject>
#include <QQmlEngine>

namespace orvia {

class Clock;

// The composition root's clock as QML sees it: the singleton AppClock of one engine. The root
// installs its clock on the engine once, before anything QML-made asks for it; a controller
// that QML creates (and can hand no clock to its constructor) finds it through the engine that
// made it. A test installs its fake clock on its own engine the same way.
class AppClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Makes `clock` the clock of `engine`'s QML-made controllers; `clock` must outlive the
    // engine. A second install replaces the clock for the controllers made after it.
    static void install(QQmlEngine &engine, Clock &clock);
    // The clock installed on the engine that made `made`; null when `made` has no engine or
    // its engine has none installed.
    [[nodiscard]] static Clock *of(const QObject *made);

    // The singleton's factory: the instance the root installed on `engine` (null without one).
    static AppClock *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] Clock &clock() const { return *m_clock; }

private:
    AppClock(Clock &clock, QQmlEngine &engine);
    Q_DISABLE_COPY_MOVE(AppClock)

    [[nodiscard]] static AppClock *installedOn(const QQmlEngine *engine);

    Clock *m_clock;
};

// The clock of a QML-made controller: the one it was made with, else its engine's (looked up
// once, when it is first needed, since the engine is known only after construction). Without
// either, the engine was never given a clock: that is a wiring fault, reported and fatal.
[[nodiscard]] Clock &clockFor(const QObject &made, Clock *&given);

} // namespace orvia
