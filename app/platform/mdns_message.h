#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The DNS message format as multicast DNS uses it (RFC 1035 with the mDNS bits of RFC 6762):
// pure encoding and decoding, no sockets, so every mDNS user of the app shares one reader.
namespace orvia::mdns {

inline constexpr quint16 TypeA = 1;
inline constexpr quint16 TypePtr = 12;
inline constexpr quint16 TypeTxt = 16;
inline constexpr quint16 TypeAaaa = 28;
inline constexpr quint16 TypeSrv = 33;
inline constexpr quint16 TypeAny = 255;
inline constexpr quint16 ClassIn = 1;

// A domain name as its labels, without the root: {"_http", "_tcp", "local"}. A label may hold
// dots of its own (service instance names often do), which is why names are not kept as one
// dotted text.
using Name = QStringList;

// Labels joined with "." (for logs and keys).
[[nodiscard]] QString nameText(const Name &name);
// Label by label, ASCII letters without regard to case, as DNS compares names.
[[nodiscard]] bool sameName(const Name &a, const Name &b);

struct Question
{
    Name name;
    quint16 type = TypePtr;
    // The mDNS "QU" bit: the querier asks for a unicast answer.
    bool unicastResponse = false;
    quint16 recordClass = ClassIn;
};

struct SrvData
{
    quint16 priority = 0;
    quint16 weight = 0;
    quint16 port = 0;
    Name target;
};

// One resource record. The decoded form of its data is filled by type: `target` for PTR,
// `srv` for SRV, `txt` for TXT, `address` for A and AAAA; `rdata` always holds the raw bytes
// (for encoding, other types take `rdata` as it stands).
struct ResourceRecord
{
    Name name;
    quint16 type = TypeA;
    quint16 recordClass = ClassIn;
    bool cacheFlush = false;
    quint32 ttl = 120;
    Name target;
    SrvData srv;
    QList<QByteArray> txt;
    QHostAddress address;
    QByteArray rdata;
};

struct Message
{
    quint16 id = 0;
    quint16 flags = 0;
    QList<Question> questions;
    QList<ResourceRecord> answers;
    QList<ResourceRecord> authorities;
    QList<ResourceRecord> additionals;

    static constexpr quint16 ResponseFlag = 0x8000;
    static constexpr quint16 AuthoritativeFlag = 0x0400;

    [[nodiscard]] bool isResponse() const { return (flags & ResponseFlag) != 0; }
    // Answers, authorities and additionals in that order.
    [[nodiscard]] QList<ResourceRecord> allRecords() const;
};

// The wire form, names uncompressed. Empty when the message cannot be written: a label that
// is empty or longer than 63 bytes, a name longer than 255 bytes, an A record whose address is
// not IPv4, an AAAA record whose address is not IPv6, or data longer than 65535 bytes.
[[nodiscard]] QByteArray encodeMessage(const Message &message);

// The message in `bytes`, or std::nullopt when it is malformed: cut short, a count that the
// bytes cannot hold, a compression pointer that does not point back to an earlier label (so
// loops are impossible), a label longer than 63 bytes, a name longer than 255 bytes, record
// data that does not fit its type, or bytes left over at the end.
[[nodiscard]] std::optional<Message> decodeMessage(QByteArrayView bytes);

// TXT attributes: the strings "key=value" (or "key" alone, an empty value) in order. Keys
// compare without regard to case and only the first of a key counts (DNS-SD); empty strings
// and strings beginning with "=" are skipped. Values are read as UTF-8, bad bytes replaced.
using TxtAttributes = QList<std::pair<QString, QString>>;
[[nodiscard]] TxtAttributes txtAttributes(const QList<QByteArray> &strings);
// The reverse, for answers: one "key=value" string per attribute.
[[nodiscard]] QList<QByteArray> txtStrings(const TxtAttributes &attributes);

} // namespace orvia::mdns
