#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace orvia {

// The HEAD requests of the folder-cover probe, on a client of their own: it reaches only the
// streamer's image port ("http://<streamer>:8080"), follows no redirect, uses no proxy, and
// gives up after 1.5 s without an answer (connecting included).
class FolderCoverHeadClient
{
public:
    static constexpr quint16 ImagePort = 8080;
    static constexpr std::chrono::milliseconds Timeout{1500};

    FolderCoverHeadClient();
    ~FolderCoverHeadClient();
    FolderCoverHeadClient(const FolderCoverHeadClient &) = delete;
    FolderCoverHeadClient &operator=(const FolderCoverHeadClient &) = delete;

    // Whether HEAD "http://<host>:8080<encodedPath>" answers with a status from 200 to 299;
    // false for any other status, a time-out or a failure. `host` is the streamer's address
    // as the device record holds it; `encodedPath` begins with "/" and is encoded already.
    [[nodiscard]] QCoro::Task<bool> exists(QString host, QString encodedPath);

private:
    // Shared with the requests in flight, so that a request outliving the client ends cleanly.
    std::shared_ptr<QNetworkAccessManager> m_network;
};

} // namespace orvia
