#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

struct PlaybackState;

// What the now-playing card of the related panel shows of what the streamer plays: the
// title, the line under it, the artwork with its placeholder and the playing flag, texts
// ready to draw. Titles and artists are remote texts: plain text only.
struct PlayingNowItem
{
    Q_GADGET
    QML_VALUE_TYPE(playingNowItem)

    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // Empty: the card has one line.
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    // The radio mark before the subtitle; empty: none.
    Q_PROPERTY(QString subtitleIcon MEMBER subtitleIcon CONSTANT)
    Q_PROPERTY(QString artUrl MEMBER artUrl CONSTANT)
    Q_PROPERTY(QString placeholderAsset MEMBER placeholderAsset CONSTANT)
    Q_PROPERTY(bool playing MEMBER playing CONSTANT)

public:
    QString title;
    QString subtitle;
    QString subtitleIcon;
    QString artUrl;
    QString placeholderAsset;
    bool playing = false;

    [[nodiscard]] static PlayingNowItem of(const PlaybackState &playback);
    // A radio's stream title, trimmed, when it has one; else the artist, with the streamer's
    // "unknown" translated.
    [[nodiscard]] static QString subtitleOf(const PlaybackState &playback);

    friend bool operator==(const PlayingNowItem &, const PlayingNowItem &) = default;
};

} // namespace orvia
