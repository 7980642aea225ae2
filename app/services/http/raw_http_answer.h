#pragma once

#include "services/http/body_limits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace orvia {

// The answer to a raw request as its bytes arrive: the header, then the body, decoded once
// (chunked or not) as it comes in and never kept beyond a cap. Pure, so it can be tested and
// fuzzed without a socket or an event loop.
class RawHttpAnswer
{
public:
    static constexpr qint64 MaximumBodyBytes = LargeMaxBodyBytes;
    static constexpr qsizetype MaximumHeaderBytes = 64 * 1024;
    // A chunk-size line or a trailer line.
    static constexpr qsizetype MaximumLineBytes = 8 * 1024;

    enum class Progress {
        NeedMore, // the answer is not complete yet
        Complete, // the whole answer is in; later bytes are ignored
        Failed, // it can never be read (see error()); later bytes are ignored
    };

    // `maximumBodyBytes`: the body as sent (chunk framing included) may not exceed it.
    explicit RawHttpAnswer(qint64 maximumBodyBytes = MaximumBodyBytes);

    // Takes the next bytes of the answer.
    Progress append(QByteArrayView bytes);
    [[nodiscard]] Progress progress() const { return m_progress; }
    // Why the answer failed; empty unless progress() is Failed.
    [[nodiscard]] const QString &error() const { return m_error; }

    // Once the peer closed: why what arrived is no whole answer (the header never completed,
    // a chunked body without its last chunk, a body shorter than its Content-Length), or
    // nothing when it is whole. An answer with neither length nor chunks ends with the close.
    [[nodiscard]] std::optional<QString> incompleteReason() const;

    // The status of the status line (0 when it has none that reads); 0 before the header.
    [[nodiscard]] int status() const { return m_status; }
    // The body as decoded so far.
    [[nodiscard]] const QByteArray &body() const { return m_body; }

    // The value of the first "Content-Length" header line (any case, blanks allowed), or
    // nothing when there is none or it does not parse.
    [[nodiscard]] static std::optional<qint64> contentLength(const QByteArray &header);

private:
    enum class Stage { Header, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Done };

    void readHeader(QByteArrayView &input);
    void readChunkSize(QByteArrayView &input);
    void readTrailer(QByteArrayView &input);
    // The next CRLF-ended line of `input` joined to what was kept of it before, without its
    // CRLF; nothing while the line is not complete.
    std::optional<QByteArray> takeLine(QByteArrayView &input);
    // Counts `size` bytes of the body as sent against the cap; false (and failed) past it.
    bool consume(qint64 size);
    void complete();
    void fail(QString error);
    void failBodyTooLarge();
    void failLineTooLong();

    qint64 m_maximumBodyBytes;
    Progress m_progress = Progress::NeedMore;
    Stage m_stage = Stage::Header;
    QString m_error;

    QByteArray m_pending; // the unfinished header or line
    int m_status = 0;
    bool m_chunked = false;
    std::optional<qint64> m_contentLength;
    qint64 m_received = 0; // bytes of the body as sent
    qint64 m_chunkLeft = 0; // of the current chunk's data, then of its CRLF
    QByteArray m_body;
};

} // namespace orvia
