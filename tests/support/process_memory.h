#pragma once

#include <QFile>
#include <QList>
#include <QtGlobal>

#include <malloc.h>
#include <unistd.h>

namespace orvia::test {

// This process's resident memory in bytes (Linux); 0 where it cannot be read.
[[nodiscard]] inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The most resident memory this process has held so far, in bytes (Linux's VmHWM); 0 where it
// cannot be read.
[[nodiscard]] inline qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// The heap bytes this process has allocated and not freed (glibc). Only the main arena is
// counted: call useOneHeapArena() first, so that every thread's allocations are in it.
[[nodiscard]] inline qint64 heapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// Every thread allocates from the main arena from now on, so that heapInUseBytes() sees it all.
inline void useOneHeapArena()
{
    mallopt(M_ARENA_MAX, 1);
}

// `bytes` in MiB, for figures.
[[nodiscard]] inline double mb(qint64 bytes)
{
    return bytes / 1048576.0;
}

} // namespace orvia::test
