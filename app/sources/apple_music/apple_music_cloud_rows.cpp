// The maker's cloud rows under the Apple Music home: the cloud playlists holding Apple Music
// tracks, rows drawn from the artists and albums played lately, the recent rows and the
// listening history.
#include "sources/apple_music/apple_music_cloud_rows.h"

#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "sources/apple_music/apple_music_json.h"
#include "sources/cloud/orvia_linked_sections.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qsizetype RelationSeeds = 3;
constexpr qsizetype RelationItems = 20;
constexpr int ChartLimit = 100;

using apple_music_json::objectAt;

// The record of a recent track: its "data" map, else its raw map itself.
const Json &recordOf(const Json &raw)
{
    const Json *data = objectAt(raw, "data");
    return data ? *data : raw;
}

const Json *firstAlbumOfRelationships(const Json &map)
{
    const Json *relationships = objectAt(map, "relationships");
    const Json *albums = relationships ? objectAt(*relationships, "albums") : nullptr;
    const Json *data = albums ? member(*albums, "data") : nullptr;
    if (!data || !data->is_array())
        return nullptr;
    for (const Json &entry : *data) {
        if (entry.is_object())
            return &entry;
    }
    return nullptr;
}

std::optional<Json> albumMapOf(const ContentItem &track)
{
    const Json &record = recordOf(track.raw);
    if (const Json *album = objectAt(record, "album"))
        return *album;
    if (const Json *album = objectAt(track.raw, "album"))
        return *album;
    if (const Json *album = firstAlbumOfRelationships(record))
        return *album;
    if (const Json *album = firstAlbumOfRelationships(track.raw))
        return *album;
    return std::nullopt;
}

QString albumKeyOf(const ContentItem &track)
{
    if (const std::optional<Json> album = albumMapOf(track)) {
        QString key = memberText(*album, "id");
        if (key.isEmpty())
            key = memberText(*album, "album_id");
        if (!key.isEmpty())
            return key;
    }
    return track.id;
}

QString albumTitleOf(const ContentItem &track)
{
    const std::optional<Json> album = albumMapOf(track);
    if (!album)
        return {};
    const QString title = firstNonBlankMemberText(*album, {"title", "name", "album_title"});
    if (!title.isEmpty())
        return title;
    const Json *attributes = objectAt(*album, "attributes");
    return attributes ? memberText(*attributes, "name") : QString();
}

QString firstNonEmpty(std::initializer_list<QString> texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return {};
}

ContentItem albumHeaderFrom(const ContentItem &track)
{
    const std::optional<Json> album = albumMapOf(track);
    std::optional<ContentItem> mapped;
    if (album) {
        Json copy = *album;
        const QString type = memberText(copy, "type");
        if (type != "albums"_L1 && type != "library-albums"_L1
            && type.compare("album"_L1, Qt::CaseInsensitive) != 0)
            copy["type"] = "albums";
        mapped = AppleMusicDto::item(copy);
    }
    ContentItem header;
    header.kind = ContentItemKind::album;
    header.id = firstNonEmpty({mapped ? mapped->id : QString(), albumKeyOf(track), track.id});
    header.title
        = firstNonEmpty({mapped ? mapped->title : QString(), albumTitleOf(track), track.title});
    header.subtitle = mapped && !mapped->subtitle.isEmpty() ? mapped->subtitle : track.subtitle;
    header.imageUrl = mapped && mapped->imageUrl ? mapped->imageUrl : track.imageUrl;
    Json raw = track.raw.is_object() ? track.raw : Json::object();
    if (album)
        raw.update(*album);
    if (mapped && mapped->raw.is_object())
        raw.update(mapped->raw);
    raw["source"] = toStd(AppleMusicDto::Source);
    raw["id"] = toStd(header.id);
    raw["type"] = "albums";
    header.raw = std::move(raw);
    return header;
}

QStringList genreNamesOf(const ContentItem &track)
{
    const Json *data = objectAt(track.raw, "data");
    const Json *attributes = data ? objectAt(*data, "attributes") : nullptr;
    const Json *names = attributes ? member(*attributes, "genreNames") : nullptr;
    if (!names || !names->is_array())
        names = track.raw.is_object() ? member(track.raw, "genreNames") : nullptr;
    QStringList result;
    if (names && names->is_array()) {
        for (const Json &name : *names)
            result.append(valueText(&name));
    }
    return result;
}

struct Genre
{
    QString id;
    QString name;
};

// The genre of one pick: a name no earlier pick took, else its first name again.
std::optional<Genre> uniqueGenre(
    const QStringList &names, const QList<Genre> &catalogue, QSet<QString> &used)
{
    auto named = [&catalogue](const QString &name) -> std::optional<Genre> {
        for (const Genre &genre : catalogue) {
            if (genre.name == name)
                return genre;
        }
        return std::nullopt;
    };
    for (const QString &name : names) {
        if (used.contains(name))
            continue;
        if (std::optional<Genre> genre = named(name)) {
            used.insert(genre->name);
            return genre;
        }
    }
    if (!names.isEmpty())
        return named(names.front());
    return std::nullopt;
}

QList<ContentItem> takeShuffled(QList<ContentItem> items)
{
    std::shuffle(items.begin(), items.end(), *QRandomGenerator::global());
    return items.mid(0, RelationItems);
}

bool hasHistory(const QList<ContentModule> &modules)
{
    return std::any_of(modules.cbegin(), modules.cend(),
        [](const ContentModule &module) { return module.title == "sec_my_history"_L1; });
}

QCoro::Task<std::optional<ContentModule>> playlistRow(OrviaLinkedSections *orvia)
{
    try {
        co_return co_await orvia->onOrviaPlaylistSection();
    } catch (const std::exception &) {
        // No cloud playlist row.
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ContentModule>> orNone(QCoro::Task<QList<ContentModule>> rows)
{
    try {
        co_return co_await std::move(rows);
    } catch (const std::exception &) {
        // The rows are left out.
    }
    co_return QList<ContentModule>();
}

QCoro::Task<QList<ContentModule>> closingRows(OrviaLinkedSections *orvia)
{
    const OrviaLinkedSections::EndSectionsOptions options{.includeZiruzIruz = false};
    co_return co_await orNone(orvia->endSections(options));
}

// The rows that came, in the order they were asked for.
QCoro::Task<QList<ContentModule>> presentRows(
    std::vector<QCoro::Task<std::optional<ContentModule>>> pending)
{
    QList<ContentModule> modules;
    for (auto &task : pending) {
        if (std::optional<ContentModule> module = co_await std::move(task))
            modules.append(std::move(*module));
    }
    co_return modules;
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicCloudRows::AppleMusicCloudRows(AppleMusicSourceContext &context) : m_ctx(context)
{ }

QList<ContentModule> AppleMusicCloudRows::withHistory(QList<ContentModule> modules)
{
    OrviaLinkedSections *orvia = m_ctx.orviaSections();
    if (!orvia || ORVIA_UNIT::hasHistory(modules))
        return modules;
    if (std::optional<ContentModule> history = orvia->historySection())
        modules.append(std::move(*history));
    return modules;
}

QCoro::Task<QList<ContentModule>> AppleMusicCloudRows::orviaSections(AppleMusicFeedKind kind)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    OrviaLinkedSections *orvia = m_ctx.orviaSections();
    if (kind != AppleMusicFeedKind::home || !orvia)
        co_return QList<ContentModule>();
    const std::optional<AppleMusicUser> user = m_ctx.currentUser();
    if (!user || user->userToken.isEmpty())
        co_return QList<ContentModule>();
    QCoro::Task<std::optional<ContentModule>> playlist = ORVIA_UNIT::playlistRow(orvia);
    QCoro::Task<QList<ContentModule>> relations = ORVIA_UNIT::orNone(relationSections());
    QCoro::Task<QList<ContentModule>> closing = ORVIA_UNIT::closingRows(orvia);
    const std::optional<ContentModule> playlistModule = co_await std::move(playlist);
    alive.check();
    QList<ContentModule> modules;
    if (playlistModule)
        modules.append(*playlistModule);
    modules.append(co_await std::move(relations));
    alive.check();
    const QList<ContentModule> closingModules = co_await std::move(closing);
    alive.check();
    modules.append(withHistory(closingModules));
    co_return modules;
}

QCoro::Task<QList<ContentModule>> AppleMusicCloudRows::recentOrviaSections()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    OrviaLinkedSections *orvia = m_ctx.orviaSections();
    if (!orvia)
        co_return QList<ContentModule>();
    QList<ContentModule> rows;
    try {
        rows = co_await orvia->recentPlaybackSections(false);
    } catch (const std::exception &) {
        // No recent rows.
    }
    alive.check();
    co_return withHistory(rows);
}

bool AppleMusicCloudRows::isDeletableRecentPath(const QString &path)
{
    return OrviaLinkedSections::isDeletableRecentPath(path);
}

QCoro::Task<bool> AppleMusicCloudRows::deleteRecent(ContentViewAll viewAll, QStringList ids)
{
    OrviaLinkedSections *orvia = m_ctx.orviaSections();
    if (!orvia)
        co_return false;
    co_return co_await orvia->deleteRecent(std::move(viewAll), std::move(ids));
}

QCoro::Task<bool> AppleMusicCloudRows::deleteAllRecent(ContentViewAll viewAll)
{
    OrviaLinkedSections *orvia = m_ctx.orviaSections();
    if (!orvia)
        co_return false;
    co_return co_await orvia->deleteAllRecent(std::move(viewAll));
}

QCoro::Task<QList<ContentItem>> AppleMusicCloudRows::recentByMonth(QString month)
{
    OrviaLinkedSections *orvia = m_ctx.orviaSections();
    if (!orvia)
        co_return QList<ContentItem>();
    co_return co_await orvia->recentByMonth(std::move(month));
}

QCoro::Task<QList<ContentModule>> AppleMusicCloudRows::relationSections()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<AppleMusicAuthContext> auth = co_await m_ctx.authContext();
    alive.check();
    if (!auth)
        co_return QList<ContentModule>();
    QCoro::Task<QList<ContentModule>> artists = relationArtistSections(*auth);
    QCoro::Task<QList<ContentModule>> tracks = relationTrackSections(*auth);
    QList<ContentModule> modules = co_await std::move(artists);
    modules.append(co_await std::move(tracks));
    co_return modules;
}

QCoro::Task<std::optional<ContentModule>> AppleMusicCloudRows::relationArtistSection(
    ContentItem artist, AppleMusicAuthContext auth)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        const Json full = co_await m_ctx.in.services.content.artistDetail(
            artist.id, auth.developerToken, auth.storefront, u"full-albums"_s);
        alive.check();
        const Json singles = co_await m_ctx.in.services.content.artistDetail(
            artist.id, auth.developerToken, auth.storefront, u"singles"_s);
        alive.check();
        QList<ContentItem> items = AppleMusicDto::viewItems(
            apple_music_json::firstResourceOrEmpty(full), u"full-albums"_s);
        items.append(AppleMusicDto::viewItems(
            apple_music_json::firstResourceOrEmpty(singles), u"singles"_s));
        items = items.mid(0, ORVIA_UNIT::RelationItems);
        if (items.isEmpty())
            co_return std::nullopt;
        ContentModule module;
        module.title = artist.title;
        module.rawTitle = true;
        module.items = std::move(items);
        module.headerImageUrl = artist.imageUrl;
        module.headerCircle = true;
        module.headerItem = artist;
        co_return module;
    } catch (const std::exception &) {
        // No row for this artist.
    }
    alive.check();
    co_return std::nullopt;
}

QCoro::Task<QList<ContentModule>> AppleMusicCloudRows::relationArtistSections(
    AppleMusicAuthContext auth)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<ContentModule> modules;
    OrviaLinkedSections *orvia = m_ctx.orviaSections();
    if (!orvia)
        co_return modules;
    QList<ContentItem> artists;
    try {
        artists = co_await orvia->recent(u"artist"_s);
        alive.check();
    } catch (const std::exception &) {
        alive.check();
        co_return modules;
    }
    std::vector<QCoro::Task<std::optional<ContentModule>>> pending;
    for (const ContentItem &artist : artists.mid(0, ORVIA_UNIT::RelationSeeds))
        pending.push_back(relationArtistSection(artist, auth));
    co_return co_await ORVIA_UNIT::presentRows(std::move(pending));
}

QCoro::Task<std::optional<ContentModule>> AppleMusicCloudRows::relationTrackSection(
    ContentItem track, QString genreId, AppleMusicAuthContext auth)
{
    try {
        const Json charts = co_await m_ctx.in.services.content.charts(
            auth.developerToken, genreId, ORVIA_UNIT::ChartLimit, auth.storefront, u"albums"_s);
        QList<ContentItem> albums
            = ORVIA_UNIT::takeShuffled(AppleMusicDto::chartTypeItems(charts, u"albums"_s));
        if (albums.isEmpty())
            co_return std::nullopt;
        const ContentItem header = ORVIA_UNIT::albumHeaderFrom(track);
        ContentModule module;
        const QString albumTitle = ORVIA_UNIT::albumTitleOf(track);
        module.title = albumTitle.isEmpty() ? track.title : albumTitle;
        module.rawTitle = true;
        module.items = std::move(albums);
        module.layout = ContentModuleLayout::carousel;
        module.headerImageUrl = track.imageUrl;
        module.headerCircle = false;
        module.orviaRecentTrack = true;
        module.headerItem = header;
        co_return module;
    } catch (const std::exception &) {
        // No row for this album.
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ContentModule>> AppleMusicCloudRows::relationTrackSections(
    AppleMusicAuthContext auth)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    QList<ContentModule> modules;
    OrviaLinkedSections *orvia = m_ctx.orviaSections();
    if (!orvia)
        co_return modules;
    QList<ContentItem> picks;
    QList<Genre> catalogue;
    try {
        const QList<ContentItem> tracks = co_await orvia->recent(u"track"_s);
        alive.check();
        QSet<QString> albumKeys;
        for (const ContentItem &track : tracks) {
            const QString key = albumKeyOf(track);
            if (key.isEmpty() || albumKeys.contains(key))
                continue;
            albumKeys.insert(key);
            picks.append(track);
            if (picks.size() == RelationSeeds)
                break;
        }
        if (picks.isEmpty())
            co_return modules;
        const Json genres
            = co_await m_ctx.in.services.content.genreList(auth.developerToken, auth.storefront);
        alive.check();
        for (const Json &genre : AppleMusicDto::genres(genres))
            catalogue.append(Genre{memberText(genre, "id"), memberText(genre, "name")});
    } catch (const std::exception &) {
        alive.check();
        co_return modules;
    }
    // The genres are chosen in pick order before any chart is asked for.
    QSet<QString> used;
    std::vector<QCoro::Task<std::optional<ContentModule>>> pending;
    for (const ContentItem &track : picks) {
        const std::optional<Genre> genre = uniqueGenre(genreNamesOf(track), catalogue, used);
        if (genre && !genre->id.isEmpty())
            pending.push_back(relationTrackSection(track, genre->id, auth));
    }
    co_return co_await ORVIA_UNIT::presentRows(std::move(pending));
}

} // namespace orvia
