#pragma once

#include "core/error_value.h"
#include "core/result_value.h"
#include "sources/music/music_library.h"

#include <exception>

// What the music database reads of MusicLibrary share across its source files.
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

} // namespace orvia::music_library_detail
