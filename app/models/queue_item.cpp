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
        + std::max(fields.trackJson.size(), QueueItem::PlaceBytes);
}

} // namespace ORVIA_UNIT
} // namespace

QueueItem::QueueItem(const Fields &fields)
{
    m_block.reserve(ORVIA_UNIT::packedBound(fields));
    pack(fields, m_block);
    m_block.squeeze();
}

void QueueItem::pack(const Fields &fields, QByteArray &block, const TrackPlace *place)
{
    m_addTime = fields.addTime;
    m_durationSec = fields.durationSec;
    if (!place)
        m_trackFile.reset();
    m_blank = 0;
    m_flags = (fields.isExplicit ? ExplicitFlag : 0) | (fields.clientKey ? HasClientKey : 0)
        | (fields.trackKey ? HasTrackKey : 0) | (fields.path ? HasPath : 0)
        | (place ? TrackInFile : 0);
    // Offsets are 32-bit: a block past 4 GB cannot be addressed (a queue file is capped far
    // below that).
    if (block.size() > qsizetype(std::numeric_limits<quint32>::max()) / 2)
        throw std::length_error("queue entry texts too large");
    m_begin = quint32(block.size());
    // Each text is encoded straight into the block, with no UTF-8 copy of its own on the way.
    // Stateless: a lone surrogate at the end of one text is not carried into the next.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const auto put = [&](Text which, QStringView text) {
        const qsizetype at = block.size();
        block.resize(at + encoder.requiredSpace(text.size()));
        const char *end = encoder.appendToBuffer(block.data() + at, text);
        block.resize(end - block.constData());
        m_ends[which] = quint32(block.size());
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
    } else {
        block.append(fields.trackJson);
    }
    m_ends[TrackJson] = quint32(block.size());
    put(Quality, fields.quality);
    put(ClientKey, fields.clientKey ? QStringView(*fields.clientKey) : QStringView());
    put(TrackKey, fields.trackKey ? QStringView(*fields.trackKey) : QStringView());
    put(Path, fields.path ? QStringView(*fields.path) : QStringView());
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
    const QByteArray read = m_trackFile->read(place.offset, place.size);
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
    if (a.inFile() && b.inFile() && a.m_trackFile == b.m_trackFile
        && a.bytes(TrackJson) == b.bytes(TrackJson))
        return true;
    if (a.trackJsonHash() != b.trackJsonHash())
        return false;
    // Two readings of a queue: their records are told apart by their hashes.
    if (a.inFile() && b.inFile() && a.m_trackFile != b.m_trackFile)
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
        m_trackFile.reset();
    }
    if (utf8.isEmpty()) {
        m_blank |= quint16(1u << which);
        return;
    }
    // The entry's texts copied into a block of its own, the one changed replaced: a shared
    // block is never written, and the entry stops holding it.
    QByteArray block;
    qsizetype size = utf8.size();
    for (int i = 0; i < TextCount; ++i) {
        if (i != which)
            size += bytes(Text(i)).size();
    }
    block.reserve(size);
    std::array<quint32, TextCount> ends = {};
    for (int i = 0; i < TextCount; ++i) {
        block.append(i == which ? utf8 : bytes(Text(i)));
        ends[i] = quint32(block.size());
    }
    m_block = std::move(block);
    m_begin = 0;
    m_ends = ends;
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
    for (int i = 0; i < QueueItem::TextCount; ++i) {
        if (i != QueueItem::TrackJson && a.bytes(QueueItem::Text(i)) != b.bytes(QueueItem::Text(i)))
            return false;
    }
    return QueueItem::sameTrackJson(a, b);
}

void QueueItemBlocks::add(QueueItem &slot, const QueueItem::Fields &fields,
    const QueueItem::TrackPlace &place,
    const QExplicitlySharedDataPointer<const QueueTrackFile> &file)
{
    add(slot, fields, &place);
    slot.m_trackFile = file;
}

void QueueItemBlocks::add(QueueItem &slot, const QueueItem::Fields &fields)
{
    add(slot, fields, nullptr);
}

void QueueItemBlocks::add(
    QueueItem &slot, const QueueItem::Fields &fields, const QueueItem::TrackPlace *place)
{
    // A block is handed out whole: once its entries hold it, it is never appended to again.
    // Nor does it ever grow: an entry that might not fit in what is left starts the next one,
    // so no block is copied on the way, and none leaves behind it a hole its size.
    const qsizetype bound = ORVIA_UNIT::packedBound(fields);
    if (m_first && m_block.size() + bound > m_block.capacity())
        finish();
    if (!m_first) {
        m_block = QByteArray();
        m_block.reserve(std::max(BlockBytes, bound));
        m_first = &slot;
    }
    slot.pack(fields, m_block, place);
    m_last = &slot;
}

void QueueItemBlocks::finish()
{
    if (!m_first)
        return;
    m_block.squeeze();
    for (QueueItem *item = m_first; item <= m_last; ++item)
        item->m_block = m_block;
    m_block = QByteArray();
    m_first = m_last = nullptr;
}

} // namespace orvia
