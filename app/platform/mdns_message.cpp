/*
 * Turns a Message into DNS wire bytes and back, and TXT strings into key and value pairs and back.
 * Encoding appends big-endian fields to one buffer, which encodeMessage drops whole as soon as a
 * helper returns false. Decoding walks the bytes with one Reader whose failure flag stays set once
 * raised, so several fields can be read before a single check. Each record's data is then parsed
 * by a second Reader that ends where the data ends.
 */
#include "platform/mdns_message.h"

#include <QStringDecoder>
#include <QtEndian>

namespace orvia::mdns {

namespace {
namespace ORVIA_UNIT {

constexpr int MaxLabelBytes = 63;
constexpr int MaxNameBytes = 255;
constexpr int HeaderBytes = 12;
constexpr int CompressionMask = 0xC0;

void appendU16(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

void appendU32(QByteArray &out, quint32 value)
{
    appendU16(out, quint16(value >> 16));
    appendU16(out, quint16(value & 0xFFFF));
}

// On failure the bytes written so far stay in `out`, so a caller that gets false must discard the
// buffer. An empty name writes just the zero byte, the root.
bool appendName(QByteArray &out, const Name &name)
{
    // Starts at 1 for the closing zero byte: {"_http", "_tcp", "local"} comes to 1 + 6 + 5 + 6 =
    // 18.
    int total = 1;
    for (const QString &label : name) {
        // The limit counts UTF-8 bytes, not characters: 32 two-byte letters make 64 bytes and are
        // refused.
        const QByteArray bytes = label.toUtf8();
        if (bytes.isEmpty() || bytes.size() > MaxLabelBytes)
            return false;
        total += int(bytes.size()) + 1;
        if (total > MaxNameBytes)
            return false;
        out.append(char(bytes.size()));
        out.append(bytes);
    }
    out.append('\0');
    return true;
}

bool recordData(const ResourceRecord &record, QByteArray &data)
{
    switch (record.type) {
    case TypePtr:
        return appendName(data, record.target);
    case TypeSrv:
        appendU16(data, record.srv.priority);
        appendU16(data, record.srv.weight);
        appendU16(data, record.srv.port);
        return appendName(data, record.srv.target);
    case TypeTxt:
        for (const QByteArray &text : record.txt) {
            if (text.size() > 255)
                return false;
            data.append(char(text.size()));
            data.append(text);
        }
        if (record.txt.isEmpty())
            data.append('\0'); // a TXT record always holds at least one string
        return true;
    case TypeA: {
        if (record.address.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
        appendU32(data, record.address.toIPv4Address());
        return true;
    }
    case TypeAaaa: {
        if (record.address.protocol() != QAbstractSocket::IPv6Protocol)
            return false;
        const Q_IPV6ADDR bytes = record.address.toIPv6Address();
        data.append(reinterpret_cast<const char *>(bytes.c), 16);
        return true;
    }
    default:
        data = record.rdata;
        return true;
    }
}

bool appendRecord(QByteArray &out, const ResourceRecord &record)
{
    if (!appendName(out, record.name))
        return false;
    // Built apart from `out` because the length field precedes the data and is known only once the
    // data is complete.
    QByteArray data;
    if (!recordData(record, data) || data.size() > 0xFFFF)
        return false;
    appendU16(out, record.type);
    appendU16(out, quint16((record.recordClass & 0x7FFF) | (record.cacheFlush ? 0x8000 : 0)));
    appendU32(out, record.ttl);
    appendU16(out, quint16(data.size()));
    out.append(data);
    return true;
}

// A cursor over bytes it does not own, so the buffer must outlive it and the views from take(). A
// read that does not fit sets the failure flag and yields zero or an empty value, so results count
// only while failed() is false.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) { }

    [[nodiscard]] qsizetype position() const { return m_pos; }
    [[nodiscard]] qsizetype remaining() const { return m_bytes.size() - m_pos; }
    [[nodiscard]] bool failed() const { return m_failed; }

    quint8 u8()
    {
        if (remaining() < 1)
            return fail(), 0;
        return quint8(m_bytes[m_pos++]);
    }
    quint16 u16()
    {
        // Read in its own statement: the operands of `|` have no fixed order, so two calls in one
        // expression could swap the bytes.
        const quint16 high = u8();
        return quint16((high << 8) | u8());
    }
    quint32 u32()
    {
        const quint32 high = u16();
        return (high << 16) | u16();
    }
    QByteArrayView take(qsizetype count)
    {
        if (count < 0 || remaining() < count)
            return fail(), QByteArrayView();
        const QByteArrayView part = m_bytes.sliced(m_pos, count);
        m_pos += count;
        return part;
    }

    // A name at the current position, following compression pointers. Each pointer must
    // point before the label that holds it, so a chain of pointers always ends.
    Name name()
    {
        Name labels;
        qsizetype cursor = m_pos;
        qsizetype resumeAt = -1;
        int total = 1;
        for (;;) {
            if (cursor >= m_bytes.size())
                return fail(), Name();
            const quint8 length = quint8(m_bytes[cursor]);
            if ((length & CompressionMask) == CompressionMask) {
                if (cursor + 1 >= m_bytes.size())
                    return fail(), Name();
                // The low 14 bits are an offset from the start of the message: C0 0C gives 12, C1
                // 05 gives 261. A Reader used for names must therefore begin at the message's
                // first byte.
                const qsizetype target = ((length & 0x3F) << 8) | quint8(m_bytes[cursor + 1]);
                if (target >= cursor)
                    return fail(), Name();
                // Only the first pointer sets this. If one at offset 40 leads to 12, reading
                // resumes at 42, whatever further jumps follow.
                if (resumeAt < 0)
                    resumeAt = cursor + 2;
                cursor = target;
                continue;
            }
            if ((length & CompressionMask) != 0)
                return fail(), Name(); // the reserved label kinds
            if (length == 0) {
                m_pos = resumeAt < 0 ? cursor + 1 : resumeAt;
                return labels;
            }
            // Labels reached through pointers count too, which ends a pointer back to labels that
            // run into it again: with a one-letter label at 12 and a pointer at 14 to 12, each
            // pass adds 2 until 257 fails.
            total += length + 1;
            if (total > MaxNameBytes || cursor + 1 + length > m_bytes.size())
                return fail(), Name();
            labels.append(QString::fromUtf8(m_bytes.sliced(cursor + 1, length)));
            cursor += 1 + length;
        }
    }

    void fail() { m_failed = true; }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

bool readRecord(Reader &reader, QByteArrayView whole, ResourceRecord &record)
{
    record.name = reader.name();
    record.type = reader.u16();
    const quint16 classBits = reader.u16();
    record.recordClass = classBits & 0x7FFF;
    record.cacheFlush = (classBits & 0x8000) != 0;
    record.ttl = reader.u32();
    const quint16 length = reader.u16();
    // One check covers all the fields above. It must come before `end` is used, since first(end)
    // needs `end` within the message.
    if (reader.failed() || reader.remaining() < length)
        return false;
    const qsizetype start = reader.position();
    record.rdata = reader.take(length).toByteArray();
    const qsizetype end = start + length;

    // Names inside the data may point anywhere earlier in the message, so they are read with
    // a reader over the whole message, positioned at the data.
    Reader inner(whole.first(end));
    // The view stops at `end`, so a name or string that claims more than this record's data fails
    // instead of running into the next record.
    inner.take(start);
    switch (record.type) {
    case TypePtr:
        record.target = inner.name();
        break;
    case TypeSrv:
        record.srv.priority = inner.u16();
        record.srv.weight = inner.u16();
        record.srv.port = inner.u16();
        record.srv.target = inner.name();
        break;
    case TypeTxt:
        // Zero-length strings are dropped, so data of a single zero byte gives an empty list,
        // which recordData turns back into that byte.
        while (!inner.failed() && inner.remaining() > 0) {
            const quint8 size = inner.u8();
            const QByteArrayView text = inner.take(size);
            if (!inner.failed() && size > 0)
                record.txt.append(text.toByteArray());
        }
        break;
    case TypeA:
        if (length != 4)
            return false;
        record.address = QHostAddress(inner.u32());
        break;
    case TypeAaaa: {
        if (length != 16)
            return false;
        const QByteArrayView raw = inner.take(16);
        record.address = QHostAddress(reinterpret_cast<const quint8 *>(raw.data()));
        break;
    }
    default:
        inner.take(length);
        break;
    }
    // The data must be used up exactly: an SRV record with a byte after its target is refused.
    return !inner.failed() && inner.remaining() == 0;
}

} // namespace ORVIA_UNIT
} // namespace

// Cannot be split back into labels: {"a.b", "local"} and {"a", "b", "local"} both give
// "a.b.local".
QString nameText(const Name &name)
{
    return name.join(QLatin1Char('.'));
}

bool sameName(const Name &a, const Name &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QList<ResourceRecord> Message::allRecords() const
{
    return answers + authorities + additionals;
}

QByteArray encodeMessage(const Message &message)
{
    using namespace ORVIA_UNIT;
    QByteArray out;
    appendU16(out, message.id);
    appendU16(out, message.flags);
    appendU16(out, quint16(message.questions.size()));
    appendU16(out, quint16(message.answers.size()));
    appendU16(out, quint16(message.authorities.size()));
    appendU16(out, quint16(message.additionals.size()));
    for (const Question &question : message.questions) {
        if (!appendName(out, question.name))
            return {};
        appendU16(out, question.type);
        appendU16(out,
            quint16((question.recordClass & 0x7FFF) | (question.unicastResponse ? 0x8000 : 0)));
    }
    for (const auto *section : {&message.answers, &message.authorities, &message.additionals}) {
        for (const ResourceRecord &record : *section) {
            if (!appendRecord(out, record))
                return {};
        }
    }
    return out;
}

std::optional<Message> decodeMessage(QByteArrayView bytes)
{
    using namespace ORVIA_UNIT;
    // With 12 bytes present, the six header reads below cannot fail and need no check.
    if (bytes.size() < HeaderBytes)
        return std::nullopt;
    Reader reader(bytes);
    Message message;
    message.id = reader.u16();
    message.flags = reader.u16();
    const int questions = reader.u16();
    const int answers = reader.u16();
    const int authorities = reader.u16();
    const int additionals = reader.u16();
    // A question takes at least 5 bytes and a record at least 11: counts the rest of the
    // message cannot hold are refused before anything is allocated for them.
    if (qint64(questions) * 5 + qint64(answers + authorities + additionals) * 11
        > reader.remaining()) {
        return std::nullopt;
    }
    for (int i = 0; i < questions; ++i) {
        Question question;
        question.name = reader.name();
        question.type = reader.u16();
        const quint16 classBits = reader.u16();
        question.recordClass = classBits & 0x7FFF;
        question.unicastResponse = (classBits & 0x8000) != 0;
        if (reader.failed())
            return std::nullopt;
        message.questions.append(std::move(question));
    }
    // Kept in wire order: only the counts tell where a section ends, so another order would file
    // records under the wrong section.
    const std::pair<int, QList<ResourceRecord> *> sections[] = {
        {answers, &message.answers},
        {authorities, &message.authorities},
        {additionals, &message.additionals},
    };
    for (const auto &[count, list] : sections) {
        for (int i = 0; i < count; ++i) {
            ResourceRecord record;
            if (!readRecord(reader, bytes, record) || reader.failed())
                return std::nullopt;
            list->append(std::move(record));
        }
    }
    if (reader.remaining() != 0)
        return std::nullopt;
    return message;
}

TxtAttributes txtAttributes(const QList<QByteArray> &strings)
{
    TxtAttributes attributes;
    for (const QByteArray &text : strings) {
        if (text.isEmpty() || text.startsWith('='))
            continue;
        const qsizetype equals = text.indexOf('=');
        const QByteArray keyBytes = equals < 0 ? text : text.first(equals);
        const QString key = QString::fromUtf8(keyBytes);
        bool seen = false;
        // The first spelling of a key wins: "Path=/a" then "path=/b" leaves just Path with "/a".
        for (const auto &entry : std::as_const(attributes)) {
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
                seen = true;
                break;
            }
        }
        if (seen)
            continue;
        // Split at the first "=", so "k=a=b" gives the value "a=b".
        const QString value = equals < 0 ? QString() : QString::fromUtf8(text.sliced(equals + 1));
        attributes.append({key, value});
    }
    return attributes;
}

QList<QByteArray> txtStrings(const TxtAttributes &attributes)
{
    QList<QByteArray> strings;
    // The "=" is written even for an empty value, so an attribute read from "key" alone goes out
    // as "key=". A string over 255 bytes is not caught here but makes encodeMessage return an
    // empty array.
    for (const auto &[key, value] : attributes)
        strings.append(key.toUtf8() + '=' + value.toUtf8());
    return strings;
}

} // namespace orvia::mdns
