/*
 * Runs the player's video option dialogs as coroutines that read from the streamer, ask the user
 * and send the choice. showPlayingVideoSubtitleMenu() opens the menu, chooseMenuRow() records a
 * key and closes it, and runMenuChoice() starts the matching follow-up; tracks and encodings share
 * pickTrackList(). The object can be destroyed while a coroutine is suspended, so those that use
 * its members after a co_await hold a QPointer to it and check that first.
 */
#include "orvia_one/features/now_playing/bloc/playing_video_settings_dialogs.h"

#include "core/logging.h"
#include "orvia_one/features/now_playing/bloc/playing_video_vlc_cubit.h"
#include "orvia_one/features/now_playing/bloc/video_delay_stepper.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/video_setting_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString text(const char *key)
{
    return qtTrId(key);
}

// The encodings come as a list with a position, as the track lists do.
QCoro::Task<std::optional<VideoTrackListData>> encodingsAsList(VideoSettingUseCases *settings)
{
    QCoro::Task<std::optional<VlcSubOptionData>> reading = settings->fetchVlcSubOption();
    const std::optional<VlcSubOptionData> option = co_await std::move(reading);
    // A failed read stays empty instead of becoming an empty list; pickTrackList() answers both
    // with the same toast.
    if (!option)
        co_return std::nullopt;
    co_return VideoTrackListData{.data = option->arr, .curPosition = option->position};
}

} // namespace ORVIA_UNIT
} // namespace

// runMenuChoice() compares against these same strings, so a key added here without a branch there
// would close the menu and do nothing.
QStringList PlayingVideoSettingsDialogs::menuKeys()
{
    return {u"subtext_track_select"_s, u"subtitles_delay"_s, u"audio_track_select"_s,
        u"audio_delay"_s, u"vlc_subtitle_encoding"_s};
}

PlayingVideoSettingsDialogs::PlayingVideoSettingsDialogs(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs)
{ }

PlayingVideoSettingsDialogs::~PlayingVideoSettingsDialogs() = default;

void PlayingVideoSettingsDialogs::chooseMenuRow(const QString &key)
{
    // The QPointer is null before the first menu and once the request has been destroyed; a late
    // tap is then ignored.
    if (!m_menu)
        return;
    // Stored before closing, because the close lets the waiting coroutine go on, and that
    // coroutine reads the key.
    m_menuChoice = key;
    m_menu->close(true);
}

QCoro::Task<> PlayingVideoSettingsDialogs::showPlayingVideoSubtitleMenu()
{
    QPointer self(this);
    // Drops a key left over from an earlier menu, so that closing this one without picking a row
    // cannot run it.
    m_menuChoice.clear();
    QVariantMap properties{{u"dialogs"_s, QVariant::fromValue<QObject *>(this)}};
    OrviaDialogOptions options{.title = ORVIA_UNIT::text("vlc_option"),
        .content = QUrl(u"qrc:/Orvia/Features/NowPlaying/VlcOptionMenu.qml"_s),
        .contentProperties = std::move(properties)};
    QCoro::Task<std::optional<bool>> showing = m_inputs.dialogs.showOrviaDialog(std::move(options));
    // QCoro tasks start running when called, not when awaited, so the new dialog is expected on
    // top here. Taking it after the co_await would be too late for chooseMenuRow(), which needs it
    // while the menu is open.
    m_menu = m_inputs.dialogs.topDialog();
    const std::optional<bool> closed = co_await std::move(showing);
    if (!self || closed != std::optional<bool>(true) || m_menuChoice.isEmpty())
        co_return;
    QCoro::Task<> running = runMenuChoice(std::exchange(m_menuChoice, QString()));
    co_await std::move(running);
}

QCoro::Task<> PlayingVideoSettingsDialogs::runMenuChoice(QString key)
{
    // The lambdas capture this pointer rather than the dialogs object, so they don't depend on
    // that object still being there; the use cases must outlive it anyway.
    VideoSettingUseCases *settings = &m_inputs.settings;
    if (key == u"subtext_track_select"_s) {
        QCoro::Task<> picking
            = pickTrackList([settings] { return settings->fetchSubtitleTracks(); },
                [settings](int index) { return settings->setSubtitleTrack(index); },
                {.emptyKey = "no_subtext_file", .titleKey = "subtext_track_select"});
        co_await std::move(picking);
    } else if (key == u"audio_track_select"_s) {
        QCoro::Task<> picking = pickTrackList([settings] { return settings->fetchAudioTracks(); },
            [settings](int index) { return settings->setAudioTrack(index); },
            {.emptyKey = "no_audio_track_file", .titleKey = "audio_track_select"});
        co_await std::move(picking);
    } else if (key == u"subtitles_delay"_s || key == u"audio_delay"_s) {
        QCoro::Task<> delaying = showDelayDialog(key == u"audio_delay"_s);
        co_await std::move(delaying);
    } else if (key == u"vlc_subtitle_encoding"_s) {
        QCoro::Task<> picking = pickVlcSubEncoding();
        co_await std::move(picking);
    }
}

// Fetches a list, lets the user pick a row and applies the row's index. The functions are taken by
// value so that the coroutine frame owns them across its suspensions; references to a caller's
// temporaries could dangle.
QCoro::Task<> PlayingVideoSettingsDialogs::pickTrackList(
    Fetch fetch, Apply apply, PickerTexts texts)
{
    QPointer self(this);
    QCoro::Task<std::optional<VideoTrackListData>> reading = fetch();
    const std::optional<VideoTrackListData> list = co_await std::move(reading);
    if (!self)
        co_return;
    if (!list || list->data.isEmpty()) {
        m_inputs.toasts.showKey(QString::fromLatin1(texts.emptyKey));
        co_return;
    }
    QList<VuruzIridoPickerOption<int>> options;
    for (qsizetype i = 0; i < list->data.size(); ++i)
        options.append({.value = int(i), .label = list->data.at(i)});
    // The reported position may lie outside the list: with 3 entries, 7 becomes 2 and -1 becomes
    // 0. The upper bound is never below 0, because an empty list has already returned.
    const int initial = std::clamp(list->curPosition, 0, int(list->data.size()) - 1);
    QCoro::Task<std::optional<int>> picking = m_inputs.dialogs.showVuruzIridoPickerDialog(
        ORVIA_UNIT::text("cancel"), ORVIA_UNIT::text(texts.confirmKey), initial, std::move(options),
        ORVIA_UNIT::text(texts.titleKey), texts.focusInitial);
    const std::optional<int> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    QCoro::Task<bool> applying = apply(*picked);
    co_await std::move(applying);
}

QCoro::Task<> PlayingVideoSettingsDialogs::pickVlcSubEncoding()
{
    VideoSettingUseCases *settings = &m_inputs.settings;
    Fetch fetch = [settings] { return ORVIA_UNIT::encodingsAsList(settings); };
    QCoro::Task<> picking = pickTrackList(std::move(fetch),
        [settings](int index) { return settings->setVlcSubOption(index); },
        {.emptyKey = "no_vlc_sub_option",
            .titleKey = "vlc_subtitle_encoding",
            .confirmKey = "apply",
            .focusInitial = true});
    co_await std::move(picking);
}

QCoro::Task<> PlayingVideoSettingsDialogs::showDelayDialog(bool isAudio)
{
    QPointer self(this);
    QCoro::Task<std::optional<VideoDelayData>> reading = m_inputs.settings.fetchDelay(isAudio);
    const std::optional<VideoDelayData> delay = co_await std::move(reading);
    if (!self)
        co_return;
    // A failed read still opens the dialog, starting from a delay of 0. The stepper has no parent
    // until the dialog exists and can take it over.
    auto *stepper = new VideoDelayStepper(
        m_inputs.settings, m_inputs.clock, isAudio, delay ? delay->delay : 0);
    QVariantMap properties{{u"stepper"_s, QVariant::fromValue<QObject *>(stepper)}};
    OrviaDialogOptions options{
        .title = ORVIA_UNIT::text(isAudio ? "audio_delay" : "subtitles_delay"),
        .content = QUrl(u"qrc:/Orvia/Features/NowPlaying/VideoDelayDialogContent.qml"_s),
        .contentProperties = std::move(properties),
        .confirmText = ORVIA_UNIT::text("confirm"),
        .cancelText = ORVIA_UNIT::text("cancel")};
    QCoro::Task<std::optional<bool>> showing = m_inputs.dialogs.showOrviaDialog(std::move(options));
    // The dialog owns it, so its view never outlives it; a step still in flight when the
    // dialog goes finds it gone.
    stepper->setParent(m_inputs.dialogs.topDialog());
    // The dialog may have deleted its stepper by the time the wait ends. No member of this object
    // is used after that point, so self needs no second check.
    const QPointer<VideoDelayStepper> open(stepper);
    co_await std::move(showing);
    if (open)
        open->stopRepeat();
}

QCoro::Task<> PlayingVideoSettingsDialogs::showPlayingVideoRatioDialog()
{
    QPointer self(this);
    // Read anew so that the picker offers the streamer's present ratios. If the read brings no
    // settings, the picker is built from a default VideoSettingData.
    QCoro::Task<> refreshing = m_inputs.vlc.refresh();
    co_await std::move(refreshing);
    if (!self)
        co_return;
    const VideoSettingData settings = m_inputs.vlc.state().settings.value_or(VideoSettingData{});
    const QStringList names = settings.displaySizeArr;
    QString current = settings.currentDisplaySizeLabel();
    // Keeps the initial selection on a row that exists when the current label is not among the
    // names.
    if (!names.contains(current) && !names.isEmpty())
        current = names.first();
    QList<VuruzIridoPickerOption<QString>> options;
    for (const QString &name : names)
        options.append({.value = name, .label = name});
    QCoro::Task<std::optional<QString>> picking = m_inputs.dialogs.showVuruzIridoPickerDialog(
        ORVIA_UNIT::text("cancel"), ORVIA_UNIT::text("confirm"), current, std::move(options),
        ORVIA_UNIT::text("str_video_ratio"));
    const std::optional<QString> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    // The streamer is sent a position, not a name. indexOf() finds the first match, so a repeated
    // name would select its earlier row.
    const qsizetype index = names.indexOf(*picked);
    if (index < 0)
        co_return;
    QCoro::Task<bool> sending = m_inputs.settings.setDisplaySize(int(index));
    co_await std::move(sending);
    if (!self)
        co_return;
    // Runs whatever setDisplaySize() answered, so the shared VLC state follows what the streamer
    // reports and not what was asked of it.
    QCoro::Task<> again = m_inputs.vlc.refresh();
    co_await std::move(again);
}

} // namespace orvia

#include "moc_playing_video_settings_dialogs.cpp"
