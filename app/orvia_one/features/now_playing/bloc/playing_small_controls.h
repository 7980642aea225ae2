#pragma once

#include "models/playback_state.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <functional>

namespace orvia {

// The artists the player's artist picker offers: those with an id, in their order.
[[nodiscard]] QList<PlaybackArtist> playingArtistChoices(const QList<PlaybackArtist> &artists);

// An artist's row in the picker: its name, trimmed, unless that is empty or digits only; then
// `fallbackName`, trimmed, when there is one; else the artist's id.
[[nodiscard]] QString playingArtistLabel(
    const PlaybackArtist &artist, const QString &fallbackName = {});

// The button that opens the Spotify application on this computer while the streamer plays
// from Spotify; without the application, Spotify's download page.
class PlayingOpenSpotifyButtonController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

public:
    // The page opened when the application is not there.
    static const QUrl DownloadPage;

    // `launch` opens a URL in an external application and answers whether the platform did;
    // it may throw, which counts as not done.
    explicit PlayingOpenSpotifyButtonController(
        std::function<bool(const QUrl &)> launch, QObject *parent = nullptr);

    // True when the application or the page opened; nothing is shown when neither did.
    Q_INVOKABLE bool openSpotifyApp();

private:
    [[nodiscard]] bool tryLaunch(const QUrl &url) const;

    std::function<bool(const QUrl &)> m_launch;
};

} // namespace orvia
