/*
 * Reads artists from the media library by id and turns the answer into a lookup from id to name.
 * Missing inputs, a standard exception and an answer without artists each end in an empty hash, so
 * callers need not tell them apart.
 */
#include "orvia_one/features/now_playing/bloc/playing_artist_names.h"

#include "core/logging.h"
#include "repositories/music_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<QHash<QString, QString>> libraryArtistNames(
    const MusicRepository *library, DeviceConnection connection, QStringList ids)
{
    const std::optional<QString> base = connection.musicApiBase();
    if (!library || !base || ids.isEmpty())
        co_return {};
    ResultValue<ArtistsResponse> answer;
    try {
        QCoro::Task<ResultValue<ArtistsResponse>> reading
            = library->fetchArtistsByIds(*base, std::move(ids));
        answer = co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Player, u"library artists not read: "_s + Logging::describe(error));
        co_return {};
    }
    if (!answer.data || !answer.data->artists)
        co_return {};
    QHash<QString, QString> names;
    for (const MusicArtistDTO &artist : std::as_const(*answer.data->artists)) {
        // An empty artist id counts as missing: with artist id "" and row index "7" the key is
        // "7".
        QString id = artist.artistId.value_or(QString());
        if (id.isEmpty())
            id = artist.idx.value_or(QString());
        const QString name = artist.artist.value_or(QString());
        // If two artists share a key, the later one in the answer replaces the earlier.
        if (!id.isEmpty() && !name.isEmpty())
            names.insert(id, name);
    }
    co_return names;
}

} // namespace orvia
