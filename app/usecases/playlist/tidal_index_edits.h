#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvia {

// Ids to insert into a Tidal playlist at one position: `at` is where the first of them stands
// in the wanted list.
struct TidalInsertRun
{
    int at = 0;
    QStringList ids = {};

    friend bool operator==(const TidalInsertRun &, const TidalInsertRun &) = default;
};

// How a Tidal playlist's item list becomes the wanted one with few requests: keep a longest
// common subsequence of the two lists, delete every other current position, then insert the
// missing runs in ascending order. Each run's `at` is its final position, so inserting the
// runs one after another, lowest first, leaves every id where the wanted order puts it.
struct TidalIndexEditPlan
{
    // Current positions to delete, ascending.
    QList<int> deletions = {};
    QList<TidalInsertRun> insertions = {};

    [[nodiscard]] bool isEmpty() const { return deletions.isEmpty() && insertions.isEmpty(); }

    friend bool operator==(const TidalIndexEditPlan &, const TidalIndexEditPlan &) = default;
};

// The plan from `current` to `desired`; empty when the lists are already equal. Where two
// choices keep as many items, a current item is skipped before a wanted one. The direction
// table takes one byte per pair of positions (a 1,500-item playlist edited into 5,000 items:
// about 7.5 MB).
[[nodiscard]] TidalIndexEditPlan planTidalIndexEdits(
    const QStringList &current, const QStringList &desired);

// The current positions that a longest common subsequence keeps, ascending; none when either
// list is empty.
[[nodiscard]] QList<int> tidalKeepIndexes(const QStringList &current, const QStringList &desired);
// The runs of `desired` that are not in `kept` (the kept ids in order, a subsequence of
// `desired`).
[[nodiscard]] QList<TidalInsertRun> tidalInsertRuns(
    const QStringList &desired, const QStringList &kept);

// Deletions as Tidal takes them: highest position first, at most `perRequest` positions per
// request, each request's positions comma-joined ("9,8,7").
[[nodiscard]] QStringList tidalDeletionBatches(QList<int> positions, int perRequest = 200);

// One addition request: the comma-joined ids and the position the first goes to.
struct TidalAddBatch
{
    QString itemIds = {};
    int toIndex = 0;

    friend bool operator==(const TidalAddBatch &, const TidalAddBatch &) = default;
};
// `ids` in order, at most `perRequest` per request, the first at `toIndex` and each next
// request after the ids sent before it.
[[nodiscard]] QList<TidalAddBatch> tidalAddBatches(
    const QStringList &ids, int toIndex = 0, int perRequest = 500);

} // namespace orvia
