#include "ui_kit/app_clock.h"

#include "core/clock.h"

namespace orvia {

AppClock::AppClock(Clock &clock, QQmlEngine &engine) : QObject(&engine), m_clock(&clock)
{ }

void AppClock::install(QQmlEngine &engine, Clock &clock)
{
    // The engine may hold the singleton already: the one instance stays, with the new clock.
    if (AppClock *installed = installedOn(&engine))
        installed->m_clock = &clock;
    else
        new AppClock(clock, engine);
}

AppClock *AppClock::installedOn(const QQmlEngine *engine)
{
    return engine ? engine->findChild<AppClock *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

Clock *AppClock::of(const QObject *made)
{
    const AppClock *installed = installedOn(made ? qmlEngine(made) : nullptr);
    return installed ? installed->m_clock : nullptr;
}

AppClock *AppClock::create(QQmlEngine *engine, QJSEngine *)
{
    AppClock *installed = installedOn(engine);
    // The engine reads the instance; the root keeps it (it goes with the engine).
    if (installed)
        QJSEngine::setObjectOwnership(installed, QJSEngine::CppOwnership);
    return installed;
}

Clock &clockFor(const QObject &made, Clock *&given)
{
    if (!given)
        given = AppClock::of(&made);
    if (!given)
        qFatal("%s: made without a clock, and its QML engine has no AppClock installed",
            made.metaObject()->className());
    return *given;
}

} // namespace orvia

#include "moc_app_clock.cpp"
