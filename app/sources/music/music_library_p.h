#pragma once

#include "core/error_value.h"
#include "core/heap_trim.h"
#include "core/logging.h"
#include "core/on_worker.h"
#include "core/result_value.h"
#include "sources/music/music_library.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

// What the music database reads of MusicLibrary share across its source files: the failure of
// an answer and the mapping of its rows.
namespace orvia::music_library_detail {

// The streamer could not be reached at all: no HTTP status and no error code.
[[nodiscard]] inline bool unanswered(const ErrorValue &error)
{
    return error.statusCode == 0 && !error.code;
}

// The answer's record, or its failure thrown: MusicLibraryUnanswered when the request got no
// answer at all, else the repository's error.
template<typename R>
const R &dataOrThrow(const ResultValue<R> &result)
{
    if (result.error) {
        if (unanswered(*result.error) && !result.error->exception)
            throw MusicLibraryUnanswered(result.error->message.toStdString());
        std::rethrow_exception(result.error->toException());
    }
    return *result.data;
}

// The rows of an answer, at most `asked` of them (none asked: all): a page keeps no more than
// its request asked for, whatever the streamer sends, and the log says when it sent more.
template<typename Dto, typename Map>
auto mapAll(const std::optional<QList<Dto>> &records, Map map, qsizetype asked = -1)
{
    using Item = decltype(map(std::declval<const Dto &>()));
    QList<Item> items;
    if (!records)
        return items;
    const qsizetype kept = asked < 0 ? records->size() : std::min(records->size(), asked);
    if (kept < records->size()) {
        Logging::w(QStringLiteral(
            "[music] the streamer sent %1 rows for a page of %2; the first %2 are kept")
                       .arg(records->size())
                       .arg(asked));
    }
    items.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i)
        items.append(map(records->at(i)));
    return items;
}

// Answers with more rows than this are mapped into records on a worker, which frees the
// answer there too: a page of 1,000 albums (or 200,000 sent for a page of 1,000) held the GUI
// thread for a long turn while it was read and freed, the grid's frames waiting on it. Below it
// the hand-over would cost more than the work.
constexpr qsizetype MappedOnWorkerRows = 200;
// After an answer of more rows than this (200,000 albums sent for a page of 1,000), the
// allocator is asked to give back the free pages its records and JSON tree leave behind.
constexpr qsizetype TrimmedAfterRows = 10'000;

// The records of a successful answer's rows (at most `limit` of them), mapped by `map`: on a
// worker when they are many (see MappedOnWorkerRows), the answer given to it and freed there.
template<typename Response, typename Dto, typename Map>
auto mappedRows(ResultValue<Response> result, std::optional<QList<Dto>> Response::*records, Map map,
    int limit) -> QCoro::Task<decltype(mapAll((*result.data).*records, map))>
{
    const std::optional<QList<Dto>> &rows = (*result.data).*records;
    const qsizetype sent = rows ? rows->size() : 0;
    if (sent <= MappedOnWorkerRows)
        co_return mapAll(rows, map, limit);
    auto mapping = onWorker(
        [held = std::optional(std::move(result)), records, map, limit, sent]() mutable {
            decltype(mapAll((*held->data).*records, map)) mapped;
            {
                const auto answered = std::exchange(held, std::nullopt);
                mapped = mapAll((*answered->data).*records, map, limit);
            }
            // Freed here, the tree's and records' pages would stay with the allocator, free, for
            // as long as the program runs.
            if (sent > TrimmedAfterRows)
                giveFreedHeapBack();
            return mapped;
        },
        recordsPool());
    co_return co_await std::move(mapping);
}

} // namespace orvia::music_library_detail
