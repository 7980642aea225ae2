#pragma once

// What the plain screen benchmarks share: their main() (a GUI application with the coroutine
// QML types, the case run with the program's arguments, the figures flushed and the rigs'
// teardown left unmeasured) and resident memory around a case, printed alike.

#include "process_memory.h"

#include <QCoroQml>
#include <QGuiApplication>
#include <QStringList>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace orvia::bench {

// Runs `run` with the program's arguments (the program's name first) in a QGuiApplication and
// ends the process with its status once its figures are out.
[[noreturn]] inline void runBench(
    int argc, char **argv, const std::function<int(const QStringList &)> &run)
{
    QGuiApplication app(argc, argv);
    QCoro::Qml::registerTypes();
    const int status = run(QGuiApplication::arguments());
    std::fflush(stdout);
    std::fflush(stderr);
    // The figures are out; the rigs' teardown is not measured.
    std::_Exit(status);
}

// The last of the program's arguments (after its name) that is no option ("--…"), read as a
// count; `fallback` when there is none.
[[nodiscard]] inline int countArgument(const QStringList &args, int fallback)
{
    int count = fallback;
    for (const QString &arg : args.mid(1)) {
        if (!arg.startsWith(QLatin1String("--")))
            count = arg.toInt();
    }
    return count;
}

// Resident memory at idle (once the allocator gave back what it freed), from which what a
// case keeps is counted.
class MemoryKept
{
public:
    MemoryKept() { markIdle(); }
    void markIdle()
    {
        malloc_trim(0);
        m_idle = test::residentBytes();
        m_idleHeap = test::heapInUseBytes();
    }
    [[nodiscard]] qint64 idle() const { return m_idle; }
    [[nodiscard]] qint64 aboveIdle() const { return test::residentBytes() - m_idle; }

    // "<what>: memory idle …, after … (… above idle, … times the answer), trimmed … above
    // idle, peak …, heap in use … above idle" for a case that read `answerBytes` (0: no answer
    // figure). The heap figure counts the blocks allocated and not freed, without the allocator's
    // free pages (glibc's main arena only, unless MALLOC_ARENA_MAX=1 makes it the only one). It
    // trims the heap, so it comes last.
    void print(const char *what, qint64 answerBytes) const
    {
        using test::mb;
        const qint64 after = test::residentBytes();
        malloc_trim(0);
        const qint64 trimmed = test::residentBytes();
        char times[64] = "";
        if (answerBytes > 0)
            std::snprintf(times, sizeof times, ", %.1f times the answer",
                double(after - m_idle) / double(answerBytes));
        std::printf("%s: memory idle %.1f MB, after %.1f MB (%.1f MB above idle%s), trimmed "
                    "%.1f MB above idle, peak %.1f MB, heap in use %.1f MB above idle\n",
            what, mb(m_idle), mb(after), mb(after - m_idle), times, mb(trimmed - m_idle),
            mb(test::peakResidentBytes()), mb(test::heapInUseBytes() - m_idleHeap));
    }

private:
    qint64 m_idle = 0;
    qint64 m_idleHeap = 0;
};

} // namespace orvia::bench
