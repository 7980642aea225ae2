#pragma once

#include "models/queue_track_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace orvia {

class QueueItemBlocks;

// One entry of the streamer's play queue. Compared over all fields, in order.
//
// A queue near the file cap holds a quarter of a million entries, so an entry is held as a
// compact record of 32 bytes: its texts as UTF-8, one after another in a shared byte block,
// followed there by their lengths (a variable-length number each, one byte for a text under
// 128 bytes), and the absent optionals as bits. The block is the entry's own, or one shared by
// the entries a file reader packed together (QueueItemBlocks); either way the entry is a
// value, and changing it gives it a block of its own. The accessors decode on each call.
// An entry read from a queue file on disk may hold, instead of its track record's text, where
// the record sits in that file (QueueTrackFile, which its block names) and the text's hash;
// the record is read when asked for, and two entries' records are compared by their hashes
// before their texts.
class QueueItem
{
public:
    // Where a track record sits in its file: its bytes, or a JSON string literal whose text
    // the record is. `hash` is trackHash() of the record's text.
    struct TrackPlace
    {
        quint32 offset = 0;
        quint32 size = 0;
        quint64 hash = 0;
        bool isString = false;
    };
    // What a place takes in the entry's block.
    static constexpr qsizetype PlaceBytes = 17;
    // The most that the lengths of an entry's texts take in its block.
    static constexpr qsizetype LengthsBytes = 9 * 5;

    // The entry as plain fields, to build one from or to change several fields at once.
    struct Fields
    {
        // The source tag the streamer stores under "PLAY_TAG" ("CD", "VIDEO", "TIDAL", …);
        // empty when missing.
        QString playTag = {};
        qint64 addTime = 0; // 0 when missing
        QString title = {};
        QString artist = {}; // empty for local videos
        QString imageUrl = {};
        // The entry's track record as JSON text in UTF-8 (empty when none); decoded into a
        // content item's raw record when an action is taken on the entry.
        QByteArray trackJson = {};
        int durationSec = 0; // 0 when unknown
        QString quality = {};
        bool isExplicit = false;
        // The match keys by which the queue views find the entry that is playing.
        std::optional<QString> clientKey = {};
        std::optional<QString> trackKey = {};
        std::optional<QString> path = {};

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    QueueItem() = default;
    // Implicit, so that `QueueItem({.title = …})` reads as the fields it holds.
    QueueItem(const Fields &fields); // NOLINT(google-explicit-constructor)

    [[nodiscard]] Fields fields() const;

    [[nodiscard]] QString playTag() const { return text(PlayTag); }
    [[nodiscard]] qint64 addTime() const { return m_addTime; }
    [[nodiscard]] QString title() const { return text(Title); }
    [[nodiscard]] QString artist() const { return text(Artist); }
    [[nodiscard]] QString imageUrl() const { return text(ImageUrl); }
    [[nodiscard]] QString trackJson() const { return QString::fromUtf8(trackJsonUtf8()); }
    // The track record's text in UTF-8; read from its file when it is there.
    [[nodiscard]] QByteArray trackJsonUtf8() const;
    [[nodiscard]] bool hasTrackJson() const { return inFile() || !bytes(TrackJson).isEmpty(); }
    [[nodiscard]] bool trackJsonContains(QByteArrayView utf8) const;
    // Whether the track record's text is `utf8`.
    [[nodiscard]] bool trackJsonIs(QByteArrayView utf8) const;
    // trackHash() of the track record's text, with no read of its file.
    [[nodiscard]] quint64 trackJsonHash() const;
    [[nodiscard]] static quint64 trackHash(QByteArrayView utf8);
    // Whether two entries hold the same track record text. Records in two different files
    // are told apart by their 64-bit hashes alone, so that comparing two readings of a large
    // queue reads neither file.
    [[nodiscard]] static bool sameTrackJson(const QueueItem &a, const QueueItem &b);
    [[nodiscard]] int durationSec() const { return m_durationSec; }
    [[nodiscard]] QString quality() const { return text(Quality); }
    [[nodiscard]] bool isExplicit() const { return m_flags & ExplicitFlag; }
    [[nodiscard]] std::optional<QString> clientKey() const { return optionalText(ClientKey); }
    [[nodiscard]] std::optional<QString> trackKey() const { return optionalText(TrackKey); }
    [[nodiscard]] std::optional<QString> path() const { return optionalText(Path); }

    // The UTF-8 bytes of a text (the source tag, title, …): for comparing and hashing without
    // decoding. Valid while the entry is unchanged.
    [[nodiscard]] QByteArrayView playTagUtf8() const { return bytes(PlayTag); }
    [[nodiscard]] QByteArrayView titleUtf8() const { return bytes(Title); }

    void setPlayTag(const QString &value);
    void setAddTime(qint64 value) { m_addTime = value; }
    void setTitle(const QString &value);
    void setArtist(const QString &value);
    void setImageUrl(const QString &value);
    void setTrackJson(const QString &value);
    void setDurationSec(int value) { m_durationSec = value; }
    void setQuality(const QString &value);
    void setExplicit(bool value);
    void setClientKey(const std::optional<QString> &value);
    void setTrackKey(const std::optional<QString> &value);
    void setPath(const std::optional<QString> &value);

    // Used to show the polled title, artist and duration on the playing row. It sets what it
    // is given, empty texts and 0 included: the caller passes those as absent so they never
    // blank the row.
    struct Patch
    {
        std::optional<QString> title = {};
        std::optional<QString> artist = {};
        std::optional<int> durationSec = {};
    };

    [[nodiscard]] QueueItem copyWith(const Patch &p) const;

    friend bool operator==(const QueueItem &a, const QueueItem &b);
    friend bool operator!=(const QueueItem &a, const QueueItem &b) { return !(a == b); }

private:
    friend class QueueItemBlocks;

    // The texts in the order they sit in the block.
    enum Text : quint8 {
        PlayTag,
        Title,
        Artist,
        ImageUrl,
        TrackJson,
        Quality,
        ClientKey,
        TrackKey,
        Path,
        TextCount
    };
    enum Flag : quint8 {
        ExplicitFlag = 1,
        HasClientKey = 2,
        HasTrackKey = 4,
        HasPath = 8,
        // The TrackJson text is a TrackPlace in the block's file.
        TrackInFile = 16,
    };

    // The bytes an entry's texts sit in, with the file its track record may be in.
    struct Block : QSharedData
    {
        QByteArray bytes;
        QExplicitlySharedDataPointer<const QueueTrackFile> file;
    };
    // Where each text sits in its block.
    using Spans = std::array<QByteArrayView, TextCount>;
    static_assert(LengthsBytes == TextCount * 5);

    // Writes the fields' texts and their lengths at the end of `block` and records where they
    // sit.
    void pack(const Fields &fields, QByteArray &block, const TrackPlace *place = nullptr);
    [[nodiscard]] bool inFile() const { return m_flags & TrackInFile; }
    [[nodiscard]] const QueueTrackFile *trackFile() const;
    [[nodiscard]] TrackPlace trackPlace() const;
    void changeText(Text which, QByteArrayView utf8, std::optional<bool> present = {});

    // Every text as it reads, emptied ones empty.
    [[nodiscard]] Spans spans() const;
    [[nodiscard]] QByteArrayView bytes(Text which) const;
    [[nodiscard]] QString text(Text which) const { return QString::fromUtf8(bytes(which)); }
    [[nodiscard]] std::optional<QString> optionalText(Text which) const;
    [[nodiscard]] static quint8 presenceFlag(Text which);

    QExplicitlySharedDataPointer<const Block> m_block;
    qint64 m_addTime = 0;
    // Where the texts' lengths begin in the block; the texts end there.
    quint32 m_lengths = 0;
    int m_durationSec = 0;
    // Texts emptied since the block was written (a bit per Text): emptying one, as the
    // video-artwork pass does for every local video of a large queue, copies nothing.
    quint16 m_blank = 0;
    quint8 m_flags = 0;
};

// Packs the entries a reader makes one after another into shared blocks of about BlockBytes,
// so that a large queue holds its texts in a few hundred allocations rather than one or more
// per entry. The entries are written into consecutive slots; each gets its block when the
// block is full or at finish(). An entry kept alone keeps its block alive: at most BlockBytes.
class QueueItemBlocks
{
public:
    static constexpr qsizetype BlockBytes = 64 * 1024;

    QueueItemBlocks() = default;
    QueueItemBlocks(const QueueItemBlocks &) = delete;
    QueueItemBlocks &operator=(const QueueItemBlocks &) = delete;
    ~QueueItemBlocks() { finish(); }

    // Writes `fields` into `slot`, which must be the slot after the one written before; with
    // a place, the track record is the one there in `file` (fields.trackJson is not written).
    // A block names one file: an entry whose record is in another file starts a new block.
    void add(QueueItem &slot, const QueueItem::Fields &fields);
    void add(QueueItem &slot, const QueueItem::Fields &fields, const QueueItem::TrackPlace &place,
        const QExplicitlySharedDataPointer<const QueueTrackFile> &file);
    // Hands the block being filled to its entries. Called by the destructor too.
    void finish();

private:
    void add(QueueItem &slot, const QueueItem::Fields &fields, const QueueItem::TrackPlace *place,
        const QExplicitlySharedDataPointer<const QueueTrackFile> *file);

    QByteArray m_block;
    QExplicitlySharedDataPointer<const QueueTrackFile> m_file;
    QueueItem *m_first = nullptr;
    QueueItem *m_last = nullptr;
};

} // namespace orvia
