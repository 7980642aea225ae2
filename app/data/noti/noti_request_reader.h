#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace orvia {

// Reads one request of the notification server from bytes as they arrive: the head (request
// line and fields, up to its blank line) within `maxHeaderBytes`, then a body of the length the
// head names within `maxBodyBytes`. No socket: whatever a peer on the LAN sends can be fed to
// it, and bytes given at once or piece by piece end the same way.
//
// A head that does not end within its cap, that is not "<method> <target> HTTP/1.x", that names
// a bad or negative Content-Length or a Transfer-Encoding (a chunked body is not read), and a
// length beyond the body cap are refused. A body needs no more than its length: bytes beyond
// it are not kept.
class NotiRequestReader
{
public:
    enum class Progress { Head, Body, Complete, Refused };

    NotiRequestReader(qsizetype maxHeaderBytes, qsizetype maxBodyBytes);

    // Takes the next bytes. Once the request is complete or refused they are only counted.
    void append(QByteArrayView bytes);

    [[nodiscard]] Progress progress() const { return m_progress; }
    // True once the head was read and accepted, even when the body was then refused.
    [[nodiscard]] bool hasHead() const { return m_hasHead; }
    [[nodiscard]] const QByteArray &method() const { return m_method; }
    [[nodiscard]] const QByteArray &target() const { return m_target; }
    [[nodiscard]] qint64 contentLength() const { return m_contentLength; }
    // The body so far; once complete, exactly contentLength() bytes.
    [[nodiscard]] const QByteArray &body() const { return m_body; }
    // How many bytes of the body the head announced have not come yet: what a connection
    // answered early still takes and drops before closing. 0 without a head.
    [[nodiscard]] qint64 unreadBodyBytes() const;

private:
    void readHead(QByteArrayView head);
    void takeBody(QByteArrayView bytes);

    qsizetype m_maxHeaderBytes;
    qsizetype m_maxBodyBytes;
    Progress m_progress = Progress::Head;
    QByteArray m_head;
    bool m_hasHead = false;
    QByteArray m_method;
    QByteArray m_target;
    qint64 m_contentLength = 0;
    QByteArray m_body;
    // Body bytes received, kept or not.
    qint64 m_bodySeen = 0;
};

} // namespace orvia
