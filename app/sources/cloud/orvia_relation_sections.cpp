/*
 * Turns what the member played recently into rows of related content: albums of recent artists,
 * items related to recent tracks, and videos of recent YouTube channels. modules() starts the
 * groups together; a group reads its seeds, starts the fetches for them and makes rows of the
 * answers that are not empty, headed by the seed. TIDAL is asked directly, other services through
 * the Provider found for the seed's source. orEmpty() turns a failed request into an empty value,
 * so a failure costs its own rows and not the page. The group coroutines check their lifetime
 * guard after an await before they go on using this object.
 */
#include "sources/cloud/orvia_relation_sections.h"

#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/tidal_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_recent_dio_service.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/streamer/device_call.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "usecases/orvia_content_image.h"

#include <QSet>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Seeds of each kind that are tried, rows of each kind that are shown, items a row holds.
constexpr int SeedCount = 4;
// Lower than the number of seeds, so two of four seeds may come back empty and the group still
// shows two rows.
constexpr int RowCount = 2;
constexpr int RowItems = 20;
// The channel group has no spare seeds: a channel without videos means one row fewer.
constexpr int ChannelSeeds = 2;

const QString ChannelPagePrefix = u"https://www.youtube.com/channel/"_s;

// Unwraps a record stored under "data", else returns the record itself, so that wrapped and flat
// seeds are read by the same code.
Json seedDataMap(const Json &raw)
{
    return OrviaDto::nestedRecord(presentMember(raw, "data")).value_or(raw);
}

// Missing and non-object members both give null. The pointer leads into `record`, which must
// outlive its use.
const Json *objectMember(const Json &record, std::string_view key)
{
    const Json *value = presentMember(record, key);
    return value && value->is_object() ? value : nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Upper case matters because the callers compare with exact texts such as "TIDAL".
QString OrviaRelationSections::sourceOf(const ContentItem &seed)
{
    const Json *own = firstPresentMember(seed.raw, {"source", "type"});
    return valueText(own).toUpper();
}

// Looks for the album in the nested data, then in the record itself, then as the first entry of
// the "albums" relationship, the shape Apple Music uses for a track.
std::optional<Json> OrviaRelationSections::albumMapOf(const ContentItem &seed)
{
    // Kept in a local because the pointers below lead into it; the album is copied out on return.
    const Json data = seedDataMap(seed.raw);
    if (const Json *album = objectMember(data, "album"))
        return *album;
    if (const Json *album = objectMember(seed.raw, "album"))
        return *album;
    // The outer relationships are consulted when the nested data has none. A nested object without
    // albums does not fall through to them.
    const Json *relationships = objectMember(data, "relationships");
    if (!relationships)
        relationships = objectMember(seed.raw, "relationships");
    const Json *albums = relationships ? objectMember(*relationships, "albums") : nullptr;
    const Json *list = albums ? presentMember(*albums, "data") : nullptr;
    // The emptiness test must come before front(), which is undefined on an empty array.
    if (list && list->is_array() && !list->empty() && list->front().is_object())
        return list->front();
    return std::nullopt;
}

// Empty both for a seed without an album and for an album without an id, so callers need a single
// test.
QString OrviaRelationSections::albumKeyOf(const ContentItem &seed)
{
    const std::optional<Json> album = albumMapOf(seed);
    return album ? firstNonBlankMemberText(*album, {"id", "album_id"}) : QString();
}

std::optional<QString> OrviaRelationSections::albumTitleOf(const ContentItem &seed)
{
    const std::optional<Json> album = albumMapOf(seed);
    if (!album)
        return std::nullopt;
    QString title = firstNonBlankMemberText(*album, {"title", "name", "album_title"});
    if (title.isEmpty()) {
        if (const Json *attributes = objectMember(*album, "attributes"))
            title = firstNonBlankMemberText(*attributes, {"name"});
    }
    // An empty title is reported as nullopt, which lets callers fall back to the seed's title with
    // value_or().
    return title.isEmpty() ? std::nullopt : std::optional(title);
}

namespace {
namespace ORVIA_UNIT {

QString firstNonEmpty(std::initializer_list<QString> texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// Awaits a task and swaps a std::exception for a default value. A coroutine keeps its exception
// until it is awaited, so wrapping the started task is enough to catch a failure in its body.
template<class T>
QCoro::Task<T> orEmpty(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &) {
        // A failing group or provider leaves its rows out.
    }
    // T{} is an empty list, a null Json or a ChannelVideos without videos, depending on the
    // caller.
    co_return T{};
}

// Awaits every task in order; the tasks were started together.
QCoro::Task<QList<QList<ContentItem>>> allOf(std::vector<QCoro::Task<QList<ContentItem>>> tasks)
{
    // Results keep the order of the tasks, so index n still names seed n; the row builders depend
    // on this. The tasks come in a std::vector because they can be moved but not copied.
    QList<QList<ContentItem>> results;
    for (QCoro::Task<QList<ContentItem>> &task : tasks)
        results.append(co_await std::move(task));
    co_return results;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

OrviaRelationSections::OrviaRelationSections(Inputs inputs, Services services)
    : m_in(std::move(inputs)), m_services(services)
{ }

// Pure rules

bool OrviaRelationSections::isYoutubeOrMusicOnlyFilter(const QString &mediaTypes)
{
    // Blank pieces are dropped before counting: " youtube ," counts as YOUTUBE alone and is true,
    // while "YOUTUBE,MUSIC" and an empty filter are false.
    QStringList pieces;
    for (const QString &piece : mediaTypes.split(u',')) {
        const QString upper = piece.trimmed().toUpper();
        if (!upper.isEmpty())
            pieces.append(upper);
    }
    return pieces.size() == 1 && (pieces.first() == u"YOUTUBE" || pieces.first() == u"MUSIC");
}

// Returns positions rather than lists, because the caller also needs the seed at that position.
// Result sizes 0, 5, 0, 3 give [1, 3]; sizes 4, 7, 2, 0 give [0, 1].
QList<int> OrviaRelationSections::filledSlots(const QList<QList<ContentItem>> &results)
{
    QList<int> slots;
    for (int n = 0; n < results.size() && slots.size() < RowCount; ++n) {
        if (!results.at(n).isEmpty())
            slots.append(n);
    }
    return slots;
}

// Identifies a track for dropping repeats, by the best key it has. The prefixes keep track 12 and
// album 12 apart, and an empty key makes trackSections() skip the track.
QString OrviaRelationSections::relationTrackSeedKey(const ContentItem &track)
{
    if (!track.id.isEmpty())
        return u"track:"_s + track.id;
    const QString album = albumKeyOf(track);
    if (!album.isEmpty())
        return u"album:"_s + album;
    const QString ident = memberText(track.raw, "identificationKey");
    if (!ident.isEmpty())
        return u"ident:"_s + ident;
    return {};
}

// Makes the album that heads a track's row. What the service's mapper returns is preferred, then
// the seed's album record, then the track's own values, so a header results even without an album
// or a provider.
ContentItem OrviaRelationSections::albumHeaderFrom(
    const ContentItem &seed, const Provider *provider)
{
    const QString source = sourceOf(seed);
    const std::optional<Json> album = albumMapOf(seed);
    std::optional<ContentItem> service;
    if (album && source == u"TIDAL")
        service = TidalDto::itemFromEntity(*album, u"ALBUM"_s);
    else if (album && provider && provider->albumItem)
        service = provider->albumItem(*album);
    // A named empty item, because `own` refers to it until the end when nothing was mapped.
    const ContentItem none;
    const ContentItem &own = service ? *service : none;
    const QString id = firstNonEmpty({own.id, albumKeyOf(seed), seed.id});
    const QString title
        = firstNonEmpty({own.title, albumTitleOf(seed).value_or(QString()), seed.title});
    // Built up in layers where a later one wins on equal keys: the seed's record, its album, then
    // the mapped item's record.
    Json raw = seed.raw.is_object() ? seed.raw : Json::object();
    if (album) {
        for (const auto &[key, value] : album->items())
            raw[key] = value;
    }
    if (service && service->raw.is_object()) {
        for (const auto &[key, value] : service->raw.items())
            raw[key] = value;
    }
    // Source and id are written last, over whatever the layers brought, so the record agrees with
    // the item's id and still names the seed's service.
    raw["source"] = source.toStdString();
    raw["id"] = id.toStdString();
    return ContentItem{.kind = ContentItemKind::album,
        .id = id,
        .title = title,
        .subtitle = own.subtitle.isEmpty() ? seed.subtitle : own.subtitle,
        .imageUrl = own.imageUrl ? own.imageUrl : seed.imageUrl,
        .raw = std::move(raw)};
}

// Tries the snippet's channel id, then the channel part of the uploader address, then the record's
// own "channelId". An empty result makes channelSections() pass over the video.
QString OrviaRelationSections::channelIdFromRaw(const Json &video)
{
    const std::optional<Json> data = OrviaDto::nestedRecord(presentMember(video, "data"));
    if (data) {
        if (const Json *snippet = objectMember(*data, "snippet")) {
            const QString id = memberText(*snippet, "channelId").trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    const QString uploader = memberText(video, "uploaderUrl");
    qsizetype at = uploader.indexOf(ChannelPagePrefix);
    qsizetype from = at >= 0 ? at + ChannelPagePrefix.size() : -1;
    // Catches channel addresses with another host or form than the prefix.
    if (from < 0) {
        at = uploader.lastIndexOf(u"/channel/"_s);
        // 9 is the length of "/channel/", so `from` points at the first character of the id.
        from = at >= 0 ? at + 9 : -1;
    }
    if (from >= 0) {
        // Cuts at the next slash: "UCabc/videos" becomes "UCabc".
        const QString id = uploader.mid(from).section(u'/', 0, 0).trimmed();
        if (!id.isEmpty())
            return id;
    }
    const QString own = memberText(video, "channelId").trimmed();
    // A text starting with "@" is a handle, not a channel id, and would not do for the channel
    // lookup.
    return own.startsWith(u'@') ? QString() : own;
}

QString OrviaRelationSections::channelTitleFromRaw(const Json &video)
{
    const std::optional<Json> data = OrviaDto::nestedRecord(presentMember(video, "data"));
    if (data) {
        if (const Json *snippet = objectMember(*data, "snippet")) {
            const QString title = memberText(*snippet, "channelTitle");
            if (!title.isEmpty())
                return title;
        }
    }
    for (const char *key : {"uploaderName", "channelName", "channelNm", "artistsString"}) {
        const QString text = memberText(video, key);
        // The literal word "null" is treated as no name, so it never becomes a title.
        if (!text.isEmpty() && text != u"null")
            return text;
    }
    return {};
}

ContentItem OrviaRelationSections::youtubeSeedItem(const Json &video)
{
    const QString channel = channelIdFromRaw(video);
    QString id = valueText(firstPresentMember(video, {"clientKey", "id"}));
    // A video without a key of its own takes its channel's id.
    if (id.isEmpty())
        id = channel;
    QString title = valueText(firstPresentMember(video, {"title", "name"}));
    if (title.isEmpty())
        title = channelTitleFromRaw(video);
    std::optional<QString> image;
    // The list mapper is run on a one-element array just to get the picture it would choose; the
    // plain thumbnail members are tried after that.
    const QList<ContentItem> mapped = ZiruzIruzDto::items(Json::array({video}));
    if (!mapped.isEmpty() && mapped.first().imageUrl)
        image = mapped.first().imageUrl;
    if (!image) {
        const QString own
            = valueText(firstPresentMember(video, {"thumbnailUrl", "thumbnail", "imgUrl"}))
                  .trimmed();
        if (!own.isEmpty())
            image = own;
    }
    // The full video record is kept, since channelSections() reads the channel title from it
    // again. "source" is overwritten.
    Json raw = video;
    raw["source"] = ZiruzIruzDto::Source.toStdString();
    return ContentItem{.kind = ContentItemKind::video,
        .id = id,
        .title = title,
        .subtitle = channelTitleFromRaw(video),
        .imageUrl = image,
        .raw = std::move(raw)};
}

// Rows

QList<ContentItem> OrviaRelationSections::withResolvedSeedImages(QList<ContentItem> items) const
{
    const DeviceConnection device = m_in.device ? m_in.device() : DeviceConnection{};
    const std::optional<QString> host
        = device.ip ? std::optional(device.ip->trimmed()) : std::nullopt;
    return withOrviaContentImages(std::move(items), host, device.musicApiBase());
}

// Starts the groups and joins their rows in page order. Without a member token nothing is
// requested.
QCoro::Task<QList<ContentModule>> OrviaRelationSections::modules(QString mediaTypes)
{
    const std::optional<QString> token = m_in.memberToken ? m_in.memberToken() : std::nullopt;
    if (!token || token->isEmpty())
        co_return QList<ContentModule>{};
    // A filter of YouTube or music alone leaves out the artist and track groups; the channel group
    // runs in either case.
    const bool servicesShown = !isYoutubeOrMusicOnlyFilter(mediaTypes);
    // The three groups run at once.
    std::optional<QCoro::Task<QList<ContentModule>>> artists;
    // Optional, because a QCoro task begins to run as soon as its coroutine is called: emplacing
    // one starts the group, and an empty one means it was left out.
    std::optional<QCoro::Task<QList<ContentModule>>> tracks;
    if (servicesShown) {
        artists.emplace(orEmpty(artistSections(*token, mediaTypes)));
        tracks.emplace(orEmpty(trackSections(*token, mediaTypes)));
    }
    // Started before the first co_await below; starting it later would make the channels wait for
    // the other groups.
    QCoro::Task<QList<ContentModule>> channels = orEmpty(channelSections(*token));
    QList<ContentModule> rows;
    if (artists)
        rows.append(co_await std::move(*artists));
    if (tracks)
        rows.append(co_await std::move(*tracks));
    // Awaiting in a fixed order keeps artists, tracks and channels in place, whichever finishes
    // first.
    rows.append(co_await std::move(channels));
    co_return rows;
}

QCoro::Task<QList<ContentItem>> OrviaRelationSections::recentSeeds(
    QString token, QString type, QString mediaTypes, QString exclude, int size)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const RecentFilters filters{.excludeMediaType = exclude, .mediaTypes = mediaTypes};
    const Json reply = co_await m_services.recent.recent(token, type, filters, 0, size);
    // Needed before the next line, which reads the device getter from this object.
    alive.check();
    co_return withResolvedSeedImages(OrviaDto::recentItems(reply, type, u"ORVIA"_s));
}

QCoro::Task<QList<ContentModule>> OrviaRelationSections::artistSections(
    QString token, QString mediaTypes)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // A failed read gives no seeds, so no album is requested and the group ends without rows.
    const QList<ContentItem> recent
        = co_await orEmpty(recentSeeds(token, u"artist"_s, mediaTypes, u"MUSIC"_s, 10));
    alive.check();
    // This cut list is what the results line up with by index, so it must not be reordered or
    // filtered before the rows are built.
    const QList<ContentItem> seeds = recent.mid(0, SeedCount);
    std::vector<QCoro::Task<QList<ContentItem>>> fetches;
    for (const ContentItem &seed : seeds)
        fetches.push_back(orEmpty(artistAlbums(seed)));
    const QList<QList<ContentItem>> albums = co_await allOf(std::move(fetches));
    alive.check();
    QList<ContentModule> rows;
    for (const int n : filledSlots(albums)) {
        const ContentItem &artist = seeds.at(n);
        rows.append(ContentModule{.title = artist.title,
            .items = albums.at(n),
            .headerImageUrl = artist.imageUrl,
            .headerCircle = true,
            .rawTitle = true,
            .headerItem = artist});
    }
    co_return rows;
}

QCoro::Task<QList<ContentModule>> OrviaRelationSections::trackSections(
    QString token, QString mediaTypes)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Twenty candidates are read for at most four seeds, because repeats are dropped below.
    const QList<ContentItem> candidates
        = co_await orEmpty(recentSeeds(token, u"track"_s, mediaTypes, u"YOUTUBE,MUSIC"_s, 20));
    alive.check();
    QList<ContentItem> seeds;
    QSet<QString> keys;
    for (const ContentItem &candidate : candidates) {
        if (seeds.size() >= SeedCount)
            break;
        const QString key = relationTrackSeedKey(candidate);
        // Candidates with ids 5, 5, 7 give the seeds 5 and 7, so one track cannot fill two rows.
        if (key.isEmpty() || keys.contains(key))
            continue;
        keys.insert(key);
        seeds.append(candidate);
    }
    // Hints are settled for all seeds before any related fetch starts, since a service may divide
    // its choices among them, as Apple Music does with genres.
    const QList<Json> hints = co_await trackHints(seeds);
    alive.check();
    std::vector<QCoro::Task<QList<ContentItem>>> fetches;
    // value(n) yields a null Json for a position without a hint, where at(n) would need the entry
    // to exist.
    for (qsizetype n = 0; n < seeds.size(); ++n)
        fetches.push_back(orEmpty(trackRelatedItems(seeds.at(n), hints.value(n))));
    const QList<QList<ContentItem>> related = co_await allOf(std::move(fetches));
    alive.check();
    QList<ContentModule> rows;
    for (const int n : filledSlots(related)) {
        const ContentItem &seed = seeds.at(n);
        // The row is named after the track's album, or after the track when no album title is
        // known.
        rows.append(ContentModule{.title = albumTitleOf(seed).value_or(seed.title),
            .items = related.at(n),
            .layout = ContentModuleLayout::carousel,
            .headerImageUrl = seed.imageUrl,
            .headerCircle = false,
            .orviaRecentTrack = true,
            .rawTitle = true,
            .headerItem = albumHeaderFrom(seed, providerOf(sourceOf(seed)))});
    }
    co_return rows;
}

// Null when no lookup is set or the lookup returns none; callers test it before use.
const OrviaRelationSections::Provider *OrviaRelationSections::providerOf(
    const QString &source) const
{
    return m_in.providers ? m_in.providers(source) : nullptr;
}

QCoro::Task<QList<ContentItem>> OrviaRelationSections::artistAlbums(ContentItem seed)
{
    const QString source = sourceOf(seed);
    if (source != u"TIDAL") {
        const Provider *provider = providerOf(source);
        if (!provider || !provider->artistAlbums)
            co_return QList<ContentItem>{};
        const QList<ContentItem> albums = co_await provider->artistAlbums(std::move(seed));
        // A provider is not bound to this row length, so the cut is applied again here.
        co_return albums.mid(0, RowItems);
    }
    const std::optional<TidalUser> user = m_in.tidalUser ? m_in.tidalUser() : std::nullopt;
    if (!user || user->authToken.isEmpty())
        co_return QList<ContentItem>{};
    // Asks for 50 although 20 are shown, because albums sharing a title are then reduced to the
    // first.
    const QList<Json> albums = co_await m_services.tidal.artistAlbums(
        seed.id, user->countryCode, 50, user->authToken, u"ALBUMS"_s);
    co_return firstOfEachTitle(TidalDto::items(albums, u"ALBUM"_s), RowItems);
}

QCoro::Task<QList<Json>> OrviaRelationSections::trackHints(QList<ContentItem> seeds)
{
    // Each service chooses for its own seeds, in their order; a failure leaves them without.
    const Lifetime::Guard alive = m_lifetime.guard();
    // Starts with one null entry for each seed, so seeds without a hint-giving provider keep null.
    QList<Json> hints(seeds.size());
    QStringList sources;
    for (const ContentItem &seed : std::as_const(seeds)) {
        const QString source = sourceOf(seed);
        if (!sources.contains(source))
            sources.append(source);
    }
    for (const QString &source : std::as_const(sources)) {
        const Provider *provider = source == u"TIDAL" ? nullptr : providerOf(source);
        if (!provider || !provider->trackHints)
            continue;
        // Remembers where a service's seeds stood. If seeds 0 and 2 are Apple Music and seed 1 is
        // TIDAL, `at` is [0, 2] and the two answers go back to hints 0 and 2.
        QList<qsizetype> at;
        QList<ContentItem> own;
        for (qsizetype n = 0; n < seeds.size(); ++n) {
            if (sourceOf(seeds.at(n)) == source) {
                at.append(n);
                own.append(seeds.at(n));
            }
        }
        const QList<Json> chosen = co_await orEmpty(provider->trackHints(std::move(own)));
        alive.check();
        // Bounded by both lists: a short answer, or the empty one after a failure, leaves the
        // remaining hints null.
        for (qsizetype k = 0; k < at.size() && k < chosen.size(); ++k)
            hints[at.at(k)] = chosen.at(k);
    }
    co_return hints;
}

QCoro::Task<QList<ContentItem>> OrviaRelationSections::trackRelatedItems(
    ContentItem seed, Json hint)
{
    const QString source = sourceOf(seed);
    if (source != u"TIDAL") {
        const Provider *provider = providerOf(source);
        if (!provider || !provider->trackRelated)
            co_return QList<ContentItem>{};
        const QList<ContentItem> related
            = co_await provider->trackRelated(std::move(seed), std::move(hint));
        co_return related.mid(0, RowItems);
    }
    const std::optional<TidalUser> user = m_in.tidalUser ? m_in.tidalUser() : std::nullopt;
    if (!user || user->authToken.isEmpty())
        co_return QList<ContentItem>{};
    const QList<Json> entries = co_await m_services.tidal.trackRecommendations(
        seed.id, user->countryCode, user->authToken);
    QList<Json> tracks;
    for (const Json &entry : entries) {
        // Each recommendation wraps its track in a "track" member; entries without such an object
        // are skipped.
        if (const Json *track = objectMember(entry, "track"))
            tracks.append(*track);
    }
    co_return TidalDto::items(tracks, u"TRACK"_s).mid(0, RowItems);
}

// Takes the recently played YouTube tracks, finds their distinct channels and makes a row of each
// channel's videos.
QCoro::Task<QList<ContentModule>> OrviaRelationSections::channelSections(QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const RecentFilters filters{.mediaTypes = u"YOUTUBE"_s};
    QCoro::Task<Json> recent = m_services.recent.recent(token, u"track"_s, filters, 0, 10);
    const Json reply = co_await orEmpty(std::move(recent));
    alive.check();
    QList<QString> channelIds;
    QList<ContentItem> seeds;
    for (const Json &video : device_call::objectElements(presentMember(reply, "tracks"))) {
        if (channelIds.size() >= ChannelSeeds)
            break;
        const QString id = channelIdFromRaw(video);
        // Several videos of one channel count once, and the first in the reply becomes its seed.
        if (id.isEmpty() || channelIds.contains(id))
            continue;
        channelIds.append(id);
        // Appended together with the id above, so position n means the same channel in both lists
        // and in `fetches`.
        seeds.append(youtubeSeedItem(video));
    }
    std::vector<QCoro::Task<ChannelVideos>> fetches;
    for (const QString &id : std::as_const(channelIds))
        fetches.push_back(orEmpty(channelVideos(id)));
    QList<ContentModule> rows;
    for (qsizetype n = 0; n < qsizetype(fetches.size()); ++n) {
        // All fetches are already running; this waits for them in seed order, so the rows follow
        // the reply's order.
        const ChannelVideos found = co_await std::move(fetches[std::size_t(n)]);
        alive.check();
        if (found.videos.isEmpty())
            continue;
        const ContentItem &seed = seeds.at(n);
        const QString id = channelIds.at(n);
        // The video's picture stands in when the channel has no avatar.
        const std::optional<QString> avatar
            = found.avatar.isEmpty() ? seed.imageUrl : std::optional(found.avatar);
        // The channel's name is wanted here; the seed's own title is normally that of the video.
        const QString ownTitle = channelTitleFromRaw(seed.raw);
        const QString title = ownTitle.isEmpty() ? seed.title : ownTitle;
        // The header record is given the shape that channelIdFromRaw() and channelTitleFromRaw()
        // read first, so both work on it as on a video.
        Json snippet = Json::object();
        snippet["channelId"] = id.toStdString();
        snippet["channelTitle"] = title.toStdString();
        Json raw = Json::object();
        raw["source"] = ZiruzIruzDto::Source.toStdString();
        raw["channelId"] = id.toStdString();
        raw["data"] = Json{{"snippet", std::move(snippet)}};
        const ContentItem channel{.kind = ContentItemKind::artist,
            .id = id,
            .title = title,
            .subtitle = {},
            .imageUrl = avatar,
            .raw = std::move(raw)};
        rows.append(ContentModule{.title = title,
            .items = found.videos,
            .layout = ContentModuleLayout::videoCarousel,
            .headerImageUrl = avatar,
            .headerCircle = true,
            .rawTitle = true,
            .headerItem = channel});
    }
    co_return rows;
}

QCoro::Task<OrviaRelationSections::ChannelVideos> OrviaRelationSections::channelVideos(
    QString channelId)
{
    const Json detail = co_await m_services.newpipe.channelDetail(std::move(channelId));
    ChannelVideos found{.avatar = memberText(detail, "avatarUrl"), .videos = {}};
    const Json *related = presentMember(detail, "relatedItems");
    // An avatar without videos may be returned; channelSections() then shows no row.
    if (!related || !related->is_array())
        co_return found;
    // The cut comes before the mapping, so an entry the mapper leaves out is not replaced by a
    // later one.
    for (ContentItem video : ZiruzIruzDto::items(
             device_call::jsonArray(device_call::objectElements(related).mid(0, RowItems)))) {
        // Marks the item's own record, which travels with it into the row; the loop variable is a
        // copy so that it can be changed.
        video.raw["orviaHomeChannelRelated"] = true;
        found.videos.append(std::move(video));
    }
    co_return found;
}

} // namespace orvia
