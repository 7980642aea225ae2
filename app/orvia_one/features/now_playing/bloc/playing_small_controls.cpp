/*
 * Chooses and labels artists for a picker, and opens Spotify through a launch callback, trying the
 * application first and the web page second.
 */
#include "orvia_one/features/now_playing/bloc/playing_small_controls.h"

#include "core/logging.h"

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QList<PlaybackArtist> playingArtistChoices(const QList<PlaybackArtist> &artists)
{
    QList<PlaybackArtist> kept;
    std::copy_if(artists.begin(), artists.end(), std::back_inserter(kept),
        [](const PlaybackArtist &artist) { return !artist.id.isEmpty(); });
    return kept;
}

QString playingArtistLabel(const PlaybackArtist &artist, const QString &fallbackName)
{
    const QString name = artist.name.trimmed();
    // Also true for an empty name. "1234" goes on to the fallback, "7 Strings" is kept.
    const bool digitsOnly
        = std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
    if (!name.isEmpty() && !digitsOnly)
        return name;
    const QString fallback = fallbackName.trimmed();
    return fallback.isEmpty() ? artist.id : fallback;
}

const QUrl PlayingOpenSpotifyButtonController::DownloadPage(u"https://www.spotify.com/download/"_s);

PlayingOpenSpotifyButtonController::PlayingOpenSpotifyButtonController(
    std::function<bool(const QUrl &)> launch, QObject *parent)
    : QObject(parent), m_launch(std::move(launch))
{ }

bool PlayingOpenSpotifyButtonController::tryLaunch(const QUrl &url) const
{
    try {
        // An empty callback counts as not opened; calling it would throw.
        return m_launch && m_launch(url);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Player,
            u"could not open \""_s + url.scheme() + u"\" "_s + Logging::describe(error));
        return false;
    }
}

bool PlayingOpenSpotifyButtonController::openSpotifyApp()
{
    // The || stops at the first success, so the page is tried when the application's scheme was
    // refused or its launch threw.
    return tryLaunch(QUrl(u"spotify:"_s)) || tryLaunch(DownloadPage);
}

} // namespace orvia

#include "moc_playing_small_controls.cpp"
