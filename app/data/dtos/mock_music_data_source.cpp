/*
 * Makes up demo library records from a small set of names read from JSON. load() opens and decodes
 * a file and passes the object to read(), which extracts the text lists and the image origin. The
 * record methods then work from an index alone: the paged ones share page(), and names come from
 * the catalogue by that index, so a record is the same whichever page it is asked for on. No
 * method here changes the catalogue after construction.
 */
#include "data/dtos/mock_music_data_source.h"

#include "core/logging.h"

#include <QFile>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int TrackCount = 30;
constexpr int ArtistCount = 12;
constexpr int AlbumCount = 12;
constexpr int FolderCount = 3;
constexpr int FileCount = 5;

// Dropped elements close the gap, so a position in the result can be lower than the one in the
// JSON list.
QStringList textsOf(const Json &document, std::string_view key)
{
    QStringList texts;
    const Json *list = member(document, key);
    if (!list || !list->is_array())
        return texts;
    for (const Json &element : *list) {
        if (std::optional<QString> text = stringValue(element))
            texts.append(*text);
    }
    return texts;
}

// `count` records made by `make` from their index, of which `offset` are skipped and at most
// `limit` kept.
template<typename Make>
auto page(int count, int limit, int offset, Make make)
{
    // decltype only takes the type of make(0) and does not call it, so an empty genre list is not
    // read at index 0.
    QList<decltype(make(0))> records;
    // Clamping the offset first keeps count - first at 0 or more, which the second clamp needs as
    // its upper bound, and the sum cannot overflow. With count 30, limit 20 and offset 25, first
    // is 25 and end is 25 + 5 = 30.
    const int first = std::clamp(offset, 0, count);
    const int end = first + std::clamp(limit, 0, count - first);
    records.reserve(end - first);
    for (int i = first; i < end; ++i)
        records.append(make(i));
    return records;
}

// A secure origin ("https://host[:port]"), else the empty text.
QString secureOrigin(const Json *value)
{
    const QString text = value ? stringValue(*value).value_or(QString()) : QString();
    const QUrl url(text, QUrl::StrictMode);
    const bool isOrigin = url.isValid() && url.scheme() == u"https"_s && !url.host().isEmpty()
        && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment()
        && url.userInfo().isEmpty();
    return isOrigin ? text : QString();
}

// The index wraps, so a short list still serves every record: with 5 texts, index 7 gives the
// third. The empty test also avoids a division by zero. The index must not be negative, which
// page() ensures.
QString at(const QStringList &texts, int index)
{
    return texts.isEmpty() ? QString() : texts.at(index % texts.size());
}

} // namespace ORVIA_UNIT
} // namespace

MockMusicCatalogue MockMusicCatalogue::read(const Json &document)
{
    return {
        .albumTitles = ORVIA_UNIT::textsOf(document, "albumTitles"),
        .artistNames = ORVIA_UNIT::textsOf(document, "artistNames"),
        .genreNames = ORVIA_UNIT::textsOf(document, "genreNames"),
        .imageOrigin = ORVIA_UNIT::secureOrigin(member(document, "imageOrigin")),
    };
}

MockMusicCatalogue MockMusicCatalogue::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Logging::w(u"[demo] no demo music file "_s + path, file.errorString());
        return {};
    }
    const std::optional<Json> document = parseJson(file.readAll());
    if (!document || !document->is_object()) {
        Logging::w(u"[demo] demo music file is not a JSON object: "_s + path);
        return {};
    }
    return read(*document);
}

MockMusicDataSource::MockMusicDataSource(MockMusicCatalogue catalogue)
    : m_catalogue(std::move(catalogue))
{ }

QList<MusicTrack> MockMusicDataSource::tracks(int limit, int offset) const
{
    return ORVIA_UNIT::page(ORVIA_UNIT::TrackCount, limit, offset, [this](int i) {
        return MusicTrack{
            .id = u"mock-track-"_s + QString::number(i),
            .title = albumTitle(i) + u" #"_s + QString::number(i + 1),
            .artist = artistName(i),
            .album = albumTitle(i),
            .trackNumber = i % 10 + 1,
            .isFavorite = false,
        };
    });
}

QList<MusicGenre> MockMusicDataSource::genres(int limit, int offset) const
{
    // The count is the list's own size, so names.at(i) stays in range without wrapping, and an
    // empty list gives no genres rather than nameless ones.
    const QStringList &names = m_catalogue.genreNames;
    return ORVIA_UNIT::page(int(names.size()), limit, offset, [&names](int i) {
        return MusicGenre{.id = u"mock-genre-"_s + QString::number(i), .name = names.at(i)};
    });
}

QList<MusicArtist> MockMusicDataSource::recommendedArtists(int limit, int offset) const
{
    return ORVIA_UNIT::page(ORVIA_UNIT::ArtistCount, limit, offset, [this](int i) {
        return MusicArtist{
            .id = u"mock-artist-"_s + QString::number(i),
            .name = artistName(i),
            .imageUrl = placeholderImage(u"orviaartist"_s + QString::number(i)),
        };
    });
}

QList<MusicAlbum> MockMusicDataSource::recentAlbums(int limit, int offset) const
{
    // The day wraps at 28, so it would stay valid for the month if AlbumCount were raised: index
    // 28 gives day 1 again.
    return ORVIA_UNIT::page(ORVIA_UNIT::AlbumCount, limit, offset, [this](int i) {
        return MusicAlbum{
            .id = u"mock-album-"_s + QString::number(i),
            .title = albumTitle(i),
            .artist = artistName(i),
            .imageUrl = placeholderImage(u"orviaalbum"_s + QString::number(i)),
            // The day is not padded: 2026-06-1.
            .dateAdded = u"2026-06-"_s + QString::number(i % 28 + 1),
            .favorite = false,
        };
    });
}

QList<FolderEntry> MockMusicDataSource::folderChildren(
    const QStringList &extensions, const QString &path) const
{
    const QString ext = extensions.isEmpty() ? u"mp3"_s : extensions.first();
    QList<FolderEntry> entries;
    entries.reserve(ORVIA_UNIT::FolderCount + ORVIA_UNIT::FileCount);
    // The answer does not depend on what the path is, so each folder listed here opens onto the
    // same three folders and five files, to any depth.
    for (int n = 1; n <= ORVIA_UNIT::FolderCount; ++n) {
        const QString name = u"Folder "_s + QString::number(n);
        const QString child = path + u'/' + name;
        entries.append({.path = child, .uiPath = child, .name = name, .isDir = true});
    }
    for (int n = 1; n <= ORVIA_UNIT::FileCount; ++n) {
        const QString name = u"Track "_s + QString::number(n) + u'.' + ext;
        const QString child = path + u'/' + name;
        entries.append({.path = child, .uiPath = child, .name = name, .isDir = false, .ext = ext});
    }
    return entries;
}

QString MockMusicDataSource::albumTitle(int index) const
{
    return ORVIA_UNIT::at(m_catalogue.albumTitles, index);
}

QString MockMusicDataSource::artistName(int index) const
{
    return ORVIA_UNIT::at(m_catalogue.artistNames, index);
}

std::optional<QString> MockMusicDataSource::placeholderImage(const QString &seed) const
{
    // Without an origin there is no picture at all, rather than an address with no host.
    if (m_catalogue.imageOrigin.isEmpty())
        return std::nullopt;
    return m_catalogue.imageOrigin + u"/seed/"_s + seed + u"/300/300"_s;
}

} // namespace orvia
