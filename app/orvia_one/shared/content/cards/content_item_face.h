#pragma once

#include "models/content_item.h"
#include "orvia_one/shared/content/cards/playlist_subtitle.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// What every content card and row shows of one item, worked out once in C++ so that the cards
// only draw: display-ready texts, the asset paths of the marks (empty for none) and the flags
// the layouts choose by. A model row hands it to a card as its `face` (QML value type
// contentItemFace); a tap hands it back, and `item` gives the caller the item itself. What
// depends on a card's own options or on the signed-in member (the playlist line, the title
// overlay's subtitle) is asked of ContentCardRules with the face. A default-made face draws an
// empty card.
struct ContentItemFace
{
    Q_GADGET
    QML_VALUE_TYPE(contentItemFace)

    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(bool hasUsableImage MEMBER hasUsableImage CONSTANT)
    Q_PROPERTY(bool isArtist MEMBER isArtist CONSTANT)
    Q_PROPERTY(bool isAlbum MEMBER isAlbum CONSTANT)
    Q_PROPERTY(bool isPlaylist MEMBER isPlaylist CONSTANT)
    Q_PROPERTY(bool isTrackOrVideo MEMBER isTrackOrVideo CONSTANT)
    Q_PROPERTY(QString sourceBadge MEMBER sourceBadge CONSTANT)
    Q_PROPERTY(QString trackBadge MEMBER trackBadge CONSTANT)
    Q_PROPERTY(QString kugouQualityBadge MEMBER kugouQualityBadge CONSTANT)
    Q_PROPERTY(QString cardHiresAsset MEMBER cardHiresAsset CONSTANT)
    Q_PROPERTY(QString rowHiresAsset MEMBER rowHiresAsset CONSTANT)
    Q_PROPERTY(QString albumTileHiresAsset MEMBER albumTileHiresAsset CONSTANT)
    Q_PROPERTY(QString sampleAsset MEMBER sampleAsset CONSTANT)
    Q_PROPERTY(bool isExplicit MEMBER isExplicit CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(QString quality MEMBER quality CONSTANT)
    Q_PROPERTY(QString bugsQuality MEMBER bugsQuality CONSTANT)
    Q_PROPERTY(bool hasMusicVideos MEMBER hasMusicVideos CONSTANT)
    Q_PROPERTY(bool hideSubtitle MEMBER hideSubtitle CONSTANT)
    Q_PROPERTY(QString cardSubtitle MEMBER cardSubtitle CONSTANT)
    Q_PROPERTY(bool showsPlaylistSubtitle MEMBER showsPlaylistSubtitle CONSTANT)
    Q_PROPERTY(bool blurredCover MEMBER blurredCover CONSTANT)
    Q_PROPERTY(bool liked MEMBER liked CONSTANT)
    Q_PROPERTY(int likeCount MEMBER likeCount CONSTANT)
    Q_PROPERTY(int trackCount MEMBER trackCount CONSTANT)
    Q_PROPERTY(bool isPrivate MEMBER isPrivate CONSTANT)
    Q_PROPERTY(bool showsVideoAlbumCount MEMBER showsVideoAlbumCount CONSTANT)
    Q_PROPERTY(int videoAlbumTrackCount MEMBER videoAlbumTrackCount CONSTANT)
    Q_PROPERTY(QColor gradientStart MEMBER gradientStart CONSTANT)
    Q_PROPERTY(QColor gradientEnd MEMBER gradientEnd CONSTANT)

public:
    ContentItem item = {};
    QString title = {};
    QString subtitle = {};
    QString imageUrl = {};
    // contentItemPlaceholder: the source's own thumbnail.
    QString placeholder = {};
    // The image URL names a picture the app would fetch.
    bool hasUsableImage = false;
    bool isArtist = false; // round cover, centred title
    bool isAlbum = false;
    bool isPlaylist = false;
    bool isTrackOrVideo = false;
    // The service mark over a cover, and in a row's second line (Kugou's play badge for its
    // rows).
    QString sourceBadge = {};
    QString trackBadge = {};
    QString kugouQualityBadge = {};
    // The hi-res marks: after an album card's title (only without a Kugou badge), in a track
    // row's second line, and at an album row's end (neither for Kugou, whose badge says it).
    QString cardHiresAsset = {};
    QString rowHiresAsset = {};
    QString albumTileHiresAsset = {};
    QString sampleAsset = {};
    bool isExplicit = false;
    // "m:ss" or "h:mm:ss"; empty when unknown.
    QString duration = {};
    QString quality = {}; // Qobuz's sampling rate
    QString bugsQuality = {}; // "FLAC"
    bool hasMusicVideos = false; // raw "mvs" is a list with entries
    // The services' own-collection cards show no subtitle.
    bool hideSubtitle = false;
    // The plain subtitle of the item card: none for a playlist (it has its own line) or a
    // hidden one.
    QString cardSubtitle = {};
    // A playlist whose subtitle is not hidden: the card shows the playlist line.
    bool showsPlaylistSubtitle = false;
    bool blurredCover = false;
    // The playlist's stats row.
    bool liked = false;
    int likeCount = 0;
    int trackCount = 0;
    bool isPrivate = false;
    // A video album without subtitle shows its track count ("video_bookmark_cnt").
    bool showsVideoAlbumCount = false;
    int videoAlbumTrackCount = 0;
    // The two colours of a genre button (raw "g1" and "g2", else the fallbacks).
    QColor gradientStart = {};
    QColor gradientEnd = {};

    [[nodiscard]] static ContentItemFace of(const ContentItem &item);

    // Equal when made of equal items.
    friend bool operator==(const ContentItemFace &a, const ContentItemFace &b)
    {
        return a.item == b.item;
    }
};

} // namespace orvia
