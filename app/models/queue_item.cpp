#include "models/queue_item.h"

#include <QStringEncoder>

#include <algorithm>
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
        + fields.trackJson.size();
}

} // namespace ORVIA_UNIT
} // namespace

QueueItem::QueueItem(const Fields &fields)
{
    m_block.reserve(ORVIA_UNIT::packedBound(fields));
    pack(fields, m_block);
    m_block.squeeze();
}

void QueueItem::pack(const Fields &fields, QByteArray &block)
{
    m_addTime = fields.addTime;
    m_durationSec = fields.durationSec;
    m_blank = 0;
    m_flags = (fields.isExplicit ? ExplicitFlag : 0) | (fields.clientKey ? HasClientKey : 0)
        | (fields.trackKey ? HasTrackKey : 0) | (fields.path ? HasPath : 0);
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
    block.append(fields.trackJson);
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
        .trackJson = trackJsonUtf8().toByteArray(),
        .durationSec = m_durationSec,
        .quality = quality(),
        .isExplicit = isExplicit(),
        .clientKey = clientKey(),
        .trackKey = trackKey(),
        .path = path()};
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
    if (a.m_addTime != b.m_addTime || a.m_durationSec != b.m_durationSec || a.m_flags != b.m_flags)
        return false;
    for (int i = 0; i < QueueItem::TextCount; ++i) {
        if (a.bytes(QueueItem::Text(i)) != b.bytes(QueueItem::Text(i)))
            return false;
    }
    return true;
}

void QueueItemBlocks::add(QueueItem &slot, const QueueItem::Fields &fields)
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
    slot.pack(fields, m_block);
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
