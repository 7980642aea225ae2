#include "fakes/endless_peer.h"

#include "loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace orvia::test {

EndlessPeer::EndlessPeer(QByteArray head, int chunkBytes)
    : m_head(std::move(head)), m_chunkBytes(chunkBytes), m_address(nextLoopbackAddress())
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(m_address.toIPv4Address());
    if (m_listener < 0
        || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0) {
        qWarning("endless peer: cannot listen on %s", qPrintable(m_address.toString()));
        return;
    }
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

EndlessPeer::~EndlessPeer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QUrl EndlessPeer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_address.toString());
    url.setPort(m_port);
    url.setPath(path);
    return url;
}

void EndlessPeer::serve()
{
    // What one write sends: a megabyte at least, of as many chunks as that takes.
    QByteArray chunk(m_chunkBytes, 'x');
    if (m_head.toLower().contains("transfer-encoding: chunked"))
        chunk = QByteArray::number(m_chunkBytes, 16) + "\r\n" + chunk + "\r\n";
    chunk = chunk.repeated(std::max<qsizetype>(1, 1024 * 1024 / chunk.size()));
    std::vector<int> clients;
    // What is still to be written to each client of the current chunk.
    std::vector<qsizetype> offsets;
    while (!m_stop) {
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        for (const int client : clients)
            watched.push_back({client, POLLOUT, 0});
        if (::poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                // The request is not read: the answer is the same whatever was asked.
                ::send(client, m_head.constData(), size_t(m_head.size()), MSG_NOSIGNAL);
                clients.push_back(client);
                offsets.push_back(0);
            }
        }
        for (size_t i = 0; i < clients.size();) {
            const short events = watched.size() > i + 1 ? watched[i + 1].revents : 0;
            if (events & (POLLERR | POLLHUP)) {
                ::close(clients[i]);
                clients.erase(clients.begin() + qsizetype(i));
                offsets.erase(offsets.begin() + qsizetype(i));
                watched.erase(watched.begin() + qsizetype(i) + 1);
                continue;
            }
            if (events & POLLOUT) {
                const ssize_t written = ::send(clients[i], chunk.constData() + offsets[i],
                    size_t(chunk.size() - offsets[i]), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (written > 0) {
                    m_sent += written;
                    offsets[i] = (offsets[i] + written) % chunk.size();
                }
            }
            ++i;
        }
    }
    for (const int client : clients)
        ::close(client);
}

} // namespace orvia::test
