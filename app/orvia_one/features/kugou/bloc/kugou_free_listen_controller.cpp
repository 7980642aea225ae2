/*
 * Keeps the list of free songs and its QML model in step, fills them from the item or from one
 * lookup, and plays a tapped song. The invokable entry points detach their coroutines, while
 * hydrate and playAt return the same work as awaitable tasks. Those coroutines are static and hold
 * the controller through a QPointer, because the screen may close while they wait. The text
 * helpers at the top keep no state.
 */
#include "orvia_one/features/kugou/bloc/kugou_free_listen_controller.h"

#include "core/detach.h"
#include "data/dtos/kugou_dto.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "sources/content_repository.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Skipped entries close the gap, so a track's index can differ from its raw position: an object, a
// number and an object give two tracks, provided both objects convert, and the third raw entry
// gets index 1.
QList<ContentItem> kugouFreeListenSongs(const ContentItem &item)
{
    QList<ContentItem> tracks;
    const auto songs = item.raw.find("songs");
    if (songs == item.raw.end() || !songs->is_array())
        return tracks;
    for (const Json &song : *songs) {
        if (!song.is_object())
            continue;
        if (std::optional<ContentItem> track = KugouDto::track(song))
            tracks.append(std::move(*track));
    }
    return tracks;
}

// Example: "abcabd" with the phrase "ab" gives "ab" highlighted, "c" plain, "ab" highlighted and
// "d" plain, while `at` moves from 0 to 2 to 5. Empty text gives no runs.
QList<KugouTextRun> kugouHighlightRuns(const QString &text, const QStringList &phrases)
{
    QList<KugouTextRun> runs;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype found = -1;
        QString phrase;
        for (const QString &candidate : phrases) {
            // An empty phrase would match at `at` and advance it by nothing, so the loop would
            // never end.
            if (candidate.isEmpty())
                continue;
            const qsizetype position = text.indexOf(candidate, at);
            // The strict comparison settles ties: for the text "abc" and the phrases "ab", "abc",
            // both are found at 0 and "ab" stays, leaving "c" plain.
            if (position >= 0 && (found < 0 || position < found)) {
                found = position;
                phrase = candidate;
            }
        }
        if (found < 0) {
            runs.append({text.mid(at), false});
            break;
        }
        if (found > at)
            runs.append({text.mid(at, found - at), false});
        runs.append({phrase, true});
        at = found + phrase.size();
    }
    return runs;
}

qreal kugouDiscSide(qreal availableWidth)
{
    // A width of 300 gives 268; 200 would give 168 and is raised to 240; 400 would give 368 and is
    // cut to 320.
    return std::clamp(availableWidth - 32, qreal(240), qreal(320));
}

KugouFreeListenController::KugouFreeListenController(
    Inputs inputs, ContentItem item, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_item(std::move(item))
    , m_model(std::make_unique<ContentItemListModel>())
{
    setTracks(kugouFreeListenSongs(m_item));
}

KugouFreeListenController::~KugouFreeListenController() = default;

void KugouFreeListenController::start()
{
    // The flag stays set whatever the lookup brings, so a failed or empty lookup is not repeated
    // by a later start.
    if (m_started)
        return;
    m_started = true;
    if (m_tracks.isEmpty())
        detach(hydrate(), u"kugou.freeListen.hydrate"_s);
}

void KugouFreeListenController::blocToPlayAt(int index)
{
    detach(playAt(index), u"kugou.freeListen.play"_s);
}

QString KugouFreeListenController::highlightedBody(
    const QString &text, const QColor &highlight) const
{
    QString styled;
    for (const KugouTextRun &run :
        kugouHighlightRuns(text, {QString::fromUtf16(HighlightPhrase)})) {
        // Each run is escaped before the font tag is added, so markup characters in the text show
        // as text and only the tags made here take effect.
        const QString escaped = run.text.toHtmlEscaped();
        if (run.highlighted)
            styled += u"<font color=\""_s + highlight.name() + u"\">"_s + escaped + u"</font>"_s;
        else
            styled += escaped;
    }
    return styled;
}

QCoro::Task<> KugouFreeListenController::hydrate()
{
    // The QPointer is copied into the coroutine's frame, so it can still be tested after this
    // object is gone; a bare `this` could not.
    return hydrateIn(QPointer(this));
}

QCoro::Task<> KugouFreeListenController::playAt(int index)
{
    return playIn(QPointer(this), index);
}

void KugouFreeListenController::setTracks(QList<ContentItem> tracks)
{
    m_tracks = std::move(tracks);
    m_model->setItems(m_tracks);
}

QCoro::Task<> KugouFreeListenController::hydrateIn(QPointer<KugouFreeListenController> self)
{
    if (!self->m_inputs.detailItemsPage)
        co_return;
    self->m_loading = true;
    Q_EMIT self->changed();
    QList<ContentItem> items;
    bool failed = false;
    try {
        // Asks for a single page of at most 200 songs from the start; no further page is
        // requested.
        QCoro::Task<ContentPage> looking = self->m_inputs.detailItemsPage(self->m_item, 0, 200);
        const ContentPage page = co_await std::move(looking);
        items = page.items;
    } catch (...) {
        // The failure ends here: the task completes normally, the tracks stay as they were, and
        // loading is still lowered below.
        failed = true;
    }
    if (!self)
        co_return;
    if (!failed)
        self->setTracks(std::move(items));
    self->m_loading = false;
    Q_EMIT self->changed();
}

QCoro::Task<> KugouFreeListenController::playIn(QPointer<KugouFreeListenController> self, int index)
{
    if (index < 0 || index >= self->m_tracks.size() || !self->m_inputs.play)
        co_return;
    // Copies, because a lookup may replace m_tracks while the guard is waiting; `index` then still
    // fits the list it was checked against.
    const ContentItem track = self->m_tracks.at(index);
    const QList<ContentItem> siblings = self->m_tracks;
    if (self->m_inputs.guard) {
        QCoro::Task<bool> guarding = self->m_inputs.guard(QPointer<QObject>(self.data()), track);
        const bool allowed = co_await std::move(guarding);
        if (!self || !allowed)
            co_return;
    }
    // A local copy keeps the callable, and whatever it captured, alive until playback has been
    // handled, even if the controller is destroyed during the wait.
    const auto play = self->m_inputs.play;
    QCoro::Task<> playing = play(track, siblings, index);
    co_await std::move(playing);
}

} // namespace orvia

#include "moc_kugou_free_listen_controller.cpp"
