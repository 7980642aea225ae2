#pragma once

#include "models/content_item.h"
#include "sources/bugs/bugs_playing_related.h"
#include "sources/qobuz/qobuz_playing_related.h"
#include "sources/tidal/tidal_content_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// What each streaming service tells the now-playing panel about the playing track, beyond its
// search and its album and artist sections. The panel asks a source for these with
// ContentRepository::as. None fails: without a login, for an empty id and on any failure each
// gives its empty result.

// Bugs: ids of 0 or less answer empty.
class BugsNowPlayingReads
{
public:
    virtual ~BugsNowPlayingReads() = default;

    [[nodiscard]] virtual QCoro::Task<BugsPlayingAlbumInfo> playingRelatedAlbumInfo(qint64 albumId)
        = 0;
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> playingRelatedArtistAlbums(
        qint64 artistId)
        = 0;
    // Tracks related to the track, else (none, or no track id) to the genre.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> playingRelatedTracks(
        std::optional<qint64> genreId, QString trackId)
        = 0;

protected:
    BugsNowPlayingReads() = default;
    BugsNowPlayingReads(const BugsNowPlayingReads &) = default;
    BugsNowPlayingReads &operator=(const BugsNowPlayingReads &) = default;
};

class TidalNowPlayingReads
{
public:
    virtual ~TidalNowPlayingReads() = default;

    [[nodiscard]] virtual QCoro::Task<QList<TidalCreditLine>> playingRelatedTrackCredits(
        QString trackId)
        = 0;
    // The review as Tidal sends it, trimmed.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> playingRelatedAlbumReview(
        QString albumId)
        = 0;
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> playingRelatedArtistAlbums(
        QString artistId)
        = 0;
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> playingRelatedArtistTopTracks(
        QString artistId)
        = 0;

protected:
    TidalNowPlayingReads() = default;
    TidalNowPlayingReads(const TidalNowPlayingReads &) = default;
    TidalNowPlayingReads &operator=(const TidalNowPlayingReads &) = default;
};

class QobuzNowPlayingReads
{
public:
    virtual ~QobuzNowPlayingReads() = default;

    // The artist's first 20 albums, newest first.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> playingRelatedArtistAlbums(
        QString artistId)
        = 0;
    // The artist's biography as about text.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> playingRelatedArtistBio(
        QString artistId)
        = 0;
    // The album's description as about text, and its label.
    [[nodiscard]] virtual QCoro::Task<QobuzAlbumMeta> playingRelatedAlbumMeta(QString albumId) = 0;
    // The label's first 20 albums but `albumId`.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> playingRelatedLabelAlbums(
        QString labelId, QString albumId)
        = 0;
    // Up to 20 videos of the video service for the query; none for a blank query.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> ziruzIruzSearch(QString query) = 0;

protected:
    QobuzNowPlayingReads() = default;
    QobuzNowPlayingReads(const QobuzNowPlayingReads &) = default;
    QobuzNowPlayingReads &operator=(const QobuzNowPlayingReads &) = default;
};

// A catalogue's chart songs of a genre.
class GenreChartTracks
{
public:
    virtual ~GenreChartTracks() = default;

    // Up to 10 chart songs of the catalogue genre matching the first name. Needs the login.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> relatedGenreTracks(QStringList genreNames)
        = 0;

protected:
    GenreChartTracks() = default;
    GenreChartTracks(const GenreChartTracks &) = default;
    GenreChartTracks &operator=(const GenreChartTracks &) = default;
};

} // namespace orvia
