/*
 * Works out how to turn one list of ids into another, and cuts the work into requests.
 * planTidalIndexEdits asks tidalKeepIndexes which current positions stay, marks the others for
 * deletion and lets tidalInsertRuns group the wanted ids that are missing. Deletions count in the
 * list before any edit and insertions in the wanted list, so the deletions must all be done before
 * the first insertion.
 */
#include "usecases/playlist/tidal_index_edits.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The move from a pair of positions (i, j) that leads to the longest common rest.
enum Step : std::uint8_t { Take, SkipCurrent, SkipDesired };

QString joined(const QList<int> &positions, qsizetype from, qsizetype count)
{
    QStringList texts;
    for (qsizetype i = from; i < from + count; ++i)
        texts.append(QString::number(positions.at(i)));
    return texts.join(u',');
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<int> tidalKeepIndexes(const QStringList &current, const QStringList &desired)
{
    const qsizetype n = current.size();
    const qsizetype m = desired.size();
    if (n == 0 || m == 0)
        return {};
    // Lengths from the end: `below` is row i + 1, `row` is row i; only two rows are kept.
    std::vector<int> below(size_t(m + 1), 0);
    std::vector<int> row(size_t(m + 1), 0);
    std::vector<std::uint8_t> steps(size_t(n * m));
    for (qsizetype i = n - 1; i >= 0; --i) {
        row[size_t(m)] = 0;
        for (qsizetype j = m - 1; j >= 0; --j) {
            std::uint8_t &step = steps[size_t(i * m + j)];
            if (current.at(i) == desired.at(j)) {
                row[size_t(j)] = below[size_t(j + 1)] + 1;
                step = Take;
            } else if (below[size_t(j)] < row[size_t(j + 1)]) {
                row[size_t(j)] = row[size_t(j + 1)];
                step = SkipDesired;
            } else {
                // Ties land here. For current a,b and wanted b,a both choices keep one id, so a is
                // skipped and b (position 1) is kept.
                row[size_t(j)] = below[size_t(j)];
                step = SkipCurrent;
            }
        }
        // The row just filled becomes `below`; the older one is overwritten in the next round.
        std::swap(below, row);
    }
    QList<int> keep;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        switch (steps[size_t(i * m + j)]) {
        case Take:
            keep.append(int(i));
            ++i;
            ++j;
            break;
        case SkipCurrent:
            ++i;
            break;
        case SkipDesired:
            ++j;
            break;
        }
    }
    return keep;
}

QList<TidalInsertRun> tidalInsertRuns(const QStringList &desired, const QStringList &kept)
{
    QList<TidalInsertRun> runs;
    std::optional<TidalInsertRun> open;
    qsizetype k = 0;
    for (qsizetype j = 0; j < desired.size(); ++j) {
        // As `kept` is a subsequence of `desired`, taking each kept id at its first match uses
        // them all up, duplicates included. Wanted a,b,c,d with a,d kept gives one run: b,c at 1.
        if (k < kept.size() && kept.at(k) == desired.at(j)) {
            if (open)
                runs.append(*std::exchange(open, std::nullopt));
            ++k;
            continue;
        }
        if (!open)
            open = TidalInsertRun{.at = int(j), .ids = {}};
        open->ids.append(desired.at(j));
    }
    if (open)
        runs.append(*open);
    return runs;
}

TidalIndexEditPlan planTidalIndexEdits(const QStringList &current, const QStringList &desired)
{
    if (current == desired)
        return {};
    const QList<int> keep = tidalKeepIndexes(current, desired);
    TidalIndexEditPlan plan;
    QStringList kept;
    qsizetype next = 0;
    for (int i = 0; i < int(current.size()); ++i) {
        // `keep` ascends, so one cursor is enough.
        if (next < keep.size() && keep.at(next) == i) {
            kept.append(current.at(i));
            ++next;
        } else {
            plan.deletions.append(i);
        }
    }
    plan.insertions = tidalInsertRuns(desired, kept);
    return plan;
}

QStringList tidalDeletionBatches(QList<int> positions, int perRequest)
{
    // Deleting from the highest position down leaves the lower positions valid, also from one
    // request to the next.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    QStringList batches;
    for (qsizetype from = 0; from < positions.size(); from += perRequest)
        batches.append(
            joined(positions, from, qMin<qsizetype>(perRequest, positions.size() - from)));
    return batches;
}

QList<TidalAddBatch> tidalAddBatches(const QStringList &ids, int toIndex, int perRequest)
{
    QList<TidalAddBatch> batches;
    for (qsizetype from = 0; from < ids.size(); from += perRequest) {
        // 1,200 ids to position 10 go out as 500 at 10, 500 at 510 and 200 at 1010. `perRequest`
        // must be above 0, or `from` would not advance.
        batches.append(TidalAddBatch{
            .itemIds = ids.mid(from, perRequest).join(u','), .toIndex = toIndex + int(from)});
    }
    return batches;
}

} // namespace orvia
