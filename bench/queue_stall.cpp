// The GUI thread while a queue file at the size cap (about 60 MB) comes over loopback, is read,
// shown in the queue tab's controller and list model, and then while the player's state
// arrives once a second: the longest turn of the GUI thread's event loop in each phase, seen
// by a 5 ms timer on that thread, the time until the rows are shown, and the memory used. The
// file comes from a server thread of the program's own, so sending it costs the GUI thread
// nothing; another answers the control port's requests (the checksum, the position) at once
// with an empty record, as a streamer whose checksum the app does not hold, so the time shown
// is the file's and not the client's retries of a port that refuses. The memory is counted from
// the start of the load: what making the sample file took is given back to the system first, and
// the peak is set back to the resident size then. A plain program (it prints its figures); run
// it in a network namespace of its own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/queue_stall [MB]'   (one line)

#include "../tests/queue/queue_bloc_rig.h"
#include "bench_wait.h"
#include "orvia_one/features/queue/bloc/queue_tab_controller.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "queue_file_sample.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <QTimer>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

constexpr qsizetype FileBytes = 60'000'000;

// Answers every request on its port with one body, from a thread of its own: a short text, or
// the whole of an open file (sent by the kernel from the file, so the program holds no copy of
// it and the memory measured is the app's).
class FileServer
{
public:
    FileServer(QByteArray body, quint16 port) : m_body(std::move(body)), m_port(port) { }
    FileServer(int file, qint64 size, quint16 port) : m_file(file), m_size(size), m_port(port) { }
    ~FileServer()
    {
        m_stop = true;
        if (m_listener >= 0)
            ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    // Binds the first free loopback address from `first` on.
    std::optional<QString> start(int first = 200)
    {
        for (int last = first; last < 250; ++last) {
            m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_port = htons(m_port);
            at.sin_addr.s_addr = htonl((127u << 24) | unsigned(last));
            if (::bind(m_listener, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0
                && ::listen(m_listener, 4) == 0) {
                m_thread = std::thread([this] { serve(); });
                return u"127.0.0.%1"_s.arg(last);
            }
            ::close(m_listener);
            m_listener = -1;
        }
        return std::nullopt;
    }

private:
    void serve()
    {
        const qint64 size = m_file >= 0 ? m_size : m_body.size();
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                "Content-Length: "
            + QByteArray::number(size) + "\r\nConnection: close\r\n\r\n";
        while (!m_stop) {
            const int peer = ::accept(m_listener, nullptr, nullptr);
            if (peer < 0)
                return;
            // The request whole, its body too: a socket closed with bytes unread is reset, and
            // the client would take the answer for a failure.
            QByteArray request;
            char buffer[4096];
            qsizetype end = -1;
            while (end < 0 || request.size() < end) {
                const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, got);
                if (const qsizetype head = request.indexOf("\r\n\r\n"); end < 0 && head >= 0)
                    end = head + 4 + bodyLength(request.first(head));
            }
            for (const QByteArray *part : {&head, static_cast<const QByteArray *>(&m_body)}) {
                for (qsizetype sent = 0; sent < part->size();) {
                    const ssize_t wrote
                        = ::send(peer, part->constData() + sent, part->size() - sent, MSG_NOSIGNAL);
                    if (wrote <= 0)
                        break;
                    sent += wrote;
                }
            }
            for (off_t offset = 0; m_file >= 0 && offset < m_size;) {
                if (::sendfile(peer, m_file, &offset, size_t(m_size - offset)) <= 0)
                    break;
            }
            ::close(peer);
        }
    }

    static qsizetype bodyLength(const QByteArray &head)
    {
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                return line.mid(15).trimmed().toLongLong();
        }
        return 0;
    }

    QByteArray m_body;
    int m_file = -1;
    qint64 m_size = 0;
    quint16 m_port;
    int m_listener = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
};

struct BenchPlaybackEvent
{
    PlayerBlocState state = {};
};

// A player whose state the program sets, as the state poll would.
class BenchPlayer : public AbstractPlayerBloc
{
public:
    BenchPlayer()
    {
        on<BenchPlaybackEvent>(
            [](BenchPlaybackEvent event, Emitter emitter) { emitter(std::move(event.state)); });
    }
    QCoro::QmlTask blocToToggle() override { return none(); }
    QCoro::QmlTask blocToNext() override { return none(); }
    QCoro::QmlTask blocToPrev() override { return none(); }

private:
    static QCoro::Task<QString> noKey() { co_return QString(); }
    static QCoro::QmlTask none() { return noKey(); }
};

// Runs the event loop for `ms` or until `done`; the rig's fake clock keeps up with real time,
// so the holder's timers (a retry of the position read, whose port here answers nothing) run.
template<typename Done>
void runFor(test::FakeClock &clock, int ms, Done done)
{
    QElapsedTimer waited;
    waited.start();
    qint64 advanced = 0;
    while (waited.elapsed() < ms && !done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 now = waited.elapsed();
        clock.advance(int(now - advanced));
        advanced = now;
    }
}

void runFor(test::FakeClock &clock, int ms)
{
    runFor(clock, ms, [] { return false; });
}

// The peak resident size (VmHWM) set back to the resident size now.
void resetPeak()
{
    QFile file(u"/proc/self/clear_refs"_s);
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

QByteArray status(const char *field)
{
    QFile file(u"/proc/self/status"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).simplified();
    }
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::bench

int main(int argc, char **argv)
{
    using namespace orvia;
    using namespace orvia::bench::ORVIA_UNIT;
    QGuiApplication app(argc, argv);

    // Entries of the seven forms in turn, as many as fill the cap's 60 MB.
    const qsizetype perEntry = test::queueFileSample(700).size() / 700;
    // A smaller file for a quick look: the size in MB as the argument.
    const qsizetype bytes = argc > 1 ? qsizetype(QByteArray(argv[1]).toDouble() * 1e6) : FileBytes;
    const int entries = int(bytes / perEntry);
    QTemporaryFile file;
    if (!file.open() || file.write(test::queueFileSample(entries)) < 0 || !file.flush()) {
        std::fprintf(stderr, "no temporary file for the queue file\n");
        return 1;
    }
    const qint64 fileBytes = file.size();
    FileServer server(file.handle(), fileBytes, 9285);
    const std::optional<QString> address = server.start();
    if (!address) {
        std::fprintf(stderr, "no free loopback address on port 9285\n");
        return 1;
    }
    FileServer control("{}", 9283);
    if (control.start(address->section(u'.', 3).toInt()) != address) {
        std::fprintf(stderr, "port 9283 of %s is taken\n", qPrintable(*address));
        return 1;
    }

    test::QueueBlocRig rig;
    rig.connection.ip = *address;
    // The control port in plain http, as streamers whose record says so: its server is as
    // plain as the file's.
    rig.connection.useHttps = false;
    BenchPlayer player;
    PlayerBlocState playing{.isLoaded = true};
    playing.playback.playType = u"MUSIC"_s;
    playing.playback.isPlaying = true;
    // Library entries (every seventh) near the end: the search for them reads nearly all rows.
    const int last = (entries - 1) / 7 * 7;
    playing.playback.title = u"Song %1"_s.arg(last);
    player.add(BenchPlaybackEvent{playing});
    QueueTabController tab;
    tab.setBloc(rig.bloc.get());
    tab.setPlayer(&player);
    QueueListModel *model = rig.bloc->model();

    orvia::bench::GuiTurnWatchdog watchdog;
    runFor(rig.clock, 200);
    // What the sample's making left in the allocator goes back, and the peak starts here.
    malloc_trim(0);
    resetPeak();
    const QByteArray before = status("VmRSS:");
    watchdog.reset();
    QElapsedTimer shown;
    shown.start();
    rig.bloc->add(QueueFetchEvent{});
    runFor(rig.clock, 120'000, [&] { return model->count() == entries; });
    const qint64 shownMs = shown.elapsed();
    runFor(rig.clock, 500);
    const double loadStall = watchdog.longestMs();

    // Twenty player states a second apart in time, one every 100 ms here: the elapsed time
    // moves on; half-way the next track starts.
    watchdog.reset();
    for (int second = 0; second < 20; ++second) {
        playing.playback.positionSec = second;
        if (second == 10)
            playing.playback.title = u"Song %1"_s.arg(last - 7);
        player.add(BenchPlaybackEvent{playing});
        runFor(rig.clock, 100);
    }
    const double updateStall = watchdog.longestMs();

    std::printf("queue file: %d entries, %.1f MB; rows shown %d (playing row %d)\n", entries,
        double(fileBytes) / 1e6, model->count(), tab.property("playingRow").toInt());
    std::printf("fetched, read and shown in %lld ms; longest GUI-thread turn %.1f ms\n",
        static_cast<long long>(shownMs), loadStall);
    std::printf("20 player updates: longest GUI-thread turn %.1f ms\n", updateStall);
    const QByteArray peak = status("VmHWM:");
    std::printf("RSS before the load %s; after %s, peak %s\n", before.constData(),
        status("VmRSS:").constData(), peak.constData());
    // The figure in kB, of 1024 bytes.
    std::printf("peak RSS %.2f times the file\n",
        peak.split(' ').value(0).toDouble() * 1024 / double(fileBytes));
    return model->count() == entries ? 0 : 1;
}
