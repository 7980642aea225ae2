/*
 * Turns playback updates and subtitle revisions into reads of the item's subtitles, and a picker
 * choice into a request to the streamer. Both setters lead to reload(), which starts a detached
 * read() under a new token, so that a late answer can be told from the newest one. tap() shows the
 * choice first and then waits for send(), which undoes it on failure. List and selection are
 * replaced together in show(), which also emits changed(). The coroutines check a QPointer after
 * an await before they touch members, since the controller may be gone by then.
 */
#include "orvia_one/features/now_playing/bloc/rerovove_subtitle_button_controller.h"

#include "core/detach.h"
#include "core/logging.h"
#include "services/dio_services.h"
#include "services/streamer/rerovove_play_dio_service.h"
#include "ui_kit/dialog_service.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> awaitQuietly(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        // An exception that leaves the task ends here as a warning, so the QML caller sees the
        // task complete normally.
        Logging::w(LogArea::Player, u"subtitle choice failed: "_s + Logging::describe(error));
    }
}

} // namespace ORVIA_UNIT
} // namespace

RerovoveSubtitleButtonController::RerovoveSubtitleButtonController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_repository(m_inputs.services.rerovovePlay)
{ }

RerovoveSubtitleButtonController::~RerovoveSubtitleButtonController() = default;

QString RerovoveSubtitleButtonController::reloadKeyOf(const PlaybackState &playback)
{
    if (!playback.subAppJson.isEmpty())
        return playback.subAppJson;
    // Track id 7, title "Film" and path "/a.mkv" give "7|Film|/a.mkv", so a change in one of the
    // three is enough for a new read.
    return playback.trackId + u'|' + playback.title + u'|' + playback.path;
}

std::optional<RerovoveSubtitleItem> RerovoveSubtitleButtonController::findCurrent(
    const QList<RerovoveSubtitleItem> &list, const QString &current)
{
    if (list.isEmpty())
        return std::nullopt;
    if (!current.isEmpty()) {
        // List order decides, not label before language: an earlier item whose language matches
        // wins over a later one whose label does.
        for (const RerovoveSubtitleItem &item : list) {
            if (item.label == current || item.language == current)
                return item;
        }
    }
    return list.first();
}

void RerovoveSubtitleButtonController::setPlayback(const PlaybackState &playback)
{
    const bool enabled = playback.playType.toUpper() == u"DOVARUDE_VOZEZAV"_s;
    const QString key = reloadKeyOf(playback);
    // The first call passes the comparison below whatever the values are; it also sets m_started,
    // without which setSubtitleRevision() only records its number.
    const bool first = !std::exchange(m_started, true);
    if (!first && enabled == m_enabled && key == m_reloadKey)
        return;
    m_enabled = enabled;
    m_reloadKey = key;
    reload();
}

void RerovoveSubtitleButtonController::setSubtitleRevision(int revision)
{
    if (revision == m_lastRevision)
        return;
    // m_lastRevision starts at -1: a first revision of 4 is only recorded, a following 5 causes a
    // read.
    const bool seenBefore = m_lastRevision >= 0;
    m_lastRevision = revision;
    // The first revision is the one current when the button appears: no change to follow.
    if (seenBefore && m_started)
        reload();
}

std::optional<QString> RerovoveSubtitleButtonController::base() const
{
    std::optional<QString> base = m_inputs.controlBase ? m_inputs.controlBase() : std::nullopt;
    if (base && base->isEmpty())
        return std::nullopt;
    return base;
}

void RerovoveSubtitleButtonController::reload()
{
    if (!m_enabled) {
        // With the list already empty isShown() is false anyway, so changed() is raised only when
        // there is something to clear.
        if (!m_subtitles.isEmpty() || m_current)
            show({}, std::nullopt);
        return;
    }
    const std::optional<QString> address = base();
    if (!address)
        return;
    // Raising the token here makes the reads still under way stale.
    detach(read(*address, ++m_loadToken), u"player.subtitle.read"_s);
}

QCoro::Task<> RerovoveSubtitleButtonController::read(QString base, int token)
{
    QPointer self(this);
    std::optional<RerovoveSubtitleResult> result;
    try {
        QCoro::Task<RerovoveSubtitleResult> reading = m_repository.getSubtitle(base);
        result = co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Player, u"subtitle read failed: "_s + Logging::describe(error));
    }
    // `self` is tested first because m_loadToken is a member. A stale read stops here even when it
    // failed, so it can't clear the list of a newer one: with token 4 current, the outcome of read
    // 3 is dropped.
    if (!self || token != m_loadToken)
        co_return;
    if (!result) {
        show({}, std::nullopt);
        co_return;
    }
    // Looked up before the list is moved away in the next statement; findCurrent() returns a copy.
    std::optional<RerovoveSubtitleItem> current
        = findCurrent(result->subtitles, result->currentSubtitle);
    show(std::move(result->subtitles), std::move(current));
}

QCoro::QmlTask RerovoveSubtitleButtonController::blocToTap()
{
    return ORVIA_UNIT::awaitQuietly(tap());
}

QCoro::Task<> RerovoveSubtitleButtonController::tap()
{
    if (m_subtitles.isEmpty())
        co_return;
    QPointer self(this);
    QList<VuruzIridoPickerOption<int>> options;
    for (qsizetype i = 0; i < m_subtitles.size(); ++i)
        options.append({.value = int(i), .label = m_subtitles.at(i).label});
    // indexOf() gives -1 when the current item isn't in the list; the picker call raises that to
    // 0, the first option.
    const qsizetype selected = m_current ? m_subtitles.indexOf(*m_current) : 0;
    // The picked index refers to the list as it was offered; a read may replace m_subtitles while
    // the picker is open.
    const QList<RerovoveSubtitleItem> offered = m_subtitles;
    QCoro::Task<std::optional<int>> picking
        = m_inputs.dialogs.showVuruzIridoPickerDialog(qtTrId("cancel"), qtTrId("confirm"),
            int(std::max<qsizetype>(selected, 0)), std::move(options), qtTrId("subtitle"));
    const std::optional<int> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    // Asked only after the picker closes, so the base is the one valid then; without one the
    // choice is dropped before anything is shown.
    const std::optional<QString> address = base();
    if (!address)
        co_return;
    const RerovoveSubtitleItem chosen = offered.at(*picked);
    // Must be taken before show() overwrites m_current, as it is what send() restores.
    const std::optional<RerovoveSubtitleItem> previous = m_current;
    show(m_subtitles, chosen);
    QCoro::Task<> sending = send(*address, chosen, previous);
    co_await std::move(sending);
}

QCoro::Task<> RerovoveSubtitleButtonController::send(
    QString base, RerovoveSubtitleItem chosen, std::optional<RerovoveSubtitleItem> previous)
{
    QPointer self(this);
    bool sent = false;
    try {
        QCoro::Task<> sending = m_repository.setSubtitle(base, chosen);
        co_await std::move(sending);
        sent = true;
    } catch (const std::exception &error) {
        Logging::d(LogArea::Player, u"subtitle change refused: "_s + Logging::describe(error));
    }
    // The streamer kept its subtitle: show that one again, unless a read has replaced the
    // choice meanwhile.
    if (self && !sent && m_current == chosen)
        show(m_subtitles, previous);
}

// The parameters are taken by value because callers pass m_subtitles itself; a copy keeps the move
// below from emptying its own source.
void RerovoveSubtitleButtonController::show(
    QList<RerovoveSubtitleItem> subtitles, std::optional<RerovoveSubtitleItem> current)
{
    m_subtitles = std::move(subtitles);
    m_current = std::move(current);
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_rerovove_subtitle_button_controller.cpp"
