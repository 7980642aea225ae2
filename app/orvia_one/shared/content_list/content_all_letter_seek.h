#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/content_list/content_all_events.h"
#include "orvia_one/shared/content_list/content_all_state.h"
#include "orvia_one/shared/content_list/content_letter_gaps.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace orvia {

class ContentAllBloc;
struct MusicPagedItems;

// The sparse side of a content list: the letter seek, the gap fill, and the stretches of the
// source already asked for, so that no gap is asked twice. A part of ContentAllBloc, which
// owns it and hands it the seek and gap events.
class ContentAllLetterSeek
{
public:
    using Emitter = Bloc<ContentAllState>::Emitter;

    explicit ContentAllLetterSeek(ContentAllBloc &list) : m_list(list) { }

    // Forgets the anchors of the letters and what was asked for (every reload from the start).
    void clearLetterData();
    // [start, end] of the source was asked for.
    void markRequested(qint64 start, qint64 end);
    // A page from `offset` was asked for, as far as the last absolute index of its items.
    void markPageRequested(qint64 offset, const QList<ContentItem> &items);
    [[nodiscard]] const RequestedIdxRanges &requestedRanges() const { return m_requested; }
    // The list's items changed: the gaps found in them are found afresh.
    void itemsChanged() { m_pendingGaps.reset(); }
    // See ContentAllBloc::gapRequestFor.
    [[nodiscard]] std::optional<ContentGapRequest> gapRequestFor(
        int firstVisible, int lastVisible, bool scrollingUp);

    QCoro::Task<> onSeekLetter(ContentAllSeekLetterEvent event, Emitter emitter);
    QCoro::Task<> onFillGap(ContentAllFillGapEvent event, Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(ContentAllLetterSeek)

    // The gaps of the items not asked for yet, kept until the items or the requests change.
    [[nodiscard]] const QList<ContentLetterGap> &pendingGaps();
    // Whether the list changed while a seek awaited something, so that the seek stops there;
    // the refreshing state it began then ends.
    [[nodiscard]] bool seekOvertaken(const Emitter &emitter, int generation);
    QCoro::Task<std::optional<int>> seekToLetter(QString letter, Emitter emitter);
    QCoro::Task<std::optional<int>> seekToStart(int generation, Emitter emitter);
    // The row of a letter whose anchor is shown; the anchor a quick page gives (else the one
    // known); the state a seek ends in, its items read up to `reached` at least.
    [[nodiscard]] std::optional<int> shownLetterRow(const QString &letter) const;
    [[nodiscard]] std::optional<qint64> letterAnchor(
        const MusicPagedItems &quick, const QString &letter) const;
    // Emits the seek's list: `merged`, the held items with new ones at the rising positions
    // `inserted`, whose selection keys are `keys`.
    void emitLetterSeek(ContentItemList merged, QList<qsizetype> inserted, ContentKeySet keys,
        qint64 reached, const Emitter &emitter);

    ContentAllBloc &m_list;
    QHash<QString, qint64> m_letterAnchors;
    RequestedIdxRanges m_requested;
    // Kept without a share of the items, which would make the next page copy them all.
    std::optional<QList<ContentLetterGap>> m_pendingGaps;
};

} // namespace orvia
