/*
 * Decodes an HTTP answer piece by piece as a state machine: append hands the input to the current
 * stage, which takes bytes from its front, and loops until the input is used up or the answer is
 * complete or failed. Unfinished headers and lines wait in m_pending between calls, while decoded
 * data collects in m_body. The header selects a chunked, counted or open-ended body. Body bytes,
 * chunk framing included, are counted by consume against the cap. Once the peer has closed,
 * incompleteReason judges whether the answer is whole.
 */
#include "services/http/raw_http_answer.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isChunked(const QByteArray &header)
{
    for (const QByteArray &line : header.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // A substring match, so a list such as "gzip, chunked" counts too; only the chunk framing
        // is undone later, not the gzip.
        if (line.left(colon).trimmed().toLower() == "transfer-encoding"
            && line.mid(colon + 1).toLower().contains("chunked"))
            return true;
    }
    return false;
}

int statusOf(const QByteArray &header)
{
    const qsizetype lineEnd = header.indexOf("\r\n");
    const QString statusLine = QString::fromLatin1(lineEnd < 0 ? header : header.left(lineEnd));
    bool ok = false;
    // "HTTP/1.1 200 OK" gives "200" at index 1. With fewer than two words value() returns an empty
    // string, which fails to parse and ends as 0.
    const int status = statusLine.split(u' ', Qt::SkipEmptyParts).value(1).toInt(&ok);
    return ok ? status : 0;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

RawHttpAnswer::RawHttpAnswer(qint64 maximumBodyBytes) : m_maximumBodyBytes(maximumBodyBytes)
{ }

RawHttpAnswer::Progress RawHttpAnswer::append(QByteArrayView input)
{
    while (!input.isEmpty() && m_progress == Progress::NeedMore) {
        switch (m_stage) {
        case Stage::Header:
            readHeader(input);
            break;
        case Stage::Body: {
            // With a length of 10 and 7 bytes stored, 5 new bytes yield 3, and the other 2 are
            // ignored. Without a length everything up to the close is body.
            const qint64 size = m_contentLength
                ? std::min<qint64>(input.size(), *m_contentLength - m_body.size())
                : input.size();
            // A refusal has already set Failed, so this break also ends the loop although input
            // has not advanced.
            if (!consume(size))
                break;
            m_body.append(input.first(size));
            input = input.sliced(size);
            if (m_contentLength && m_body.size() == *m_contentLength)
                complete();
            break;
        }
        case Stage::ChunkSize:
            readChunkSize(input);
            break;
        case Stage::ChunkData:
        case Stage::ChunkDataEnd: {
            const qint64 size = std::min<qint64>(input.size(), m_chunkLeft);
            if (!consume(size))
                break;
            if (m_stage == Stage::ChunkData)
                m_body.append(input.first(size));
            input = input.sliced(size);
            m_chunkLeft -= size;
            if (m_chunkLeft > 0)
                break;
            // The CRLF after a chunk's data is skipped, then the next size line follows.
            m_stage = m_stage == Stage::ChunkData ? Stage::ChunkDataEnd : Stage::ChunkSize;
            // m_stage is already the new stage here. For a chunk of 3 bytes m_chunkLeft runs 3, 0,
            // then 2 for the CRLF, then 0 until the next size line is read.
            m_chunkLeft = m_stage == Stage::ChunkDataEnd ? 2 : 0;
            break;
        }
        case Stage::Trailer:
            readTrailer(input);
            break;
        case Stage::Done:
            break;
        }
    }
    return m_progress;
}

void RawHttpAnswer::readHeader(QByteArrayView &input)
{
    // The end may straddle the bytes kept before and the new ones.
    const qsizetype searchFrom = std::max<qsizetype>(0, m_pending.size() - 3);
    // At least 4, so each call makes progress: a longer unfinished header would have failed in the
    // call before.
    const qsizetype room = MaximumHeaderBytes + 4 - m_pending.size();
    const QByteArrayView taken = input.first(std::min(input.size(), room));
    m_pending.append(taken);
    // With 100 bytes kept, 50 taken and the end found at 120, 26 bytes lie past the blank line, so
    // input advances by only 24.
    const qsizetype end = m_pending.indexOf("\r\n\r\n", searchFrom);
    if (end < 0) {
        input = input.sliced(taken.size());
        if (m_pending.size() > MaximumHeaderBytes)
            fail(u"RawHttp answer header longer than %1 bytes"_s.arg(MaximumHeaderBytes));
        return;
    }
    // What followed the header in these bytes is the body's beginning.
    input = input.sliced(taken.size() - (m_pending.size() - end - 4));
    const QByteArray header = m_pending.left(end);
    m_pending.clear();
    m_status = statusOf(header);
    m_chunked = isChunked(header);
    // Chunked framing overrides a Content-Length, which is then not even parsed.
    m_contentLength = m_chunked ? std::nullopt : contentLength(header);
    if (m_chunked) {
        m_stage = Stage::ChunkSize;
    } else if (m_contentLength && *m_contentLength > m_maximumBodyBytes) {
        failBodyTooLarge();
    } else {
        m_stage = Stage::Body;
        // The whole body's room at once (within the cap): a body of tens of megabytes grown
        // step by step is copied on the way and briefly held twice.
        if (m_contentLength)
            m_body.reserve(qsizetype(*m_contentLength));
        // An empty body has to complete here, since no further byte may come to trigger it. An
        // absent length does not equal 0, so such a body stays at NeedMore until the peer closes.
        if (m_contentLength == 0)
            complete();
    }
}

void RawHttpAnswer::readChunkSize(QByteArrayView &input)
{
    const std::optional<QByteArray> line = takeLine(input);
    if (!line)
        return;
    // The size may carry extensions after ";".
    const qsizetype extensions = line->indexOf(';');
    const QByteArray sizeText = (extensions < 0 ? *line : line->left(extensions)).trimmed();
    bool ok = false;
    // Sizes are hexadecimal: "1A;name=x" is cut to "1A" and gives 26.
    const qint64 size = sizeText.toLongLong(&ok, 16);
    if (!ok || size < 0) {
        fail(u"RawHttp chunk size is not a number: %1"_s.arg(QString::fromLatin1(sizeText)));
        return;
    }
    // Checked before anything is added: a size near the largest number must not overflow.
    if (size > m_maximumBodyBytes - m_received) {
        failBodyTooLarge();
        return;
    }
    // Size 0 marks the last chunk, which has no data of its own, so the trailer follows directly.
    m_stage = size == 0 ? Stage::Trailer : Stage::ChunkData;
    m_chunkLeft = size;
}

void RawHttpAnswer::readTrailer(QByteArrayView &input)
{
    // Optional trailer lines, then the empty line that ends the body.
    const std::optional<QByteArray> line = takeLine(input);
    // A trailer line with content is dropped, and append's loop calls again for the next one.
    if (line && line->isEmpty())
        complete();
}

// Nothing is returned both for an unfinished line and after a failure; callers just return, as
// append's loop checks m_progress.
std::optional<QByteArray> RawHttpAnswer::takeLine(QByteArrayView &input)
{
    for (qsizetype from = 0;;) {
        const qsizetype newline = input.indexOf('\n', from);
        if (newline < 0)
            break;
        // The CR before it may have come with the bytes before.
        const char before
            = newline > 0 ? input[newline - 1] : (m_pending.isEmpty() ? '\0' : m_pending.back());
        from = newline + 1;
        // A bare LF does not end a line; it stays part of it and the search goes on behind it.
        if (before != '\r')
            continue;
        // Counts the new bytes only: those in m_pending were counted when they were stored.
        if (!consume(from))
            return std::nullopt;
        QByteArray line = std::exchange(m_pending, {});
        line.append(input.first(from));
        input = input.sliced(from);
        line.chop(2);
        if (line.size() > MaximumLineBytes) {
            failLineTooLong();
            return std::nullopt;
        }
        return line;
    }
    if (!consume(input.size()))
        return std::nullopt;
    m_pending.append(input);
    input = {};
    // Past this even a CR at the end leaves too long a line.
    if (m_pending.size() > MaximumLineBytes + 1)
        failLineTooLong();
    return std::nullopt;
}

void RawHttpAnswer::failLineTooLong()
{
    fail(u"RawHttp chunk line longer than %1 bytes"_s.arg(MaximumLineBytes));
}

bool RawHttpAnswer::consume(qint64 size)
{
    // Compares with what is left instead of adding first, so a huge size cannot overflow. With a
    // cap of 100 and 90 received, 10 passes and 11 fails.
    if (size > m_maximumBodyBytes - m_received) {
        failBodyTooLarge();
        return false;
    }
    m_received += size;
    return true;
}

void RawHttpAnswer::complete()
{
    m_stage = Stage::Done;
    m_progress = Progress::Complete;
}

void RawHttpAnswer::failBodyTooLarge()
{
    fail(u"RawHttp answer body over its limit of %1 bytes"_s.arg(m_maximumBodyBytes));
}

void RawHttpAnswer::fail(QString error)
{
    m_progress = Progress::Failed;
    m_error = std::move(error);
    m_pending.clear();
    // The partial body is dropped, so body() is empty after a failure, while status() keeps its
    // value.
    m_body.clear();
}

std::optional<QString> RawHttpAnswer::incompleteReason() const
{
    if (m_progress == Progress::Complete)
        return std::nullopt;
    if (m_progress == Progress::Failed)
        return m_error;
    // Must come before the checks below, whose fields are not set until the header has been read.
    if (m_stage == Stage::Header)
        return u"RawHttp answer ended before its header was complete"_s;
    if (m_chunked)
        return u"RawHttp chunked body cut off before its last chunk"_s;
    if (m_contentLength) {
        return u"RawHttp body shorter than its Content-Length: %1 of %2 bytes"_s.arg(m_body.size())
            .arg(*m_contentLength);
    }
    // With neither chunks nor a length, the close itself marks the end of the body.
    return std::nullopt;
}

std::optional<qint64> RawHttpAnswer::contentLength(const QByteArray &header)
{
    for (const QByteArray &rawLine : header.split('\n')) {
        const QByteArray line = rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine;
        const qsizetype colon = line.indexOf(':');
        if (colon < 1)
            continue;
        if (line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qint64 value = line.mid(colon + 1).trimmed().toLongLong(&ok);
        // The first matching line decides, even when its value is negative or no number; later
        // ones are not looked at.
        return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace orvia
