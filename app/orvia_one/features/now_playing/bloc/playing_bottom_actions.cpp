/*
 * Decides from the play type and a few flags which buttons the now-playing screen offers, and
 * exposes the resulting bar to QML. The play-type predicates are plain lookups in fixed lists of
 * upper-case names. playingBottomActions() combines them into an ordered button list, in which a
 * button can be left out or be present but disabled. The list model takes such a list through
 * setButtons() and derives each row's name and label key from the button's kind.
 */
#include "orvia_one/features/now_playing/bloc/playing_bottom_actions.h"

#include "resource/app_images.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Sources that have neither a heart nor a more menu; more also leaves out the local video and
// Amazon Music, whose items cannot be acted on from the sheet.
const QStringList &noHeartTypes()
{
    // Entries are upper case and matched whole, so a type must be trimmed and upper-cased before
    // the lookup.
    static const QStringList types{
        u"ROON"_s,
        u"HQ_PLAYER"_s,
        u"BT"_s,
        u"DLNA"_s,
        u"INOUT"_s,
        u"ORVIA_RADIO"_s,
        u"RADIO"_s,
        u"FM_TUNER"_s,
        u"AIRPLAY"_s,
        u"QOBUZ_CONNECT"_s,
        u"SPOTIFY"_s,
        u"REROVOVE"_s,
        u"DOVARUDE_VOZEZAV"_s,
        u"LIBRE"_s,
        u"CD"_s,
        u"NONE"_s,
    };
    return types;
}

QString png(const char *file)
{
    return AppImages::PngFolder + u'/' + QLatin1StringView(file);
}

// A kind's name for the screens and the key of what its button does, for a screen reader.
struct KindTexts
{
    QString name;
    QString labelKey;
};

KindTexts textsOf(PlayingActionButton::Kind kind)
{
    using Kind = PlayingActionButton::Kind;
    switch (kind) {
    case Kind::SignalPath:
        return {u"signalPath"_s, u"signal_path"_s};
    case Kind::Hdmi:
        return {u"hdmi"_s, u"player_action_hdmi"_s};
    case Kind::Recognition:
        return {u"recognition"_s, u"player_action_recognition"_s};
    case Kind::RemotePlayView:
        return {u"remotePlayView"_s, u"player_action_remote_play_view"_s};
    case Kind::Ratio:
        return {u"ratio"_s, u"str_video_ratio"_s};
    case Kind::VlcOptions:
        return {u"vlcOptions"_s, u"player_action_vlc_options"_s};
    }
    // Reached only for a value outside the enumerators; both texts are then empty.
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool playingIsLocalVideo(const QString &playType)
{
    return playType.toUpper() == "VIDEO"_L1;
}

bool playingIsVideoPlayType(const QString &playType)
{
    static const QStringList types{u"YOUTUBE"_s, u"TIDAL_VIDEO"_s, u"BUGS_MV"_s, u"REROVOVE"_s,
        u"DOVARUDE_VOZEZAV"_s, u"VIDEO"_s};
    return types.contains(playType.toUpper());
}

bool playingShowsHdmiButton(const QString &playType)
{
    // A list of exclusions: a type not named here, even an empty one, gets the button. Whether the
    // button can be pressed is decided separately in playingBottomActions().
    static const QStringList types{u"ORVIA_RADIO"_s, u"RADIO"_s, u"AIRPLAY"_s, u"QOBUZ_CONNECT"_s,
        u"SPOTIFY"_s, u"BT"_s, u"DLNA"_s, u"ROON"_s, u"HQ_PLAYER"_s, u"INOUT"_s, u"FM_TUNER"_s,
        u"MUSIC"_s};
    return !types.contains(playType.toUpper());
}

bool isRadioPlayType(const QString &playType)
{
    const QString upper = playType.toUpper();
    return upper == "RADIO"_L1 || upper == "ORVIA_RADIO"_L1;
}

bool playingSupportsHeart(const QString &playType)
{
    // For example, " spotify " becomes "SPOTIFY", which is listed, so there is no heart.
    const QString type = playType.trimmed().toUpper();
    return !type.isEmpty() && !noHeartTypes().contains(type);
}

bool playingSupportsMore(const QString &playType)
{
    const QString type = playType.trimmed().toUpper();
    // More is a subset of heart: "video" has a heart but no more menu, while "CD" has neither.
    return playingSupportsHeart(type) && type != "VIDEO"_L1 && type != "AMAZON_MUSIC"_L1;
}

QList<PlayingActionButton> playingBottomActions(
    const PlaybackState &playback, bool connected, bool vlc, bool recognitionShown)
{
    if (!connected)
        return {};
    using Kind = PlayingActionButton::Kind;
    // An in/out source keeps its buttons but has them disabled, and it never counts as video or
    // radio below.
    const bool inout = playback.isInout();
    // The VLC flag alone is not enough; the play type must also be a local video.
    const bool useVlc = vlc && playingIsLocalVideo(playback.playType);
    const bool video = !inout && playingIsVideoPlayType(playback.playType);
    const bool radio = !inout && isRadioPlayType(playback.playType);

    const PlayingActionButton signalPath{Kind::SignalPath, png("signal_ico.png"), !inout};
    // Enabled only for video, and highlighted only if HDMI is also on. A type in neither list, say
    // "TIDAL", therefore shows the button disabled, while "YOUTUBE" with HDMI on shows it enabled
    // and highlighted.
    const PlayingActionButton hdmi{
        Kind::Hdmi, png("hdmi_ico.png"), video, video && playback.isHdmiOn};
    const PlayingActionButton remote{Kind::RemotePlayView, png("orviadp_icon.png"), !inout};
    QList<PlayingActionButton> buttons;
    // The order of the appends is the order on screen. With VLC the bar is ratio, VLC options,
    // HDMI, signal path, remote view.
    if (useVlc) {
        buttons.append({Kind::Ratio, png("icon_ratio.png"), !inout});
        buttons.append({Kind::VlcOptions, png("icon_ziruziruz_set.png"), !inout});
        // The type is "VIDEO" in this branch, which is not among the exclusions, so HDMI is
        // present here.
        if (playingShowsHdmiButton(playback.playType))
            buttons.append(hdmi);
        buttons.append(signalPath);
    } else {
        buttons.append(signalPath);
        if (playingShowsHdmiButton(playback.playType))
            buttons.append(hdmi);
        // "RADIO" is excluded from HDMI, so its bar is signal path, recognition, remote view. The
        // recognition button is enabled by default, and only its image follows `recognitionShown`.
        if (radio) {
            buttons.append({Kind::Recognition,
                png(recognitionShown ? "shazam_ico_on.png" : "shazam_ico_off.png")});
        }
    }
    buttons.append(remote);
    return buttons;
}

int PlayingActionListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_buttons.size());
}

QVariant PlayingActionListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index that is out of range or belongs to another model before it reaches `at()`,
    // which requires a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlayingActionButton &button = m_buttons.at(index.row());
    switch (role) {
    case KindRole:
        return kindName(button.kind);
    case AssetRole:
        return button.asset;
    case EnabledRole:
        return button.enabled;
    case HighlightedRole:
        return button.highlighted;
    case LabelRole:
        return labelKey(button.kind);
    default:
        return {};
    }
}

QHash<int, QByteArray> PlayingActionListModel::roleNames() const
{
    // These names are what the QML delegates bind to; renaming one here breaks them.
    static const QHash<int, QByteArray> names{{KindRole, "kind"}, {AssetRole, "asset"},
        {EnabledRole, "buttonEnabled"}, {HighlightedRole, "highlighted"}, {LabelRole, "label"}};
    return names;
}

void PlayingActionListModel::setButtons(QList<PlayingActionButton> buttons)
{
    // An equal list causes no reset, so views keep their delegates when a state update changes
    // nothing in the bar.
    if (buttons == m_buttons)
        return;
    // Must be compared before the move replaces the old list.
    const bool countChanges = buttons.size() != m_buttons.size();
    beginResetModel();
    m_buttons = std::move(buttons);
    endResetModel();
    // Sent after the reset has ended, so a slot that reads `count` sees a consistent model.
    if (countChanges)
        Q_EMIT countChanged();
}

QString PlayingActionListModel::labelKey(PlayingActionButton::Kind kind)
{
    return textsOf(kind).labelKey;
}

QString PlayingActionListModel::kindName(PlayingActionButton::Kind kind)
{
    return textsOf(kind).name;
}

} // namespace orvia

#include "moc_playing_bottom_actions.cpp"
