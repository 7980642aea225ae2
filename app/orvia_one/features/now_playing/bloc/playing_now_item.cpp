/*
 * Turns a playback state into the texts, picture and flag that the card draws.
 */
#include "orvia_one/features/now_playing/bloc/playing_now_item.h"

#include "models/playback_state.h"
#include "orvia_one/shared/cd/cd_display_labels.h"
#include "resource/app_images.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString PlayingNowItem::subtitleOf(const PlaybackState &playback)
{
    if (playback.isRadio()) {
        const QString streamTitle = playback.streamTitle().trimmed();
        // A stream title of nothing but spaces is empty once trimmed, so such a radio falls back
        // to its artist.
        if (!streamTitle.isEmpty())
            return streamTitle;
    }
    return localizePlaybackUnknown(playback.artist);
}

PlayingNowItem PlayingNowItem::of(const PlaybackState &playback)
{
    PlayingNowItem item{.title = localizePlaybackUnknown(playback.title),
        .subtitle = subtitleOf(playback),
        .subtitleIcon = {},
        .artUrl = playback.artUrl.value_or(QString()),
        .placeholderAsset = AppImages::serviceDefault(playback.playType),
        .playing = playback.isPlaying};
    // Set after the item is built because it depends on the finished subtitle: without one there
    // is no line for the mark to stand before.
    if (playback.isRadio() && !item.subtitle.isEmpty())
        item.subtitleIcon = AppImages::playType(u"RADIO"_s).value_or(QString());
    return item;
}

} // namespace orvia

#include "moc_playing_now_item.cpp"
