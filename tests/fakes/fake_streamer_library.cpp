// The fake streamer's music library: its music database on port 8000, the images it serves,
// and the library, folder and media-library requests of its control API.
#include "fake_streamer.h"

#include "core/lenient_json.h"
#include "fakes/fake_streamer_helpers.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace fake_streamer_detail;

namespace fake_library_detail {

// Gives the fallback when the key is missing, empty or not wholly a number ("12abc"). Negative
// numbers pass through, so callers clamp them.
int queryInt(const QUrlQuery &query, const QString &key, int fallback)
{
    bool ok = false;
    const int value = query.queryItemValue(key, QUrl::FullyDecoded).toInt(&ok);
    return ok ? value : fallback;
}

// What the tracks of one album have in common; track() adds the id, title and number that differ.
struct TrackSeed
{
    QString albumId;
    QString album;
    QString artistId;
    QString artist;
    QString folder;
    QString genre;
    QString added;
};

// Numbers are written as text, as in the other records. Track 3, "Late Train", gets the file name
// "03 Late Train.flac" and a length of 180000 + 2 * 25000 = 230000. "#pat" and "#ptp" joined give
// the full file path, which the metadata look-up relies on.
Json track(const TrackSeed &seed, const QString &id, const QString &title, int number)
{
    const QString file
        = QString::number(number).rightJustified(2, u'0') + u' ' + title + u".flac"_s;
    return Json{{"#fii", id}, {"#tit", title}, {"#art", seed.artist}, {"#ari", seed.artistId},
        {"#abm", seed.album}, {"#abi", seed.albumId}, {"#pat", seed.folder}, {"#ptp", file},
        {"#len", QString::number(180'000 + (number - 1) * 25'000)},
        {"#tdx", QString::number(number)}, {"#dsc", "1"}, {"#ddx", "1"}, {"#add", seed.added},
        {"#mtm", seed.added}, {"#pla", "0"}, {"#fav", "0"}, {"#gne", seed.genre}};
}

// Track ids count up from firstTrackId while track numbers start at 1 in each album: 101 with
// three titles gives ids 101 to 103. The nested "tracks" array is the fake's own storage form;
// listsOf() takes it out before an album is served.
Json album(
    const TrackSeed &seed, const QString &released, const QStringList &titles, int firstTrackId)
{
    Json tracks = Json::array();
    for (qsizetype i = 0; i < titles.size(); ++i)
        tracks.push_back(track(seed, QString::number(firstTrackId + i), titles.at(i), int(i) + 1));
    return Json{{"#abi", seed.albumId}, {"#abm", seed.album}, {"#aar", seed.artist},
        {"#pat", seed.folder}, {"#add", seed.added}, {"#rel", released}, {"#fav", "0"},
        {"tracks", std::move(tracks)}};
}

// The folder ends in a slash so that a file name can be appended directly. Code that needs the
// folder as a key of the folders map must chop that slash off.
TrackSeed seed(const QString &albumId, const QString &album, const QString &artistId,
    const QString &artist, const QString &genre, const QString &added)
{
    const QString folder = u"/storage/usb1/Music/"_s + album + u'/';
    return TrackSeed{albumId, album, artistId, artist, folder, genre, added};
}

// ext is written without its dot and is empty for a folder; folderListing() and the folder play
// route compare it in that form.
Json folderEntry(const QString &path, const QString &name, const QString &uiPath, bool isFile,
    const QString &ext)
{
    return Json{
        {"path", path}, {"name", name}, {"uiPath", uiPath}, {"isFile", isFile}, {"ext", ext}};
}

// A small square picture, the same for every cover the fake serves.
const QByteArray &coverPng()
{
    // Encoded on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QByteArray png = [] {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(0x33, 0x66, 0x99));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

void answerPng(const std::shared_ptr<TestHttpExchange> &exchange)
{
    exchange->respond(200, coverPng(), {{"Content-Type", "image/png"}});
}

// Appends `id` to `list` unless `seen` (the ids already in it) holds it: a set beside each list,
// since a genre of a generated library lists thousands of albums and a search of the list for
// every track made each query take seconds.
void addOnce(Json &list, QSet<QString> &seen, const QString &id)
{
    // The set and the list must change together: an id put in one alone would be listed twice or
    // never. The list keeps the order in which ids first appear.
    if (seen.contains(id))
        return;
    seen.insert(id);
    list.push_back(Json(id));
}

// The item lists of the database, each in its natural order, without "#idx".
struct Lists
{
    QList<Json> albums;
    QList<Json> tracks;
    QList<Json> artists;
    QList<Json> genres;
};

// Derives the four lists from the albums in one pass. Artists and genres exist only through
// tracks, so an album without tracks is listed itself but adds neither. Composers and videos are
// not derived here; the state holds them as finished records.
Lists listsOf(const FakeStreamerState &state)
{
    Lists lists;
    QStringList artistOrder;
    QHash<QString, Json> artists;
    QStringList genreOrder;
    QHash<QString, Json> genres;
    QHash<QString, QSet<QString>> artistAlbums;
    QHash<QString, QSet<QString>> genreAlbums;
    QHash<QString, QSet<QString>> genreArtists;
    for (const Json &source : state.albums) {
        // Works on a copy, as the state keeps its nested tracks. The served album carries ids
        // instead: "#trl" for its tracks and "#atl" for their artists.
        Json entry = source;
        entry.erase("tracks");
        entry["#trl"] = Json::array();
        entry["#atl"] = Json::array();
        const QString albumId = memberText(source, "#abi");
        QSet<QString> albumTracks;
        QSet<QString> albumArtists;
        for (const Json &item : listOf(source, "tracks")) {
            lists.tracks.append(item);
            addOnce(entry["#trl"], albumTracks, memberText(item, "#fii"));
            const QString artistId = memberText(item, "#ari");
            addOnce(entry["#atl"], albumArtists, artistId);
            // A QHash has no order of its own, so artistOrder remembers the order of first
            // appearance. The artist's name is taken from the first track that has the id.
            if (!artists.contains(artistId)) {
                artistOrder.append(artistId);
                artists.insert(artistId,
                    Json{{"#ari", artistId}, {"#art", memberText(item, "#art")},
                        {"#aml", Json::array()}});
            }
            addOnce(artists[artistId]["#aml"], artistAlbums[artistId], albumId);
            const QString genre = memberText(item, "#gne");
            // A track without a genre still counts for its album and artist, which were filled in
            // above.
            if (genre.isEmpty())
                continue;
            if (!genres.contains(genre)) {
                genreOrder.append(genre);
                // The genre was appended to genreOrder just before, so the size is already its
                // 1-based number. In withLibrary(), Jazz comes first and becomes "g1" with albums
                // 1 and 3, and Rock becomes "g2" with album 2.
                genres.insert(genre,
                    Json{{"#gni", u"g"_s + QString::number(genreOrder.size())}, {"#gne", genre},
                        {"#aml", Json::array()}, {"#atl", Json::array()}, {"#cpl", Json::array()}});
            }
            addOnce(genres[genre]["#aml"], genreAlbums[genre], albumId);
            addOnce(genres[genre]["#atl"], genreArtists[genre], artistId);
        }
        lists.albums.append(std::move(entry));
    }
    for (const QString &id : std::as_const(artistOrder))
        lists.artists.append(artists.value(id));
    for (const QString &genre : std::as_const(genreOrder))
        lists.genres.append(genres.value(genre));
    return lists;
}

// The compact key that a query's sort or filter field means for one kind of list.
QString keyFor(const QString &field, const QString &kind)
{
    // "title" means the display name of the kind's own records. Albums and both video kinds fall
    // through to the album name, since videos are stored as album-shaped records.
    if (field == u"title"_s) {
        if (kind == u"tracks"_s)
            return u"#tit"_s;
        if (kind == u"artists"_s)
            return u"#art"_s;
        if (kind == u"composers"_s)
            return u"#cps"_s;
        if (kind == u"genres"_s)
            return u"#gne"_s;
        return u"#abm"_s;
    }
    if (field == u"date_added"_s)
        return u"#add"_s;
    if (field == u"album"_s)
        return u"#abm"_s;
    // The fake's tracks carry no "#aar", so for them the track artist is used.
    if (field == u"album_artist"_s)
        return kind == u"tracks"_s ? u"#art"_s : u"#aar"_s;
    if (field == u"artist"_s) {
        // Here "artist" on albums and videos reads "#aar", while on tracks and artists it reads
        // "#art".
        const bool byAlbumArtist
            = kind == u"albums"_s || kind == u"videos"_s || kind == u"video_albums"_s;
        return byAlbumArtist ? u"#aar"_s : u"#art"_s;
    }
    if (field == u"composer"_s)
        return u"#cps"_s;
    if (field == u"genre"_s)
        return u"#gne"_s;
    if (field == u"album_id"_s)
        return u"#abi"_s;
    if (field == u"favorite"_s)
        return u"#fav"_s;
    if (field == u"artist_id"_s)
        return u"#ari"_s;
    // The folder of a favourite: the albums whose folder lies in it.
    if (field == u"path"_s)
        return u"#pat"_s;
    // A field without a mapping is used as the key itself, so a query may name a compact key
    // directly.
    return field;
}

} // namespace fake_library_detail

using namespace fake_library_detail;

// Builds the small library in dependent steps: the albums come first, because the folder tree
// below is derived from them. The ids tie the parts together, so a changed album, track or video
// id must be changed in every record that names it.
FakeStreamerState FakeStreamerState::withLibrary()
{
    FakeStreamerState state;
    // Track ids start at 101, 201 and 301, so the first digit shows the album. Two albums share
    // artist "a1", which gives that artist more than one album. The second album's release date
    // has a time part, so both date forms occur.
    state.albums = {
        album(seed(u"1"_s, u"Blue Hours"_s, u"a1"_s, u"Mira Sol"_s, u"Jazz"_s, u"2024-03-01"_s),
            u"2019-05-17"_s, {u"Opening"_s, u"Night Walk"_s, u"Late Train"_s}, 101),
        album(seed(u"2"_s, u"Coastlines"_s, u"a2"_s, u"The Harbour Band"_s, u"Rock"_s,
                  u"2024-04-12"_s),
            u"2021-09-03T00:00:00"_s, {u"Tide"_s, u"Gulls"_s, u"Lighthouse"_s}, 201),
        album(seed(u"3"_s, u"Amber"_s, u"a1"_s, u"Mira Sol"_s, u"Jazz"_s, u"2024-05-20"_s),
            u"2023-01-11"_s, {u"Glow"_s, u"Resin"_s, u"Sunset Road"_s}, 301),
    };
    // Nothing checks this against the albums: "#aml" must name album ids that exist above, here
    // "1" and "3".
    state.composers
        = {Json{{"#cpi", "c1"}, {"#cps", "Mira Sol"}, {"#aml", Json::array({"1", "3"})}}};
    // "Live at the Harbour" is a video album (its playlist marker set), which a tap opens;
    // "Studio Diary" a single video, which a tap plays.
    state.videos = {
        Json{{"#abm", "Live at the Harbour"}, {"#aar", "The Harbour Band"}, {"#abi", "v1"},
            {"#pat", "/storage/usb1/Video/Live at the Harbour.mkv"}, {"#add", "2024-04-12"},
            {"#fav", "0"}, {"#trl", Json::array({"901"})}, {"#gne", "Rock"},
            {"#gnl", Json::array({"Rock"})}, {"#vpt", "1"}},
        Json{{"#abm", "Studio Diary"}, {"#aar", "Mira Sol"}, {"#abi", "v2"},
            {"#pat", "/storage/usb1/Video/Studio Diary.mp4"}, {"#add", "2024-05-20"}, {"#fav", "1"},
            {"#trl", Json::array({"902"})}, {"#gne", "Jazz"}, {"#gnl", Json::array({"Jazz"})}},
    };

    // File ids 901 and 902 are the ones the "#trl" of the two videos name. They are kept apart
    // from the album tracks, so the track list does not show them, while a look-up by id finds
    // them.
    state.videoTracks = {
        Json{{"#fii", "901"}, {"#tit", "Live at the Harbour"}, {"#art", "The Harbour Band"},
            {"#abm", "Live at the Harbour"}, {"#abi", "v1"},
            {"#pat", "/storage/usb1/Video/Live at the Harbour.mkv"}, {"#len", "3600000"},
            {"#fav", "0"}, {"#gne", "Rock"}},
        Json{{"#fii", "902"}, {"#tit", "Studio Diary"}, {"#art", "Mira Sol"},
            {"#abm", "Studio Diary"}, {"#abi", "v2"},
            {"#pat", "/storage/usb1/Video/Studio Diary.mp4"}, {"#len", "1500500"}, {"#fav", "1"},
            {"#gne", "Jazz"}},
    };

    state.usbMounts = {u"/storage/usb1"_s};
    // The folders map goes from a folder's path, without a trailing slash, to its direct entries.
    // A subfolder is browsable only if its own path is a key as well, so each level is inserted
    // separately.
    state.folders.insert(u"/storage/usb1"_s,
        {folderEntry(u"/storage/usb1/Music"_s, u"Music"_s, u"USB1/Music"_s, false, u""_s),
            folderEntry(u"/storage/usb1/Video"_s, u"Video"_s, u"USB1/Video"_s, false, u""_s)});
    QList<Json> albumFolders;
    for (const Json &source : std::as_const(state.albums)) {
        const QString title = memberText(source, "#abm");
        // Drops the trailing slash of "#pat" to get the map key, such as "/storage/usb1/Music/Blue
        // Hours".
        const QString folder = memberText(source, "#pat").chopped(1);
        const QString shown = u"USB1/Music/"_s + title;
        albumFolders.append(folderEntry(folder, title, shown, false, u""_s));
        QList<Json> files;
        for (const Json &item : listOf(source, "tracks")) {
            const QString name = memberText(item, "#ptp");
            // The entry's path equals the track's "#pat" and "#ptp" joined, for example
            // "/storage/usb1/Music/Blue Hours/01 Opening.flac", so a file found by browsing can
            // also be looked up by path.
            files.append(
                folderEntry(folder + u'/' + name, name, shown + u'/' + name, true, u"flac"_s));
        }
        // Gives each album folder an entry that is not a track: a listing limited to "flac" must
        // leave it out, and a HEAD request for it finds a stored file.
        files.append(folderEntry(
            folder + u"/cover.jpg"_s, u"cover.jpg"_s, shown + u"/cover.jpg"_s, true, u"jpg"_s));
        state.folders.insert(folder, files);
    }
    // Inserted after the loop, which collects the album folders one by one.
    state.folders.insert(u"/storage/usb1/Music"_s, albumFolders);
    // The videos' folder holds their cover picture; the videos name no artwork of their own.
    state.folders.insert(u"/storage/usb1/Video"_s,
        {folderEntry(u"/storage/usb1/Video/Live at the Harbour.mkv"_s, u"Live at the Harbour.mkv"_s,
             u"USB1/Video/Live at the Harbour.mkv"_s, true, u"mkv"_s),
            folderEntry(u"/storage/usb1/Video/Studio Diary.mp4"_s, u"Studio Diary.mp4"_s,
                u"USB1/Video/Studio Diary.mp4"_s, true, u"mp4"_s),
            folderEntry(u"/storage/usb1/Video/folder.jpg"_s, u"folder.jpg"_s,
                u"USB1/Video/folder.jpg"_s, true, u"jpg"_s)});
    // The path stands twice, under "info" and as "dir". Adding and removing sources compares the
    // one under "info", and the add route fills "dir" from it.
    state.mediaLibrarySources
        = {Json{{"info",
                    {{"path", "/storage/usb1"}, {"name", "USB1"}, {"ip", ""}, {"isServer", false},
                        {"id", ""}, {"automaticRescanTime", 0}}},
            {"dir", "/storage/usb1"}}};
    state.audioTracks = {u"en"_s, u"ko"_s};
    state.audioLang = u"en"_s;
    return state;
}

// Adds one album of five tracks on two discs to the small library. It is written out by hand
// because track() puts each track on disc "1" and numbers its files in order. The folders map gets
// no entries for it, so it can be queried but not browsed.
FakeStreamerState FakeStreamerState::withMultiDiscLibrary()
{
    FakeStreamerState state = withLibrary();
    const QString folder = u"/storage/usb1/Music/Four Seasons/"_s;
    struct Seed
    {
        QString id;
        QString title;
        // Text, like the numbers in the other track records. Disc 1 has "1", "2" and "10", which
        // sort as "1", "10", "2" when compared as text, so the right order needs a numeric
        // comparison.
        QString number;
        int disc;
    };
    // Stored as a scan may find them: the second disc first, numbers out of order.
    const QList<Seed> seeds{{u"405"_s, u"Winter II"_s, u"2"_s, 2},
        {u"404"_s, u"Winter I"_s, u"1"_s, 2}, {u"403"_s, u"Summer"_s, u"10"_s, 1},
        {u"402"_s, u"Autumn"_s, u"2"_s, 1}, {u"401"_s, u"Spring"_s, u"1"_s, 1}};
    Json tracks = Json::array();
    for (const Seed &seed : seeds) {
        const QString disc = QString::number(seed.disc);
        // The album id is not a number, unlike those of the other albums, so a reader of ids must
        // treat them as text.
        tracks.push_back(Json{{"#fii", seed.id}, {"#tit", seed.title}, {"#art", "Aria Quartet"},
            {"#ari", "a3"}, {"#abm", "Four Seasons"}, {"#abi", "AQIDBA"}, {"#pat", folder},
            {"#ptp", seed.title + u".flac"_s}, {"#len", "240000"}, {"#tdx", seed.number},
            {"#dsc", u"Four Seasons (Disc "_s + disc + u')'}, {"#ddx", disc},
            {"#add", "2024-06-01"}, {"#fav", "0"}, {"#gne", "Classical"}});
    }
    state.albums.append(Json{{"#abi", "AQIDBA"}, {"#abm", "Four Seasons"}, {"#aar", "Aria Quartet"},
        {"#pat", folder}, {"#add", "2024-06-01"}, {"#rel", "1725-01-01"}, {"#fav", "0"},
        {"tracks", std::move(tracks)}});
    return state;
}

// Results that libraryQuery() keeps between calls while the state is marked as unchanging. The
// maps build on each other: the numbers in matching are row positions in the sorted list of the
// same sort key, and sortedTexts has one text for each of those rows. An entry is not updated once
// made, so the albums, composers and videos must stay as they are while the cache lives.
struct FakeStreamer::LibraryCache
{
    Lists lists;
    // The sorted lists with their "#idx", by kind, sort field, order and random turn.
    QHash<QString, QList<Json>> sorted;
    // The text of each row of a sorted list, by the same key, made with the list's first page:
    // a page is then joined from its rows' texts instead of copying and writing their trees.
    QHash<QString, QList<QByteArray>> sortedTexts;
    // The rows of a sorted list that a set of filters matches, by the list's key and the
    // filters: a search asks for window after window with the same filters.
    QHash<QString, QList<qsizetype>> matching;
};

// Makes albums of ten tracks and artists of ten albums; the last album takes what is left. 25
// tracks give albums of 10, 10 and 5, all by one artist, and 1001 tracks give 101 albums by 11
// artists. A count of zero or less gives no albums. No folders, composers or videos are made.
FakeStreamerState FakeStreamerState::withGeneratedLibrary(
    int trackCount, const QString &rareWord, int rareEvery)
{
    FakeStreamerState state;
    state.libraryUnchanging = true;
    state.usbMounts = {u"/storage/usb1"_s};
    constexpr int TracksPerAlbum = 10;
    constexpr int AlbumsPerArtist = 10;
    for (int first = 0; first < trackCount; first += TracksPerAlbum) {
        // For first = 120 this is album 13, and (13 - 1) / 10 + 1 makes it artist 2, whose even
        // number gives the genre Jazz.
        const int albumNumber = first / TracksPerAlbum + 1;
        const int artistNumber = (albumNumber - 1) / AlbumsPerArtist + 1;
        // The zeros make text order equal number order: without them "Album 10" would sort before
        // "Album 2".
        const QString albumName
            = u"Album "_s + QString::number(albumNumber).rightJustified(5, u'0');
        const TrackSeed albumSeed
            = seed(QString::number(albumNumber), albumName, u"a"_s + QString::number(artistNumber),
                u"Artist "_s + QString::number(artistNumber).rightJustified(4, u'0'),
                artistNumber % 2 == 0 ? u"Jazz"_s : u"Rock"_s, u"2024-01-01"_s);
        QStringList titles;
        for (int n = first; n < std::min(first + TracksPerAlbum, trackCount); ++n) {
            QString title = u"Song "_s + QString::number(n + 1).rightJustified(6, u'0');
            // With rareEvery 100 the word ends up in songs 100, 200 and so on, so a test can work
            // out the number of hits as trackCount / rareEvery. Zero or less turns it off, and the
            // check also keeps the remainder from dividing by zero.
            if (rareEvery > 0 && (n + 1) % rareEvery == 0)
                title += u' ' + rareWord;
            titles.append(title);
        }
        // Song n has the file id n throughout the library, since each album starts at first + 1.
        state.albums.append(album(albumSeed, u"2020-01-01"_s, titles, first + 1));
    }
    return state;
}

// Spreads the albums evenly over the first letters, for jumps by letter. Each has one song and an
// artist of its own.
FakeStreamerState FakeStreamerState::withLetteredAlbums(int albumCount)
{
    FakeStreamerState state;
    state.libraryUnchanging = true;
    state.usbMounts = {u"/storage/usb1"_s};
    state.albums.reserve(albumCount);
    for (int n = 1; n <= albumCount; ++n) {
        // Letters repeat after 26: album 1 is "A", 26 is "Z" and 27 is "A" again. Sorted by title,
        // "A Album 00027" therefore follows "A Album 00001" directly.
        const QChar letter(u'A' + (n - 1) % 26);
        const QString number = QString::number(n).rightJustified(5, u'0');
        const QString title = QString(letter) + u" Album "_s + number;
        const TrackSeed albumSeed = seed(QString::number(n), title, u"a"_s + number,
            u"Artist "_s + number, u"Rock"_s, u"2024-01-01"_s);
        state.albums.append(album(albumSeed, u"2020-01-01"_s, {u"Song "_s + number}, n));
    }
    return state;
}

// Answers a list request in fixed steps: pick the kind's list, sort it, number its rows, find the
// rows that match the filters, cut out the requested window and write it with the paging numbers.
// With a cache, each step reuses an earlier result for the same key; without one, everything is
// worked out again from the current state, and the answer is the same.
QByteArray FakeStreamer::libraryQuery(const QString &path, const TestHttpRequest &request) const
{
    // A state that may change gets no cache, so a test's edits show in the next query. Turning the
    // mark off drops the cache at the next query, and turning it on again builds a fresh one.
    if (!m_state.libraryUnchanging)
        m_libraryCache.reset();
    else if (!m_libraryCache)
        m_libraryCache = std::make_shared<LibraryCache>(LibraryCache{listsOf(m_state), {}, {}, {}});
    // Only one of the two holds data: the local lists stay empty when the cache has them, which
    // avoids a copy of a large library. The reference points to a local or to the cache, and both
    // outlive its use.
    const Lists lists = m_libraryCache ? Lists{} : listsOf(m_state);
    const Lists &source = m_libraryCache ? m_libraryCache->lists : lists;
    const QString kind = path.section(u'/', -1);

    const QUrlQuery &query = request.query;
    const auto value
        = [&query](const QString &key) { return query.queryItemValue(key, QUrl::FullyDecoded); };
    const QString sortField = value(u"sort"_s).isEmpty() ? u"title"_s : value(u"sort"_s);
    const std::string sortKey = toStd(keyFor(sortField, kind));
    // Refresh counts are kept under the singular type that the refresh request names, so "albums"
    // is chopped to "album".
    const int turns = m_state.randomRefreshes.value(kind.chopped(1));
    // Names one ordering of one kind, such as "albums|title|desc|0". The refresh count enters only
    // for a random sort, as in "albums|random||2", so a refresh makes a new entry and leaves the
    // other orders cached.
    const QString sortedKey = kind + u'|' + sortField + u'|' + value(u"order"_s) + u'|'
        + QString::number(sortField == u"random"_s ? turns : 0);
    // The sort key does not contain the ids, so a request with "ids" must neither read nor fill
    // any of the caches; otherwise its shortened list would be served to others.
    const bool byIds = query.hasQueryItem(u"ids"_s);

    QList<Json> items;
    if (m_libraryCache && !byIds && m_libraryCache->sorted.contains(sortedKey)) {
        items = m_libraryCache->sorted.value(sortedKey);
    } else {
        if (kind == u"albums"_s)
            items = source.albums;
        else if (kind == u"tracks"_s)
            items = source.tracks;
        else if (kind == u"artists"_s)
            items = source.artists;
        else if (kind == u"genres"_s)
            items = source.genres;
        else if (kind == u"composers"_s)
            items = m_state.composers;
        else if (kind == u"videos"_s || kind == u"video_albums"_s)
            items = m_state.videos;

        // "ids" picks composers or genres by id.
        if (byIds) {
            // An "ids" parameter with nothing in it gives an empty list, which removes every row
            // rather than none.
            const QStringList ids = value(u"ids"_s).split(u',', Qt::SkipEmptyParts);
            const std::string idKey = kind == u"genres"_s ? "#gni" : "#cpi";
            items.removeIf(
                [&](const Json &item) { return !ids.contains(memberText(item, idKey)); });
        }

        // After four refreshes a list of three starts at 4 % 3 = 1, so albums 1, 2, 3 come as 2,
        // 3, 1. The order is predictable for tests, and "order" has no effect on it. The check for
        // an empty list keeps the remainder from dividing by zero.
        if (sortField == u"random"_s) {
            // "Random" turns with each refresh of the kind's pool, so a refresh shows.
            if (!items.isEmpty())
                std::rotate(items.begin(), items.begin() + (turns % items.size()), items.end());
        } else {
            // Values are compared as text without regard to case. The sort is stable, so equal
            // values keep the library's order; a descending list is the ascending one reversed,
            // which turns that order round as well.
            std::stable_sort(items.begin(), items.end(), [&sortKey](const Json &a, const Json &b) {
                return memberText(a, sortKey).compare(memberText(b, sortKey), Qt::CaseInsensitive)
                    < 0;
            });
            if (value(u"order"_s) == u"desc"_s)
                std::reverse(items.begin(), items.end());
        }
        // The index is the place in the whole sorted list. It is set before filtering and before
        // the list is cached or written as text, so a filtered row keeps the number that the
        // window limits refer to.
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i]["#idx"] = QString::number(i);
        if (m_libraryCache && !byIds)
            m_libraryCache->sorted.insert(sortedKey, items);
    }

    // Filters: all must hold (by substring, or exactly with "equal"); with "or" any may.
    // Id filters ("album_id", "artist_id") match the whole id.
    struct Filter
    {
        std::string key;
        QString wanted;
        bool exact;
    };
    QList<Filter> filters;
    // The parameters are filter_type, filter_type2 and so on, each with the filter_string of the
    // same suffix. A missing one is skipped and does not end the search, so gaps in the numbering
    // do no harm.
    for (const QString &suffix : {u""_s, u"2"_s, u"3"_s, u"4"_s}) {
        const QString field = value(u"filter_type"_s + suffix);
        if (!field.isEmpty())
            filters.append({toStd(keyFor(field, kind)), value(u"filter_string"_s + suffix),
                field.endsWith(u"_id"_s)});
    }
    const QString filterOption = value(u"filter_option"_s);
    // With artist "mira" and genre "jazz", a row needs both by default and either one with "or".
    // Having no filter is handled first, because "or" over nothing would match no row.
    const auto matches = [&](const Json &item) {
        if (filters.isEmpty())
            return true;
        bool any = false;
        bool all = true;
        for (const auto &[key, wanted, exact] : std::as_const(filters)) {
            const QString have = memberText(item, key);
            // The condition of the choice is the whole "exact or equal" part. Id filters must be
            // exact, or album_id "1" would also find "10" and "21".
            const bool hit = exact || filterOption == u"equal"_s
                ? have.compare(wanted, Qt::CaseInsensitive) == 0
                : have.contains(wanted, Qt::CaseInsensitive);
            any = any || hit;
            all = all && hit;
        }
        return filterOption == u"or"_s ? any : all;
    };

    // The page covers a window of the sorted list and returns the matches inside it.
    const qsizetype size = items.size();
    // An index given in the request wins over a letter. The -1 marks a missing index, so a
    // negative one in the request is treated as missing too.
    qsizetype first = queryInt(query, u"first_item_idx"_s, -1);
    if (first < 0 && query.hasQueryItem(u"first_letter"_s)) {
        const QString letter = value(u"first_letter"_s);
        // Stays at the list's size if no row has the letter, which gives an empty page that
        // reports the end. With 52 lettered albums sorted by title, "B" starts at index 2, after
        // the two albums with "A".
        first = size;
        for (qsizetype i = 0; i < size; ++i) {
            if (memberText(items.at(i), sortKey).startsWith(letter, Qt::CaseInsensitive)) {
                first = i;
                break;
            }
        }
    }
    first = std::max<qsizetype>(first, 0);
    // Fifty rows unless the request says otherwise, and at least one, so that a client asking for
    // page after page always moves on.
    const int maxCount = std::max(queryInt(query, u"max_item_count"_s, 50), 1);
    // The last row of the window, inclusive. With 120 rows, first = 100 and 50 asked for, it is
    // min(149, 119) = 119. For an empty list it is -1, and the loops below do nothing.
    const qsizetype lastCovered = std::min<qsizetype>(first + maxCount - 1, size - 1);
    const bool counting = value(u"option"_s) == u"count"_s;

    QList<qsizetype> matchingRows;
    QString matchingKey;
    // The key stays empty when the result must not be cached, and the code below tests for that.
    // It holds everything that decides a match: the order of the rows, the option, and each filter
    // with its exactness.
    if (m_libraryCache && !byIds && !filters.isEmpty()) {
        matchingKey = sortedKey + u'|' + filterOption;
        for (const auto &[key, wanted, exact] : std::as_const(filters))
            matchingKey
                += u'|' + QString::fromStdString(key) + u'=' + wanted + (exact ? u"!"_s : u""_s);
    }
    if (filters.isEmpty()) {
        // Every row matches: only the window's are listed, not the whole list's for each page.
        for (qsizetype i = first; i <= lastCovered; ++i)
            matchingRows.append(i);
    } else if (!matchingKey.isEmpty() && m_libraryCache->matching.contains(matchingKey)) {
        matchingRows = m_libraryCache->matching.value(matchingKey);
    } else {
        // Goes over the whole list, not just the window, since the total needs each match and
        // later pages reuse the result. The rows are collected in ascending order, which the
        // binary search below depends on.
        for (qsizetype i = 0; i < size; ++i) {
            if (matches(items.at(i)))
                matchingRows.append(i);
        }
        if (!matchingKey.isEmpty())
            m_libraryCache->matching.insert(matchingKey, matchingRows);
    }

    QList<QByteArray> texts;
    // The texts are made for the whole sorted list at once and are looked up by row number, so
    // they must come from the same items, after "#idx" was set. The first page pays for this and
    // the later ones only join texts.
    if (m_libraryCache && !byIds) {
        auto cached = m_libraryCache->sortedTexts.find(sortedKey);
        if (cached == m_libraryCache->sortedTexts.end()) {
            QList<QByteArray> made;
            made.reserve(size);
            for (const Json &item : std::as_const(items))
                made.append(toJsonBytes(item));
            cached = m_libraryCache->sortedTexts.insert(sortedKey, made);
        }
        texts = *cached;
    }
    // The page's rows as the answer writes them, joined: the answer is
    // {"<kind>":[rows…],"eof":…} with the paging numbers after the rows.
    QByteArray rows;
    int matchedInWindow = 0;
    // Without filters matchingRows covers only the window, so the total has to come from the list
    // itself.
    const int matchedInAll = filters.isEmpty() ? int(size) : int(matchingRows.size());
    qsizetype lastReturned = -1;
    // Finds the first match at or after the window's start. With matches at rows 3, 40, 55 and 130
    // and a window of 50 to 99, only row 55 is returned, while the total says 4; in counting mode
    // the total says 1.
    const auto from = std::lower_bound(matchingRows.cbegin(), matchingRows.cend(), first);
    for (auto row = from; row != matchingRows.cend() && *row <= lastCovered; ++row) {
        ++matchedInWindow;
        lastReturned = *row;
        // Counting sends no rows but still notes how many matched and which was last.
        if (counting)
            continue;
        if (!rows.isEmpty())
            rows += ',';
        rows += texts.isEmpty() ? toJsonBytes(items.at(*row)) : texts.at(*row);
    }
    Json paging = Json::object();
    // The end depends on the window, not on the matches: a filtered page may come back empty with
    // "eof" 0, and the client must then ask for the next window.
    paging["eof"] = lastCovered >= size - 1 ? 1 : 0;
    paging["total_item_count"] = counting ? matchedInWindow : matchedInAll;
    // These kinds get only "eof" and the total, so a client must not count on the window numbers
    // for them.
    if (kind != u"genres"_s && kind != u"videos"_s && kind != u"video_albums"_s) {
        paging["req_first_item_idx"] = first;
        paging["req_last_item_idx"] = lastCovered;
        paging["last_item_idx"] = lastReturned;
        paging["req_max_item_count"] = maxCount;
    }
    // mid(1) cuts the opening brace of the paging object, whose members then continue the outer
    // one: {"albums":[ ... ], followed by "eof":1, the other members and the closing brace. The
    // paging object is never empty, so the comma before it is always right.
    return "{"_ba + toJsonBytes(Json(toStd(kind))) + ":["_ba + rows + "],"_ba
        + toJsonBytes(paging).mid(1);
}

void FakeStreamer::installMusicDatabaseRoutes()
{
    for (const QString &path : {u"/v1/albums"_s, u"/v1/tracks"_s, u"/v1/artists"_s,
             u"/v1/composers"_s, u"/v1/genres"_s, u"/v1/videos"_s, u"/v1/video_albums"_s}) {
        // The path is captured by value, because the handler runs long after the loop variable is
        // gone.
        route(streamer_port::MusicDatabase, "GET", path,
            [this, path](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(200, libraryQuery(path, exchange->request()),
                    {{"Content-Type", "application/json; charset=utf-8"}});
            });
    }

    // Look-ups by id answer under the compact key of the request, as the streamer does.
    struct LookUp
    {
        QString path;
        std::string key;
        std::string idKey;
        // Points to the member of Lists to search, so that one handler can serve the three kinds.
        QList<Json> Lists::*list;
    };
    for (const LookUp &lookUp : {LookUp{u"/v1/tracks"_s, "#trl", "#fii", &Lists::tracks},
             LookUp{u"/v1/albums"_s, "#aml", "#abi", &Lists::albums},
             LookUp{u"/v1/artists"_s, "#atl", "#ari", &Lists::artists}}) {
        answerJson(streamer_port::MusicDatabase, "POST", lookUp.path,
            [this, lookUp](const TestHttpRequest &request) {
                // The lists are made anew for each look-up, without the query cache. Their order
                // is that of the library, so "#idx" in this answer can differ from the one in a
                // sorted page.
                QList<Json> all = listsOf(m_state).*lookUp.list;
                // The one look-up of tracks serves the video files too.
                if (lookUp.key == "#trl")
                    all.append(m_state.videoTracks);
                QStringList ids;
                for (const Json &id : listOf(bodyOf(request), lookUp.key))
                    ids.append(id.is_null() ? QString() : lenientTextForm(id));
                Json found = Json::array();
                // The answer follows the library's order, not that of the request. An id asked for
                // twice comes back once, and an unknown one is simply missing. In the small
                // library, indexes 0 to 8 are the nine album tracks, and 9 and 10 the two video
                // files.
                for (qsizetype i = 0; i < all.size(); ++i) {
                    Json item = all.at(i);
                    item["#idx"] = QString::number(i);
                    // A track may be asked for by its index as well as its file id.
                    const bool byIndex = lookUp.key == "#trl" && ids.contains(QString::number(i));
                    if (byIndex || ids.contains(memberText(item, lookUp.idKey)))
                        found.push_back(std::move(item));
                }
                Json answer = Json::object();
                answer[lookUp.key] = std::move(found);
                return answer;
            });
    }

    answerJson(streamer_port::MusicDatabase, "POST", u"/v1/random"_s,
        [this](const TestHttpRequest &request) {
            // A type seen for the first time starts from zero. The count changes nothing by
            // itself; libraryQuery() turns it into a rotation when the kind is next sorted by
            // "random".
            ++m_state.randomRefreshes[request.query.queryItemValue(u"type"_s)];
            return Json::object();
        });
    answerJson(
        streamer_port::MusicDatabase, "GET", u"/v1/scanner"_s, [this](const TestHttpRequest &) {
            // A status set by the test replaces the calculated one entirely, which allows states
            // such as a scan in progress.
            if (m_state.scannerStatus)
                return Json{{"status", jsonArrayOf(*m_state.scannerStatus)}};
            const Lists lists = listsOf(m_state);
            // Each mount reports the totals of the whole library, the same as "ALL"; they are not
            // split by folder.
            const auto counts = [&](const QString &dir) {
                return Json{{"dir", dir}, {"albums", lists.albums.size()},
                    {"audios", lists.tracks.size()}, {"videos", m_state.videos.size()},
                    {"artists", lists.artists.size()}, {"status", 3},
                    {"started", "2024-05-20 10:00:00"}, {"finished", "2024-05-20 10:02:00"}};
            };
            Json status = Json::array();
            status.push_back(counts(u"ALL"_s));
            for (const QString &mount : m_state.usbMounts)
                status.push_back(counts(mount));
            Json answer = Json::object();
            answer["status"] = std::move(status);
            return answer;
        });
    server(streamer_port::MusicDatabase)
        .setFallback([](const std::shared_ptr<TestHttpExchange> &exchange) {
            if (exchange->request().path.startsWith(u"/v1/albumarts/"_s))
                answerPng(exchange);
            else
                exchange->respond(404, "no route");
        });
    installImageRoutes();
}

bool FakeStreamer::storesFile(const QString &path) const
{
    // A request may use the mount form of a path: "/mnt/media_rw/usb1/Music/Amber/cover.jpg"
    // becomes "/storage/usb1/Music/Amber/cover.jpg". Its folder, everything before the last slash,
    // is then the key of the folders map. The path as asked is tried as well, for entries stored
    // under the mount form. A folder's own path is not a file and gives false.
    const QString mount = u"/mnt/media_rw/"_s;
    const QString stored = path.startsWith(mount) ? u"/storage/"_s + path.mid(mount.size()) : path;
    for (const QString &form : {stored, path}) {
        for (const Json &entry : m_state.folders.value(form.section(u'/', 0, -2))) {
            if (flagOf(entry, "isFile") && memberText(entry, "path") == form)
                return true;
        }
    }
    return false;
}

void FakeStreamer::installImageRoutes()
{
    server(streamer_port::LocalArt)
        .setFallback([this](const std::shared_ptr<TestHttpExchange> &exchange) {
            // Only HEAD tells whether a file exists. Other methods get the picture for any path,
            // so a test of missing artwork has to go through HEAD.
            if (exchange->request().method != "HEAD") {
                answerPng(exchange);
                return;
            }
            if (storesFile(exchange->request().path))
                exchange->respond(200, {}, {{"Content-Type", "image/jpeg"}});
            else
                exchange->respond(404);
        });
}

// Filters by file kind first and pages afterwards, so a page is counted in visible entries and a
// hidden file takes no place on it.
Json FakeStreamer::folderListing(const Json &body) const
{
    const QList<Json> music = listOf(body, "music");
    if (music.isEmpty()) {
        // The listing without a folder is the root of the saved network shares.
        return Json{{"externalArr", jsonArrayOf(m_state.networkShares)}, {"isLast", true}};
    }
    QStringList kinds;
    for (const Json &kind : listOf(body, "mediaSrcType"))
        kinds.append(lenientTextForm(kind).toLower());
    // Only the first "music" entry names the folder. One that the state does not know gives an
    // empty listing, not an error.
    const QString folder = memberText(music.first(), "path");
    QList<Json> listed;
    for (const Json &entry : m_state.folders.value(folder)) {
        // A file without an extension is listed whatever kinds are asked for.
        const QString ext = memberText(entry, "ext").toLower();
        // Asking for "flac" hides cover.jpg but keeps the subfolders, which are not files. An
        // empty list of kinds hides nothing. Both sides are in lower case here.
        const bool unwanted
            = flagOf(entry, "isFile") && !kinds.isEmpty() && !ext.isEmpty() && !kinds.contains(ext);
        if (!unwanted)
            listed.append(entry);
    }
    bool isLast = true;
    // A folder without a page size is sent whole, whatever page is asked for. Pages count from 0:
    // with five entries and a size of 2, page 2 starts at 4, returns one entry and is the last
    // because 4 + 2 >= 5. A page beyond the end is empty and also marked as the last.
    if (const int size = m_state.folderPageSizes.value(folder); size > 0) {
        const qsizetype from = qsizetype(intOf(body, "page")) * size;
        isLast = from + size >= listed.size();
        listed = from < listed.size() ? listed.mid(from, size) : QList<Json>();
    }
    Json reply{{"externalArr", jsonArrayOf(listed)}};
    // Lets a test have a folder whose answer lacks the flag, so the client must find the end
    // without it.
    if (!m_state.foldersWithoutIsLast.contains(folder))
        reply["isLast"] = isLast;
    if (m_state.folderCovers.contains(folder))
        reply["coverImg"] = m_state.folderCovers.value(folder);
    return reply;
}

void FakeStreamer::installLibraryRoutes()
{
    // Wraps each file or track in the queue's own entry form; the tag says whether it is music or
    // video. The play routes below share it, so they fill the queue in the same way.
    const auto entriesOf = [this](const QList<Json> &tracks, const QString &tag) {
        QList<Json> entries;
        for (const Json &item : tracks)
            entries.append(queueEntry(tag, item));
        return entries;
    };
    const auto playFiles = [this, entriesOf](const Json &body) {
        // A playType of 21 tags the entries as video; any other value, or none, tags them as
        // music.
        const bool video = intOf(body, "playType", 20) == 21;
        enqueue(entriesOf(listOf(body, "music"), video ? u"VIDEO"_s : u"MUSIC"_s),
            intOf(body, "musicPlayType", 12), intOf(body, "shuffle"));
        // Must follow enqueue(), since the position refers to the queue with the new entries in
        // it. The member's presence is tested rather than its value, because 0 is a valid
        // position.
        if (presentMember(body, "currentPosition"))
            playQueueEntry(intOf(body, "currentPosition"));
    };

    answerJson(streamer_port::Control, "POST", u"/music_song"_s,
        [this, entriesOf](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            enqueue(entriesOf(listOf(body, "music"), u"MUSIC"_s), intOf(body, "musicPlayType", 12),
                intOf(body, "shuffle"));
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/external_usb"_s,
        [this, playFiles](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            // One path serves two purposes: musicType 10, or none at all, lists a folder, and any
            // other value plays the given files.
            if (intOf(body, "musicType", 10) == 10)
                return folderListing(body);
            playFiles(body);
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/music_network_play"_s,
        [playFiles](const TestHttpRequest &request) {
            playFiles(bodyOf(request));
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/cd.iso.play"_s,
        [this, entriesOf](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            if (const Json *file = presentMember(body, "data"))
                enqueue(entriesOf({*file}, u"MUSIC"_s), 12, 0);
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/music.folder.all.play"_s,
        [this, entriesOf](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            QList<Json> files = m_state.folders.value(memberText(body, "path"));
            // Takes the folder's direct entries only. Subfolders have an empty ext and drop out
            // here together with pictures, so an album folder gives just its tracks and the folder
            // above it gives nothing.
            files.removeIf([](const Json &file) { return memberText(file, "ext") != u"flac"_s; });
            enqueue(entriesOf(files, u"MUSIC"_s), 12, intOf(body, "shuffle"));
            return Json::object();
        });

    answerJson(streamer_port::Control, "POST", u"/remote_network_share"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            Json share = body.value("fileInfo", Json::object());
            // Any known share with the same path is removed first, so registering one again
            // replaces it. An order other than "DIRECT" ends after this step and works as a
            // removal.
            m_state.networkShares.removeIf([&share](const Json &known) {
                return memberText(known, "path") == memberText(share, "path");
            });
            // A registered share is listed as the server it mounts.
            share["isServer"] = true;
            if (memberText(body, "orderstate") == u"DIRECT"_s)
                m_state.networkShares.append(share);
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/media.album.folder.favs.get"_s,
        [this](const TestHttpRequest &) {
            return Json{{"data", jsonArrayOf(m_state.folderFavorites)}};
        });
    answerJson(streamer_port::Control, "POST", u"/media.album.folder.fav.add"_s,
        [this](const TestHttpRequest &request) {
            m_state.folderFavorites.append(listOf(bodyOf(request), "data"));
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/media.album.folder.fav.delete"_s,
        [this](const TestHttpRequest &request) {
            // Favourites are matched by path alone. A path that is not in the list changes
            // nothing, while one that was added twice loses both entries.
            for (const Json &entry : listOf(bodyOf(request), "data")) {
                m_state.folderFavorites.removeIf([&entry](const Json &known) {
                    return memberText(known, "albumFavPath") == memberText(entry, "albumFavPath");
                });
            }
            return Json::object();
        });

    answerJson(
        streamer_port::Control, "POST", u"/media_library"_s, [this](const TestHttpRequest &) {
            return Json{{"mediaLibraryArr", jsonArrayOf(m_state.mediaLibrarySources)}};
        });
    answerJson(streamer_port::Control, "POST", u"/media_library_add_delete"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            // The record carries the folder's file information under "info".
            const Json record = body.value("mediaFileInfo", Json::object());
            const Json info = record.is_object() && record.contains("info")
                ? record.value("info", Json::object())
                : record;
            // Removes before adding, like the network shares: adding a known folder again updates
            // its record and does not list it twice, and a delete request stops after the removal.
            m_state.mediaLibrarySources.removeIf([&info](const Json &source) {
                return memberText(source.value("info", Json::object()), "path")
                    == memberText(info, "path");
            });
            if (!flagOf(body, "isDelete")) {
                m_state.mediaLibrarySources.append(
                    Json{{"info", info}, {"dir", memberText(info, "path")}});
            }
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/remote_set_media_library_autoscan_list"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            // An empty array clears the sources, but a request without an array leaves them as
            // they are. The new list replaces the old one whole, so the client must send each
            // source it wants to keep.
            if (const Json *list = member(body, "mediaLibraryArr"); list && list->is_array())
                m_state.mediaLibrarySources = listOf(body, "mediaLibraryArr");
            return Json::object();
        });
    // These requests are accepted with an empty object and leave the state alone.
    for (const QString &path : {u"/media_library_db_init"_s,
             u"/media_library_storage_check_finish"_s, u"/music_image_upload"_s}) {
        answerJson(streamer_port::Control, "POST", path,
            [](const TestHttpRequest &) { return Json::object(); });
    }

    answerJson(streamer_port::Control, "POST", u"/meta_info_get"_s,
        [this](const TestHttpRequest &request) {
            const Json asked = bodyOf(request);
            // The library's editor names its record in "musicData": a track by its
            // file item id, an album by its album id. The answer is the streamer's editable
            // record in the same wrapper, with the album's current cover.
            if (const Json *music = member(asked, "musicData"); music && music->is_object()) {
                const Json song = music->value("mMusicSongInfo", Json::object());
                const QString trackId = memberText(song, "track_id");
                const QString albumKey = memberText(song, "album_key");
                // Takes the first track that fits. A track id decides alone when there is one;
                // otherwise the album id is compared. An album thus answers with the data of its
                // first track, with an empty title, and "fi" is that track's id. If neither id is
                // given nothing fits, and the record is empty.
                for (const Json &item : listsOf(m_state).tracks) {
                    const bool match = trackId.isEmpty()
                        ? !albumKey.isEmpty() && memberText(item, "#abi") == albumKey
                        : memberText(item, "#fii") == trackId;
                    if (!match)
                        continue;
                    Json fields = Json::object();
                    fields["album"] = memberText(item, "#abm");
                    fields["artist"] = memberText(item, "#art");
                    fields["title"] = trackId.isEmpty() ? QString() : memberText(item, "#tit");
                    fields["genre"] = memberText(item, "#gne");
                    fields["fi"] = memberText(item, "#fii");
                    fields["artwork"] = Json::array({1, 2, 3});
                    return Json{{"musicData", std::move(fields)}};
                }
                return Json{{"musicData", Json::object()}};
            }
            const QString wanted = firstPresentMemberText(asked, {"path", "filepath"});
            Json data = Json::object();
            // Searches by full path, folder and file name joined, such as
            // "/storage/usb1/Music/Amber/01 Glow.flac". The path must be equal to the letter, and
            // an unknown one gives an empty "data" object.
            for (const Json &item : listsOf(m_state).tracks) {
                if (memberText(item, "#pat") + memberText(item, "#ptp") != wanted)
                    continue;
                data = Json{{"title", memberText(item, "#tit")},
                    {"artist", memberText(item, "#art")}, {"album", memberText(item, "#abm")},
                    {"genre", memberText(item, "#gne")}, {"trackNo", memberText(item, "#tdx")}};
                break;
            }
            return Json{{"data", std::move(data)}};
        });
    answerJson(streamer_port::Control, "POST", u"/meta_info_set"_s, [](const TestHttpRequest &) {
        return Json{{"code", "G0000"}};
    });
    answerJson(streamer_port::Control, "POST", u"/music.file.info.get"_s,
        [](const TestHttpRequest &request) {
            // Echoes the path and type from the request beside fixed format values. The file is
            // not looked up, so a path that is not stored gets an answer too.
            const Json file = bodyOf(request).value("rev1", Json::object());
            return Json{{"data",
                {{"filepath", memberText(file, "filepath")}, {"type", memberText(file, "type")},
                    {"samplerate", 44100}, {"bit", 16}, {"ch", 2}, {"size", 31'457'280}}}};
        });

    // Shared by GET and POST, as the same path is served for both. The value is read on each call,
    // so a change made by the set route below shows at once.
    const JsonAnswer playType = [this](const TestHttpRequest &) {
        return Json{{"musicPlayType", m_state.musicPlayType}};
    };
    answerJson(streamer_port::Control, "GET", u"/get.music.play.type"_s, playType);
    answerJson(streamer_port::Control, "POST", u"/get.music.play.type"_s, playType);
    answerJson(streamer_port::Control, "POST", u"/set.music.play.type"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            // The set route spells the member "musicPlaytype", unlike the "musicPlayType" that the
            // get route returns, and a client has to use each in its place. A request without it
            // changes nothing and gets the current value back.
            if (presentMember(body, "musicPlaytype"))
                m_state.musicPlayType = intOf(body, "musicPlaytype");
            return Json{{"musicPlaytype", m_state.musicPlayType}};
        });
}

} // namespace orvia::test
