#pragma once

#include "test_http_server.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <utility>

namespace orvia::test {

// The ways a read of a list fails that a user meets: the server answers 500 or 403 with a JSON
// error body, refuses the connection, cuts its answer short, or answers 200 with what is not
// JSON.
enum class ReadFailure { serverError, forbidden, refused, cutAnswer, notJson };

// Every failure with the words a data row names it by.
[[nodiscard]] QList<std::pair<const char *, ReadFailure>> readFailures();

// Every failure but an answer that is not JSON: the streamer's own calls read such an answer
// as an empty map, which is past what a list of the streamer can tell from an empty list.
[[nodiscard]] QList<std::pair<const char *, ReadFailure>> unansweredReads();

// What `server` answers a failing read with; nothing for a refused connection, which the
// server itself makes (failReads).
[[nodiscard]] TestHttpHandler failingAnswer(ReadFailure failure);

// Makes `server` fail the reads of `path` (every path when empty) so, or refuse every
// connection; healReads answers again. False when the server could not be made so.
[[nodiscard]] bool failReads(TestHttpServer &server, const QString &path, ReadFailure failure);
[[nodiscard]] bool healReads(TestHttpServer &server, ReadFailure failure);

} // namespace orvia::test

// For data-driven tests' columns.
Q_DECLARE_METATYPE(orvia::test::ReadFailure)
