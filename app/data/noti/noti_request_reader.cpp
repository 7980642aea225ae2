#include "data/noti/noti_request_reader.h"

#include <QList>

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr QByteArrayView HeaderEnd = "\r\n\r\n";

} // namespace ORVIA_UNIT
} // namespace

NotiRequestReader::NotiRequestReader(qsizetype maxHeaderBytes, qsizetype maxBodyBytes)
    : m_maxHeaderBytes(std::max<qsizetype>(0, maxHeaderBytes))
    , m_maxBodyBytes(std::max<qsizetype>(0, maxBodyBytes))
{ }

void NotiRequestReader::append(QByteArrayView bytes)
{
    if (m_progress == Progress::Head) {
        // The blank line may have begun in the bytes before these.
        const qsizetype from
            = std::max<qsizetype>(0, m_head.size() - (ORVIA_UNIT::HeaderEnd.size() - 1));
        m_head += bytes;
        const qsizetype end = m_head.indexOf(ORVIA_UNIT::HeaderEnd, from);
        // The cap is on the head itself, wherever the reads happened to cut it.
        if (end < 0) {
            if (m_head.size() > m_maxHeaderBytes) {
                m_progress = Progress::Refused;
                m_head.clear();
            }
            return;
        }
        const qsizetype headLength = end + ORVIA_UNIT::HeaderEnd.size();
        if (headLength > m_maxHeaderBytes) {
            m_progress = Progress::Refused;
            m_head.clear();
            return;
        }
        const QByteArray rest = m_head.sliced(headLength);
        readHead(QByteArrayView(m_head).first(end));
        m_head.clear();
        // Counted even when the head refused its body: the rest of it is still to be taken.
        takeBody(rest);
        return;
    }
    takeBody(bytes);
}

void NotiRequestReader::readHead(QByteArrayView head)
{
    m_progress = Progress::Refused;
    const QList<QByteArray> lines = head.toByteArray().split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return;
    qint64 length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok || length < 0)
                return;
        } else if (name == "transfer-encoding") {
            // The streamer sends a length; a chunked body is not read.
            return;
        }
    }
    m_method = requestLine.at(0);
    m_target = requestLine.at(1);
    m_contentLength = length;
    m_hasHead = true;
    m_progress = length > m_maxBodyBytes ? Progress::Refused : Progress::Body;
}

void NotiRequestReader::takeBody(QByteArrayView bytes)
{
    if (!m_hasHead)
        return;
    m_bodySeen += bytes.size();
    if (m_progress != Progress::Body)
        return;
    const qsizetype wanted = qsizetype(m_contentLength) - m_body.size();
    m_body += bytes.first(std::min(wanted, bytes.size()));
    if (m_body.size() == m_contentLength)
        m_progress = Progress::Complete;
}

qint64 NotiRequestReader::unreadBodyBytes() const
{
    return m_hasHead ? std::max<qint64>(0, m_contentLength - m_bodySeen) : 0;
}

} // namespace orvia
