#pragma once

// A loopback TCP relay that counts the bytes a server sends: a client given the relay's port
// reaches the server's, and every byte the server answers is counted on the way back. It runs
// on threads of its own (one to accept, one per connection), so the window's thread does not
// carry it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <thread>

namespace orvia::bench {

class CountedRelay
{
public:
    // Listens on a free loopback port and relays each connection to 127.0.0.1:`serverPort`.
    explicit CountedRelay(std::uint16_t serverPort) : m_serverPort(serverPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (m_listener < 0
            || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
        m_accepting = std::thread([this] { accept(); });
    }

    ~CountedRelay()
    {
        m_stopping = true;
        if (m_listener >= 0)
            ::shutdown(m_listener, SHUT_RDWR);
        if (m_accepting.joinable())
            m_accepting.join();
        const std::lock_guard lock(m_mutex);
        for (std::thread &connection : m_connections)
            connection.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    CountedRelay(const CountedRelay &) = delete;
    CountedRelay &operator=(const CountedRelay &) = delete;

    // The relay's port; 0 when it could not listen.
    [[nodiscard]] std::uint16_t port() const { return m_port; }
    // The bytes the server has sent to its clients so far (the TCP payload: every message
    // whole, its framing too).
    [[nodiscard]] std::int64_t serverBytes() const { return m_serverBytes.load(); }

private:
    static sockaddr_in loopback(std::uint16_t port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void accept()
    {
        while (!m_stopping) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            const std::lock_guard lock(m_mutex);
            m_connections.emplace_back([this, client] { relay(client); });
        }
    }

    // Copies both ways until either end closes, counting what comes from the server.
    void relay(int client)
    {
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = loopback(m_serverPort);
        if (server < 0
            || ::connect(server, reinterpret_cast<const sockaddr *>(&address), sizeof address)
                != 0) {
            ::close(client);
            if (server >= 0)
                ::close(server);
            return;
        }
        std::array<char, 65536> buffer{};
        std::array<pollfd, 2> ends{pollfd{client, POLLIN, 0}, pollfd{server, POLLIN, 0}};
        bool open = true;
        while (open && !m_stopping) {
            if (::poll(ends.data(), ends.size(), 200) < 0)
                break;
            for (size_t i = 0; i < ends.size() && open; ++i) {
                if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t got = ::read(ends[i].fd, buffer.data(), buffer.size());
                if (got <= 0) {
                    open = false;
                    break;
                }
                if (ends[i].fd == server)
                    m_serverBytes += got;
                const int to = ends[i].fd == server ? client : server;
                for (ssize_t sent = 0; sent < got && open;) {
                    const ssize_t wrote = ::write(to, buffer.data() + sent, size_t(got - sent));
                    open = wrote > 0;
                    sent += open ? wrote : 0;
                }
            }
        }
        ::close(client);
        ::close(server);
    }

    std::uint16_t m_serverPort = 0;
    std::uint16_t m_port = 0;
    int m_listener = -1;
    std::atomic<bool> m_stopping = false;
    std::atomic<std::int64_t> m_serverBytes = 0;
    std::mutex m_mutex;
    std::list<std::thread> m_connections;
    std::thread m_accepting;
};

} // namespace orvia::bench
