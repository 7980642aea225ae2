/*
 * Turns the streamer's music database DTOs into the app's records. The DTO fields are optional and
 * numbers arrive as text, so each converter picks an id from the fields present, caps the display
 * texts and passes lengths, disc texts and art ids through the small readers here. Those readers
 * share one convention: an absent optional means "unknown", which callers can tell apart from a
 * real 0. No state is kept between calls, so every record depends only on its DTO and the given
 * base.
 */
#include "sources/music/music_records.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/queue_artwork.h"
#include "services/records/music_album_dto.h"
#include "services/records/music_artist_dto.h"
#include "services/records/music_composer_dto.h"
#include "services/records/music_genre_dto.h"
#include "services/records/music_track_dto.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia::music_records {

namespace {
namespace ORVIA_UNIT {

// Serves both as the marker searched for inside an id and as the path put between base and
// fragment, so both kinds of id end in the same URL shape.
const QString AlbumArtPath = u"/v1/albumarts/"_s;

// Takes only the first run: "CD 2 of 3" gives 2. A sign is not part of the run, so "-3" gives 3.
std::optional<int> firstDigitRun(const QString &text)
{
    static const QRegularExpression digits(u"\\d+"_s);
    const auto match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return narrowToInt(parseIntegerText(match.captured(0)));
}

// The whole trimmed text must be a number that fits an int. " 3 " gives 3, while "3/12", "CD3" and
// an overflowing value give nothing, which lets callers try another reading.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<QString> buildAlbumArtUrl(
    const std::optional<QString> &base, const std::optional<QString> &id)
{
    if (!base || base->isEmpty() || !id || id->isEmpty())
        return std::nullopt;
    // Whatever stands before the marker is dropped, so an address stored under another base
    // follows the current one. The kept part starts with a slash, so the base is expected to end
    // without one.
    if (const qsizetype at = id->indexOf(ORVIA_UNIT::AlbumArtPath); at >= 0)
        return *base + id->mid(at);
    const auto fragment = queue_artwork::albumArtFragmentFromAbi(*id);
    if (!fragment || fragment->isEmpty())
        return std::nullopt;
    return *base + ORVIA_UNIT::AlbumArtPath + *fragment;
}

std::optional<qint64> lengthMs(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    // A length of 0 counts as unknown, the same as unreadable text.
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<int> lengthSeconds(const std::optional<QString> &text)
{
    const auto ms = lengthMs(text);
    // Truncation can reach 0: "215999" gives 215, and "500" gives 0 rather than nothing, because
    // the length itself is known.
    return ms ? std::optional<int>(int(*ms / 1000)) : std::nullopt;
}

std::optional<int> nullableInt(const std::optional<QString> &text)
{
    // The test is made before trimming, so only a truly empty text is absent. A text such as "A3"
    // passes on and becomes 0.
    if (!text || text->isEmpty())
        return std::nullopt;
    return parseIntOrZero(text);
}

int parseIntOrZero(const std::optional<QString> &text)
{
    return text ? ORVIA_UNIT::wholeNumber(*text).value_or(0) : 0;
}

QString discLabelAfterTitle(const QString &discText, const QString &albumTitle)
{
    // The empty title has to be ruled out first, because every string contains the empty one. The
    // match is case-sensitive.
    if (discText.isEmpty() || albumTitle.isEmpty() || !discText.contains(albumTitle))
        return {};
    QStringList parts = discText.split(albumTitle);
    // Only the part before the first title is dropped; later repeats are joined back. With the
    // title "Blue", "Blue Blue CD2" leaves " Blue CD2".
    QString rest = parts.size() > 1 ? parts.mid(1).join(albumTitle) : discText;
    // The Unicode option makes \w cover accented and non-Latin letters too; without it they would
    // be stripped from the label along with the punctuation.
    static const QRegularExpression notWord(
        u"[^\\w\\s]"_s, QRegularExpression::UseUnicodePropertiesOption);
    rest.remove(notWord);
    return rest.trimmed();
}

std::optional<int> discNumber(const std::optional<QString> &discText,
    const std::optional<QString> &albumTitle, const std::optional<QString> &discIndex,
    bool fallBackToDiscText)
{
    const QString text = discText.value_or(QString());
    // Reading the label before the whole text keeps digits of the title out of the result: "1989
    // CD2" on the album "1989" leaves "CD2", hence 2.
    const QString label = discLabelAfterTitle(text, albumTitle.value_or(QString()));
    if (!label.isEmpty()) {
        if (const auto whole = ORVIA_UNIT::wholeNumber(label))
            return whole;
        if (const auto digits = ORVIA_UNIT::firstDigitRun(label))
            return digits;
    }
    // Reached when there is no label or it holds no digits, as with "Blue Bonus". A non-blank
    // index ends the search here, even when it is no number.
    if (discIndex && !discIndex->trimmed().isEmpty())
        return ORVIA_UNIT::wholeNumber(*discIndex);
    if (!fallBackToDiscText || text.isEmpty())
        return std::nullopt;
    if (const auto whole = ORVIA_UNIT::wholeNumber(text))
        return whole;
    return ORVIA_UNIT::firstDigitRun(text);
}

MusicTrack trackFromDto(const MusicTrackDTO &dto, const std::optional<QString> &base)
{
    MusicTrack track;
    // Only presence is tested, so an idx that is present but empty is still taken as the id. The
    // path steps in when idx is absent.
    track.id = dto.idx ? *dto.idx : dto.path.value_or(QString());
    track.title = cappedText(dto.title.value_or(QString()));
    track.artist = cappedText(dto.artist.value_or(QString()));
    track.artistId = dto.artistId;
    track.album = cappedText(dto.album.value_or(QString()));
    track.albumId = dto.albumId;
    track.thumbnailUrl = buildAlbumArtUrl(base, dto.albumId);
    track.path = dto.path;
    track.ptp = dto.ptp;
    // Both lengths come from the same text, so they are either both present or both absent.
    track.durationMs = lengthMs(dto.duration);
    track.duration = lengthSeconds(dto.duration);
    track.trackNumber = nullableInt(dto.trackNumber);
    // The raw text stays beside the number because the number can lose it: "A3" is stored as 0
    // above.
    track.trackNumberText = dto.trackNumber;
    track.discNumber = discNumber(dto.discNumber, dto.album, dto.discIndex, true);
    track.discNumberText = dto.discNumber;
    track.discIndex = dto.discIndex;
    track.dateAdded = dto.dateAdded;
    track.modifyTime = dto.modifyTime;
    track.playCount = dto.playCount;
    // Only the exact text "1" marks a favourite; an absent field counts as "0".
    track.isFavorite = dto.favorite.value_or(u"0"_s) == u"1"_s;
    track.genre = cappedText(dto.genre);
    track.genreId = dto.genreId;
    track.fileItemId = dto.fileItemId;
    return track;
}

MusicAlbum albumFromDto(const MusicAlbumDTO &dto, const std::optional<QString> &base)
{
    MusicAlbum album;
    // The art id outranks the database index as the album's id. The index is kept separately in
    // idx below, so code that needs it must not read id instead.
    album.id = dto.albumArtId ? *dto.albumArtId : dto.idx ? *dto.idx : dto.path.value_or(QString());
    album.title = cappedText(dto.album.value_or(QString()));
    album.artist = cappedText(dto.albumArtist.value_or(QString()));
    album.imageUrl = buildAlbumArtUrl(base, dto.albumArtId);
    album.dateAdded = dto.dateAdded;
    album.releaseDate = dto.releaseDate;
    album.favorite = dto.favorite.value_or(u"0"_s) == u"1"_s;
    album.trackIds = dto.trackIds.value_or(QList<QString>());
    album.artistIds = dto.artistIds.value_or(QList<QString>());
    album.path = dto.path;
    album.idx = dto.idx;
    Logging::d(u"[album-artist][v1 dto] id=\""_s + album.id + u"\" title=\""_s + album.title
        + u"\" album_artist=\""_s + album.artist + u'"');
    return album;
}

namespace {
namespace ORVIA_UNIT {

// Artists and composers share one record; composers keep no album ids.
MusicArtist personFromDto(const std::optional<QString> &id, const std::optional<QString> &idx,
    const std::optional<QString> &name, const std::optional<QList<QString>> &albumArtIds,
    const std::optional<QString> &base, bool keepAlbumIds)
{
    const QList<QString> albums = albumArtIds.value_or(QList<QString>());
    MusicArtist person;
    person.id = id ? *id : idx.value_or(QString());
    person.name = cappedText(name.value_or(QString()));
    // A person has no art id of their own and borrows the first album's picture. The empty check
    // must come first, since first() needs a non-empty list.
    person.imageUrl = albums.isEmpty() ? std::nullopt : buildAlbumArtUrl(base, albums.first());
    if (keepAlbumIds)
        person.albumIds = albums;
    person.idx = idx;
    return person;
}

} // namespace ORVIA_UNIT
} // namespace

MusicArtist artistFromDto(const MusicArtistDTO &dto, const std::optional<QString> &base)
{
    return ORVIA_UNIT::personFromDto(
        dto.artistId, dto.idx, dto.artist, dto.albumArtIds, base, true);
}

MusicArtist composerFromDto(const MusicComposerDTO &dto, const std::optional<QString> &base)
{
    // The album ids still supply the composer's picture; the flag only keeps them out of the
    // record.
    return ORVIA_UNIT::personFromDto(
        dto.composerId, dto.idx, dto.composer, dto.albumArtIds, base, false);
}

MusicGenre genreFromDto(const MusicGenreDTO &dto)
{
    MusicGenre genre;
    genre.id = dto.genreId ? *dto.genreId : dto.idx.value_or(QString());
    genre.name = cappedText(dto.genre.value_or(QString()));
    // Absent lists become empty ones, so readers of a genre can loop over them without a check.
    genre.albumIds = dto.albumIds.value_or(QList<QString>());
    genre.artistIds = dto.artistIds.value_or(QList<QString>());
    genre.composerIds = dto.composerIds.value_or(QList<QString>());
    genre.idx = dto.idx;
    return genre;
}

} // namespace orvia::music_records
