#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QUrl>

#include <atomic>
#include <thread>

namespace orvia::test {

// An HTTP peer on a thread of its own that answers every connection with `head` and then a
// body that never ends, written as fast as the socket takes it: unlike a fake on the test's
// event loop, it keeps sending while the client's thread is busy. Chunked when `head` says so,
// in chunks of `chunkBytes`.
class EndlessPeer
{
public:
    explicit EndlessPeer(QByteArray head, int chunkBytes = 1024 * 1024);
    ~EndlessPeer();
    EndlessPeer(const EndlessPeer &) = delete;
    EndlessPeer &operator=(const EndlessPeer &) = delete;

    [[nodiscard]] QUrl url(const QString &path) const;
    // Bytes of body written so far, over every connection.
    [[nodiscard]] qint64 sent() const { return m_sent.load(); }

private:
    void serve();

    QByteArray m_head;
    int m_chunkBytes;
    QHostAddress m_address;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_sent = 0;
    std::thread m_thread;
};

} // namespace orvia::test
