/*
 * Builds the rows of the My tab from the cloud's favourites service. Both public loaders end in
 * loadModules, which reads the account once, starts one task per row and gathers the results in a
 * fixed order. The row tasks map each reply through OrviaDto and turn a failure into an empty
 * optional, which the gathering loop skips.
 */
#include "sources/music/music_my_rows.h"

#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_favorite_dio_service.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString MusicMedia = u"MUSIC"_s;
constexpr int FavoriteTracksShown = 5;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// m_linked is built from members of m_in, so m_in has to stay declared before it. The token lambda
// copies the getter instead of capturing this object, and asks for the account on each call, so a
// later sign-in or new token is picked up.
MusicMyRows::MusicMyRows(Inputs inputs)
    : m_in(std::move(inputs))
    , m_linked(
          m_in.device, MusicMedia, u"sec_orvia_playlist"_s,
          [user = m_in.user]() -> std::optional<QString> {
              const std::optional<OrviaUser> account = user ? user() : std::nullopt;
              if (!account || account->accessToken.isEmpty())
                  return std::nullopt;
              return account->accessToken;
          },
          u"ORVIA"_s, m_in.linked)
{ }

QCoro::Task<QList<ContentModule>> MusicMyRows::modules(QString, QString)
{
    return loadModules();
}

QCoro::Task<QList<ContentModule>> MusicMyRows::myCollectionModules()
{
    return loadModules();
}

QCoro::Task<QList<ContentModule>> MusicMyRows::loadModules()
{
    const std::optional<OrviaUser> account = m_in.user ? m_in.user() : std::nullopt;
    if (!account || account->accessToken.isEmpty())
        co_return QList<ContentModule>{};
    const QString token = account->accessToken;
    // The four rows load at the same time; the result keeps their order.
    QCoro::Task<std::optional<ContentModule>> playlists = myPlaylistModule(token, account->orviaId);
    QCoro::Task<std::optional<ContentModule>> tracks
        = favoriteModule(token, u"track"_s, u"str_favorite_tracks"_s, FavoriteTracksShown);
    QCoro::Task<std::optional<ContentModule>> albums
        = favoriteModule(token, u"album"_s, u"str_favorite_albums"_s, std::nullopt);
    QCoro::Task<std::optional<ContentModule>> artists
        = favoriteModule(token, u"artist"_s, u"str_favorite_artists"_s, std::nullopt);
    // A QCoro task starts when it is created, so all four requests are out before the first is
    // awaited. The array holds pointers because tasks cannot be copied.
    const std::array<QCoro::Task<std::optional<ContentModule>> *, 4> order{
        &playlists, &tracks, &albums, &artists};
    QList<ContentModule> rows;
    for (QCoro::Task<std::optional<ContentModule>> *row : order) {
        std::optional<ContentModule> module = co_await std::move(*row);
        if (module)
            rows.append(std::move(*module));
    }
    co_return rows;
}

QCoro::Task<std::optional<ContentModule>> MusicMyRows::favoriteModule(
    QString token, QString type, QString titleKey, std::optional<int> limit)
{
    // The request is derived from `type`: "track" asks for "track/favorite" with "TRACK_RECENT"
    // and links to "favorite_track". Nothing of this object is used after the co_await, so no
    // lifetime guard is taken.
    try {
        const Json reply = co_await m_in.favorite.favorites(
            MusicMedia, type + u"/favorite"_s, type.toUpper() + u"_RECENT"_s, token);
        QList<ContentItem> items = OrviaDto::favorites(reply, type, MusicMedia);
        // The cut is made on the mapped items; without a limit all of them are shown.
        if (limit && *limit < items.size())
            items = items.mid(0, *limit);
        ContentModule module;
        module.title = titleKey;
        module.items = std::move(items);
        if (type == u"track")
            module.layout = ContentModuleLayout::trackList;
        module.viewAll = ContentViewAll{.path = u"favorite_"_s + type, .type = MusicMedia};
        co_return module;
    } catch (const std::exception &error) {
        Logging::d(
            u"music my favourites ("_s + type + u") failed: "_s + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ContentModule>> MusicMyRows::myPlaylistModule(
    QString token, QString memberId)
{
    // Taken before the request because m_linked is used after it, when this object may be gone.
    const Lifetime::Guard alive = m_lifetime.guard();
    try {
        const Json reply
            = co_await m_in.favorite.myPlaylists(MusicMedia, memberId, QString(), token);
        alive.check();
        ContentModule module;
        module.title = u"str_my_playlist"_s;
        module.items = m_linked.withResolvedImages(OrviaDto::playlists(reply, MusicMedia));
        module.viewAll = ContentViewAll{.path = u"library_my_playlist"_s, .type = MusicMedia};
        co_return module;
    } catch (const std::exception &error) {
        Logging::d(u"music my playlists failed: "_s + QString::fromUtf8(error.what()));
    }
    // Repeated outside the try so that the end of the owner reaches the caller even if the catch
    // above took the first throw; otherwise it would look like a failed row.
    alive.check();
    co_return std::nullopt;
}

} // namespace orvia
