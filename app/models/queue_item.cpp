#include "models/queue_item.h"

#include <QHashFunctions>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The most bytes QueueItem::pack() writes for `fields`.
qsizetype packedBound(const QueueItem::Fields &fields)
{
    constexpr qsizetype EncodedTexts = 8;
    // What the encoder asks room for: three UTF-8 bytes for each UTF-16 unit and one more.
    return 3
        * (fields.playTag.size() + fields.title.size() + fields.artist.size()
            + fields.imageUrl.size() + fields.quality.size()
            + fields.clientKey.value_or(QString()).size()
            + fields.trackKey.value_or(QString()).size() + fields.path.value_or(QString()).size()
            + EncodedTexts)
        + std::max(fields.trackJson.size(), QueueItem::PlaceBytes) + QueueItem::LengthsBytes;
}

// A text's length as a variable-length number: seven bits a byte, low bits first, the high
// bit set on every byte but the last.
char *writeLength(char *out, quint32 length)
{
    while (length >= 0x80) {
        *out++ = char((length & 0x7F) | 0x80);
        length >>= 7;
    }
    *out++ = char(length);
    return out;
}

quint32 readLength(const uchar *&at)
{
    quint32 length = 0;
    for (int shift = 0;; shift += 7) {
        const uchar byte = *at++;
        length |= quint32(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return length;
    }
}

// Writes the lengths after the texts that end `block`.
template<std::size_t Count>
void appendLengths(QByteArray &block, const std::array<quint32, Count> &lengths)
{
    char encoded[Count * 5];
    char *end = encoded;
    for (const quint32 length : lengths)
        end = writeLength(end, length);
    block.append(encoded, end - encoded);
}

} // namespace ORVIA_UNIT
} // namespace

QueueItem::QueueItem(const Fields &fields)
{
    auto *block = new Block;
    block->bytes.reserve(ORVIA_UNIT::packedBound(fields));
    pack(fields, block->bytes);
    block->bytes.squeeze();
    m_block.reset(block);
}

void QueueItem::pack(const Fields &fields, QByteArray &block, const TrackPlace *place)
{
    m_addTime = fields.addTime;
    m_durationSec = fields.durationSec;
    m_blank = 0;
    m_flags = (fields.isExplicit ? ExplicitFlag : 0) | (fields.clientKey ? HasClientKey : 0)
        | (fields.trackKey ? HasTrackKey : 0) | (fields.path ? HasPath : 0)
        | (place ? TrackInFile : 0);
    // Offsets are 32-bit: a block past 4 GB cannot be addressed (a queue file is capped far
    // below that).
    if (block.size() > qsizetype(std::numeric_limits<quint32>::max()) / 2)
        throw std::length_error("queue entry texts too large");
    std::array<quint32, TextCount> lengths = {};
    // Each text is encoded straight into the block, with no UTF-8 copy of its own on the way.
    // Stateless: a lone surrogate at the end of one text is not carried into the next.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const auto put = [&](Text which, QStringView text) {
        const qsizetype at = block.size();
        block.resize(at + encoder.requiredSpace(text.size()));
        const char *end = encoder.appendToBuffer(block.data() + at, text);
        block.resize(end - block.constData());
        lengths[which] = quint32(end - (block.constData() + at));
    };
    put(PlayTag, fields.playTag);
    put(Title, fields.title);
    put(Artist, fields.artist);
    put(ImageUrl, fields.imageUrl);
    if (place) {
        char packed[PlaceBytes];
        std::memcpy(packed, &place->offset, 4);
        std::memcpy(packed + 4, &place->size, 4);
        std::memcpy(packed + 8, &place->hash, 8);
        packed[16] = place->isString ? 1 : 0;
        block.append(packed, PlaceBytes);
        lengths[TrackJson] = quint32(PlaceBytes);
    } else {
        block.append(fields.trackJson);
        lengths[TrackJson] = quint32(fields.trackJson.size());
    }
    put(Quality, fields.quality);
    put(ClientKey, fields.clientKey ? QStringView(*fields.clientKey) : QStringView());
    put(TrackKey, fields.trackKey ? QStringView(*fields.trackKey) : QStringView());
    put(Path, fields.path ? QStringView(*fields.path) : QStringView());
    m_lengths = quint32(block.size());
    ORVIA_UNIT::appendLengths(block, lengths);
}

QueueItem::Spans QueueItem::spans() const
{
    Spans spans = {};
    if (!m_block)
        return spans;
    const char *const data = m_block->bytes.constData();
    const auto *at = reinterpret_cast<const uchar *>(data) + m_lengths;
    std::array<quint32, TextCount> lengths = {};
    quint32 total = 0;
    for (quint32 &length : lengths) {
        length = ORVIA_UNIT::readLength(at);
        total += length;
    }
    const char *text = data + m_lengths - total;
    for (int i = 0; i < TextCount; ++i) {
        if (!(m_blank & (1u << i)))
            spans[i] = QByteArrayView(text, qsizetype(lengths[i]));
        text += lengths[i];
    }
    return spans;
}

QByteArrayView QueueItem::bytes(Text which) const
{
    return spans()[which];
}

const QueueTrackFile *QueueItem::trackFile() const
{
    return m_block ? m_block->file.data() : nullptr;
}

QueueItem::Fields QueueItem::fields() const
{
    return Fields{.playTag = playTag(),
        .addTime = m_addTime,
        .title = title(),
        .artist = artist(),
        .imageUrl = imageUrl(),
        .trackJson = trackJsonUtf8(),
        .durationSec = m_durationSec,
        .quality = quality(),
        .isExplicit = isExplicit(),
        .clientKey = clientKey(),
        .trackKey = trackKey(),
        .path = path()};
}

QueueItem::TrackPlace QueueItem::trackPlace() const
{
    const QByteArrayView packed = bytes(TrackJson);
    TrackPlace place;
    if (packed.size() != PlaceBytes)
        return place;
    std::memcpy(&place.offset, packed.data(), 4);
    std::memcpy(&place.size, packed.data() + 4, 4);
    std::memcpy(&place.hash, packed.data() + 8, 8);
    place.isString = packed.at(16) != 0;
    return place;
}

QByteArray QueueItem::trackJsonUtf8() const
{
    if (!inFile())
        return bytes(TrackJson).toByteArray();
    const TrackPlace place = trackPlace();
    const QByteArray read = trackFile()->read(place.offset, place.size);
    if (!place.isString)
        return read;
    return decodedJsonString(read).value_or(QByteArray());
}

bool QueueItem::trackJsonContains(QByteArrayView utf8) const
{
    if (!inFile())
        return bytes(TrackJson).contains(utf8);
    return trackJsonUtf8().contains(utf8);
}

bool QueueItem::trackJsonIs(QByteArrayView utf8) const
{
    if (!inFile())
        return bytes(TrackJson) == utf8;
    return trackHash(utf8) == trackPlace().hash && trackJsonUtf8() == utf8;
}

quint64 QueueItem::trackHash(QByteArrayView utf8)
{
    return quint64(qHash(utf8, 0));
}

quint64 QueueItem::trackJsonHash() const
{
    return inFile() ? trackPlace().hash : trackHash(bytes(TrackJson));
}

bool QueueItem::sameTrackJson(const QueueItem &a, const QueueItem &b)
{
    if (!a.inFile() && !b.inFile())
        return a.bytes(TrackJson) == b.bytes(TrackJson);
    // The same place in the same file: the same text, read or not.
    if (a.inFile() && b.inFile() && a.trackFile() == b.trackFile()
        && a.bytes(TrackJson) == b.bytes(TrackJson))
        return true;
    if (a.trackJsonHash() != b.trackJsonHash())
        return false;
    // Two readings of a queue: their records are told apart by their hashes.
    if (a.inFile() && b.inFile() && a.trackFile() != b.trackFile())
        return true;
    return a.trackJsonUtf8() == b.trackJsonUtf8();
}

quint8 QueueItem::presenceFlag(Text which)
{
    switch (which) {
    case ClientKey:
        return HasClientKey;
    case TrackKey:
        return HasTrackKey;
    case Path:
        return HasPath;
    default:
        return 0;
    }
}

std::optional<QString> QueueItem::optionalText(Text which) const
{
    if (!(m_flags & presenceFlag(which)))
        return std::nullopt;
    return text(which);
}

void QueueItem::changeText(Text which, QByteArrayView utf8, std::optional<bool> present)
{
    if (present) {
        const quint8 flag = presenceFlag(which);
        m_flags = *present ? (m_flags | flag) : (m_flags & ~flag);
    }
    if (which == TrackJson && inFile()) {
        // The record given replaces the one in the file.
        m_flags &= ~TrackInFile;
    }
    if (utf8.isEmpty()) {
        m_blank |= quint16(1u << which);
        return;
    }
    // The entry's texts copied into a block of its own, the one changed replaced: a shared
    // block is never written, and the entry stops holding it.
    const Spans texts = spans();
    qsizetype size = utf8.size() + LengthsBytes;
    for (int i = 0; i < TextCount; ++i) {
        if (i != which)
            size += texts[i].size();
    }
    auto *block = new Block;
    block->bytes.reserve(size);
    std::array<quint32, TextCount> lengths = {};
    for (int i = 0; i < TextCount; ++i) {
        const QByteArrayView text = i == which ? utf8 : texts[i];
        block->bytes.append(text);
        lengths[i] = quint32(text.size());
    }
    m_lengths = quint32(block->bytes.size());
    ORVIA_UNIT::appendLengths(block->bytes, lengths);
    if (inFile())
        block->file = m_block->file;
    m_block.reset(block);
    m_blank = 0;
}

void QueueItem::setPlayTag(const QString &value)
{
    changeText(PlayTag, value.toUtf8());
}

void QueueItem::setTitle(const QString &value)
{
    changeText(Title, value.toUtf8());
}

void QueueItem::setArtist(const QString &value)
{
    changeText(Artist, value.toUtf8());
}

void QueueItem::setImageUrl(const QString &value)
{
    changeText(ImageUrl, value.toUtf8());
}

void QueueItem::setTrackJson(const QString &value)
{
    changeText(TrackJson, value.toUtf8());
}

void QueueItem::setQuality(const QString &value)
{
    changeText(Quality, value.toUtf8());
}

void QueueItem::setExplicit(bool value)
{
    m_flags = value ? (m_flags | ExplicitFlag) : (m_flags & ~ExplicitFlag);
}

void QueueItem::setClientKey(const std::optional<QString> &value)
{
    changeText(ClientKey, value.value_or(QString()).toUtf8(), value.has_value());
}

void QueueItem::setTrackKey(const std::optional<QString> &value)
{
    changeText(TrackKey, value.value_or(QString()).toUtf8(), value.has_value());
}

void QueueItem::setPath(const std::optional<QString> &value)
{
    changeText(Path, value.value_or(QString()).toUtf8(), value.has_value());
}

QueueItem QueueItem::copyWith(const Patch &p) const
{
    QueueItem next = *this;
    if (p.title)
        next.setTitle(*p.title);
    if (p.artist)
        next.setArtist(*p.artist);
    if (p.durationSec)
        next.m_durationSec = *p.durationSec;
    return next;
}

bool operator==(const QueueItem &a, const QueueItem &b)
{
    // Where a track record is held is not part of the entry.
    const auto flags = [](const QueueItem &item) { return item.m_flags & ~QueueItem::TrackInFile; };
    if (a.m_addTime != b.m_addTime || a.m_durationSec != b.m_durationSec || flags(a) != flags(b))
        return false;
    const QueueItem::Spans as = a.spans(), bs = b.spans();
    for (int i = 0; i < QueueItem::TextCount; ++i) {
        if (i != QueueItem::TrackJson && as[i] != bs[i])
            return false;
    }
    return QueueItem::sameTrackJson(a, b);
}

void QueueItemBlocks::add(QueueItem &slot, const QueueItem::Fields &fields,
    const QueueItem::TrackPlace &place,
    const QExplicitlySharedDataPointer<const QueueTrackFile> &file)
{
    add(slot, fields, &place, &file);
}

void QueueItemBlocks::add(QueueItem &slot, const QueueItem::Fields &fields)
{
    add(slot, fields, nullptr, nullptr);
}

void QueueItemBlocks::add(QueueItem &slot, const QueueItem::Fields &fields,
    const QueueItem::TrackPlace *place,
    const QExplicitlySharedDataPointer<const QueueTrackFile> *file)
{
    // A block is handed out whole: once its entries hold it, it is never appended to again.
    // Nor does it ever grow: an entry that might not fit in what is left starts the next one,
    // so no block is copied on the way, and none leaves behind it a hole its size. A block
    // names one file: an entry whose record is in another starts the next one too.
    const qsizetype bound = ORVIA_UNIT::packedBound(fields);
    const bool otherFile = place && m_file && m_file != *file;
    if (m_first && (otherFile || m_block.size() + bound > m_block.capacity()))
        finish();
    if (!m_first) {
        m_block = QByteArray();
        m_block.reserve(std::max(BlockBytes, bound));
        m_first = &slot;
    }
    if (place)
        m_file = *file;
    slot.pack(fields, m_block, place);
    m_last = &slot;
}

void QueueItemBlocks::finish()
{
    if (!m_first)
        return;
    m_block.squeeze();
    auto *block = new QueueItem::Block;
    block->bytes = std::move(m_block);
    block->file = std::move(m_file);
    const QExplicitlySharedDataPointer<const QueueItem::Block> shared(block);
    for (QueueItem *item = m_first; item <= m_last; ++item)
        item->m_block = shared;
    m_block = QByteArray();
    m_file.reset();
    m_first = m_last = nullptr;
}

} // namespace orvia
