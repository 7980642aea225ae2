/*
 * Turns one PlaybackState into the texts, icons and flags the player's artwork and badges bind to,
 * and works out how large the artwork is. PlayingTrackView holds a copy of the state and its
 * getters compute from that copy on each read, so after construction setPlayback() is the one
 * place that replaces it and emits the shared changed() signal. PlayingAudioInfoMemory stands
 * apart from the view: its owner passes each playback to remember() and then asks shown() what to
 * draw. The free functions hold no state.
 */
#include "orvia_one/features/now_playing/bloc/playing_track_view.h"

#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_track_info.h"
#include "orvia_one/shared/cd/cd_display_labels.h"
#include "resource/app_images.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool hasPlayingType(const QString &playType)
{
    const QString type = playType.toUpper();
    return !type.isEmpty() && type != u"NONE"_s;
}

PlaybackTrackInfo playingTrackInfoOf(const PlaybackState &p)
{
    return parsePlaybackTrackInfo(!p.title.isEmpty(), p.qualityText, p.uiState);
}

// True for NaN as well as infinity, so neither reaches std::min, where the result with a NaN
// depends on the argument order.
bool isUnboundedSide(qreal side)
{
    return !std::isfinite(side);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString playingInputIcon(const PlaybackState &playback, const std::optional<QString> &deviceType)
{
    if (!playback.isInout())
        return {};
    if (const AppImages::Path icon
        = AppImages::inoutPlayIconFromTempArr(playback.tempArr, deviceType))
        return *icon;
    // Comparing an empty optional with a string gives false, so an unknown device type falls
    // through to the line-in icon. The match is case-sensitive.
    if (deviceType == u"TK721A"_s || deviceType == u"TK721"_s)
        return u"assets/images/png/phono_on.png"_s;
    return u"assets/images/png/play_line_in.png"_s;
}

QString playingMqaMark(int uiState)
{
    if (uiState < 1 || uiState > 3)
        return {};
    return u"assets/images/png/play_ico_mqa%1.png"_s.arg(uiState);
}

std::optional<PlayingBadgeIcon> playingBadgeIcon(const PlaybackState &p)
{
    // The source badge is tried first and is never tinted; the play type's icon is only the
    // fallback, tinted unless that type keeps its brand colour.
    if (const AppImages::Path source
        = AppImages::musicSourceBadge(p.playType, p.path, p.subAppJson, p.isDlnaFile))
        return PlayingBadgeIcon{.asset = *source, .tinted = false};
    if (const AppImages::Path icon
        = AppImages::playInfoBadgeIcon(p.playType, p.isDlnaFile, p.tempArr))
        return PlayingBadgeIcon{
            .asset = *icon, .tinted = !AppImages::playInfoBadgeKeepsBrandColor(p.playType)};
    return std::nullopt;
}

QString PlayingAudioInfoMemory::trackKey(const PlaybackState &p)
{
    if (!p.path.isEmpty())
        return p.path;
    if (!p.trackId.isEmpty())
        return p.trackId;
    // The separators keep neighbouring fields apart: title "AB" with album "C" and title "A" with
    // album "BC" give different keys.
    return p.title + u'|' + p.album + u'|' + QString::number(p.durationSec);
}

std::optional<PlayingAudioInfoDisplay> PlayingAudioInfoMemory::displayOf(const PlaybackState &p)
{
    if (!hasPlayingType(p.playType))
        return std::nullopt;
    const PlaybackTrackInfo info = playingTrackInfoOf(p);
    PlayingAudioInfoDisplay display{.trackKey = trackKey(p),
        .qualityLine = info.qualityLine,
        .extra = info.extra,
        .mqaMark = playingMqaMark(p.uiState)};
    // The extra text can be present yet empty, which counts as nothing to show.
    const bool hasExtra = display.extra && !display.extra->isEmpty();
    if (display.qualityLine.isEmpty() && !hasExtra && display.mqaMark.isEmpty())
        return std::nullopt;
    return display;
}

void PlayingAudioInfoMemory::remember(const PlaybackState &p)
{
    if (std::optional<PlayingAudioInfoDisplay> display = displayOf(p)) {
        m_remembered = std::move(display);
        return;
    }
    // Reached only when this playback has nothing to show. The same track keeps the remembered
    // quality; a different key or no play type clears it.
    if (!hasPlayingType(p.playType) || (m_remembered && m_remembered->trackKey != trackKey(p)))
        m_remembered.reset();
}

std::optional<PlayingAudioInfoDisplay> PlayingAudioInfoMemory::shown(const PlaybackState &p) const
{
    if (std::optional<PlayingAudioInfoDisplay> display = displayOf(p))
        return display;
    // Relies on remember() having seen this playback first: the track key is not compared here.
    return m_remembered;
}

// Example, not zoomed, on a 400 × 800 screen with insets 40 and 20: room is 800 - 110 - 350 = 340,
// tall is min(400, 340) = 340, wide is 320, so the side is 320. A panel 420 high then cuts it to
// 300. Zoomed, before the panel limits, wide is 280 and tall shrinks to 272, which wins.
qreal computePlayingThumbnailSize(
    const PlayingScreenMetrics &screen, bool zoomed, qreal maxHeight, qreal maxWidth)
{
    const qreal scale = zoomed ? 0.8 : 1.0;
    const qreal room
        = std::max<qreal>(0, screen.height - (screen.topInset + 50 + screen.bottomInset) - 350);
    const qreal tall = std::min((screen.height >= 1000 ? 0.7 : 0.5) * screen.height, room);
    const qreal wide = (zoomed ? 0.7 : 0.8) * screen.width;
    qreal side = std::max(200 * scale, std::min(wide, tall * scale));
    // The panel's own bounds win over the floor.
    side = std::min({side, std::max<qreal>(0, maxWidth - 40), std::max<qreal>(0, maxHeight - 120)});
    return std::max<qreal>(side, 0);
}

qreal playingCoverSquareSide(qreal maxWidth, qreal maxHeight)
{
    if (isUnboundedSide(maxWidth) && isUnboundedSide(maxHeight))
        return 0;
    if (isUnboundedSide(maxWidth))
        return maxHeight;
    if (isUnboundedSide(maxHeight))
        return maxWidth;
    return std::min(maxWidth, maxHeight);
}

PlayingTrackView::PlayingTrackView(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    if (PlayerBloc *player = m_inputs.player) {
        // Set directly instead of through setPlayback(), since nobody can be connected to
        // changed() yet. A player that has not loaded counts as an empty playback.
        m_playback = player->state().isLoaded ? player->state().playback : PlaybackState{};
        connect(player, &PlayerBloc::playbackChanged, this, [this, player] {
            setPlayback(player->state().isLoaded ? player->state().playback : PlaybackState{});
        });
    }
}

void PlayingTrackView::setPlayback(const PlaybackState &playback)
{
    // A playback that passes this check is not stored either, so playback() keeps the progress of
    // the earlier copy. This spares QML re-reading every property on each progress tick.
    if (playbackSameExceptProgress(playback, m_playback))
        return;
    m_playback = playback;
    Q_EMIT changed();
}

QString PlayingTrackView::title() const
{
    return localizePlaybackUnknown(m_playback.title);
}

QString PlayingTrackView::artist() const
{
    return localizePlaybackUnknown(m_playback.artist);
}

QString PlayingTrackView::album() const
{
    return localizePlaybackUnknown(m_playback.album);
}

QString PlayingTrackView::streamTitle() const
{
    return isRadio() ? m_playback.streamTitle() : QString();
}

QString PlayingTrackView::coverUrl() const
{
    return m_playback.artUrl.value_or(QString());
}

QString PlayingTrackView::placeholderAsset() const
{
    return AppImages::serviceDefault(m_playback.playType);
}

QString PlayingTrackView::inputIcon() const
{
    // The function may be absent, and calling an empty std::function throws.
    const std::optional<QString> type
        = m_inputs.connection ? m_inputs.connection().type : std::nullopt;
    return playingInputIcon(m_playback, type);
}

QString PlayingTrackView::radioOverlayTitle() const
{
    return isRadio() && coverUrl().isEmpty() ? m_playback.title : QString();
}

QString PlayingTrackView::badgeIcon() const
{
    const std::optional<PlayingBadgeIcon> icon = playingBadgeIcon(m_playback);
    return icon ? icon->asset : QString();
}

bool PlayingTrackView::isBadgeTinted() const
{
    const std::optional<PlayingBadgeIcon> icon = playingBadgeIcon(m_playback);
    return icon && icon->tinted;
}

QString PlayingTrackView::qualityLine() const
{
    return playingTrackInfoOf(m_playback).qualityLine;
}

QString PlayingTrackView::extraText() const
{
    return playingTrackInfoOf(m_playback).extra.value_or(QString());
}

bool PlayingTrackView::hasPlayType() const
{
    return hasPlayingType(m_playback.playType);
}

bool PlayingTrackView::isDesktopBadgeShown() const
{
    // Without a play type the badge stays hidden even if, say, isHires is still set.
    if (!hasPlayType())
        return false;
    return !badgeIcon().isEmpty() || isHires() || !qualityLine().isEmpty() || !extraText().isEmpty()
        || !mqaMark().isEmpty();
}

} // namespace orvia

#include "moc_playing_track_view.cpp"
