#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <chrono>

namespace orvia::runner {

// What one hand-off connection may take from the running instance. Command lines are far below
// these; they only keep a stray or hostile writer of the same user from filling memory or
// holding connections open.
struct HandOffLimits
{
    // Above any argument the kernel passes (128 KiB) and any real command line.
    qsizetype maximumMessageBytes = 1024 * 1024;
    // Connections whose message is still coming in; more are closed at once.
    int maximumPendingConnections = 16;
    // From the connection to the whole message; the second start gives up after 3 s itself.
    std::chrono::milliseconds pendingTime = std::chrono::seconds(5);
};

// The wire form of a hand-off: the tag "OOH1", the number of arguments, then each argument as
// its length and its bytes, numbers as 32-bit big-endian.
[[nodiscard]] QByteArray encodeHandOff(const QList<QByteArray> &arguments);

// Reads one hand-off as its bytes arrive, each byte looked at once. Pure, so it can be tested
// and fuzzed without a socket.
class HandOffReader
{
public:
    static constexpr quint32 MaximumArguments = 4096;

    enum class Progress {
        NeedMore,
        Complete, // arguments() holds the message
        Malformed, // no hand-off (wrong tag, too many or too long arguments, bytes after the
                   // message, more than the message cap); nothing more is read
    };

    explicit HandOffReader(qsizetype maximumMessageBytes = HandOffLimits().maximumMessageBytes);

    Progress append(QByteArrayView bytes);
    [[nodiscard]] Progress progress() const { return m_progress; }
    [[nodiscard]] const QList<QByteArray> &arguments() const { return m_arguments; }

private:
    enum class Stage { Tag, Count, Length, Argument };

    // Moves bytes of `input` into m_field until it holds `size`; false while it holds fewer.
    bool fill(QByteArrayView &input, qsizetype size);
    quint32 takeNumber();
    Progress fail();

    qsizetype m_maximumMessageBytes;
    qsizetype m_received = 0;
    Progress m_progress = Progress::NeedMore;
    Stage m_stage = Stage::Tag;
    QByteArray m_field; // the number or argument being read
    quint32 m_count = 0;
    quint32 m_argumentSize = 0;
    QList<QByteArray> m_arguments;
};

} // namespace orvia::runner
