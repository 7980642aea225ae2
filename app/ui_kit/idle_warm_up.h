#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;

namespace orvia {

// Loads what a screen not opened yet loads on its first showing, while the GUI thread has
// nothing else to do, so that its first showing costs what a later one does: its QML files are
// compiled (each a component loaded asynchronously and kept, never created: the engine's type
// loader then has the types ready) and the fonts it draws with are resolved (their font engines
// made, which the first is also the font database's first load).
//
// One step at a time, each once the event loop has gone idle (about to wait for events): a
// file's load is started, and the next step waits until the type loader has it (read and
// compiled on the loader's thread) and the loop is idle again; a font's step resolves one font.
// Nothing runs before start(); finished() comes once, after the last step, also when a file
// failed to load (it is logged and left out). The kept components go with this object.
class IdleWarmUp : public QObject
{
    Q_OBJECT

public:
    struct Work
    {
        // Files to compile, in order (qrc:/ URLs of the app's modules).
        QList<QUrl> files;
        // Fonts to resolve, after the files.
        QList<QFont> fonts;
    };

    IdleWarmUp(QQmlEngine &engine, Work work, QObject *parent = nullptr);
    ~IdleWarmUp() override;

    // Starts the steps; a second call does nothing.
    void start();
    [[nodiscard]] bool hasStarted() const { return m_started; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    // The files whose types are loaded and kept.
    [[nodiscard]] QList<QUrl> loadedFiles() const;
    // The longest a step held the GUI thread, and how many steps ran.
    [[nodiscard]] std::chrono::nanoseconds longestStep() const { return m_longestStep; }
    [[nodiscard]] int steps() const { return m_steps; }

Q_SIGNALS:
    void finished();

private:
    Q_DISABLE_COPY_MOVE(IdleWarmUp)

    void runWhenIdle();
    void step();
    void fileLoaded();
    // The next step once the loop is idle, or finished() after the last.
    void goOn();
    void finish();

    QPointer<QQmlEngine> m_engine;
    Work m_work;
    qsizetype m_nextFile = 0;
    qsizetype m_nextFont = 0;
    std::vector<std::unique_ptr<QQmlComponent>> m_components;
    // The component whose load runs; the steps wait for it.
    QQmlComponent *m_loading = nullptr;
    QMetaObject::Connection m_idle;
    bool m_started = false;
    bool m_finished = false;
    std::chrono::nanoseconds m_longestStep{0};
    int m_steps = 0;
};

} // namespace orvia
