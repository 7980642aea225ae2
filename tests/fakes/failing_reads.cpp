#include "failing_reads.h"

namespace orvia::test {

QList<std::pair<const char *, ReadFailure>> readFailures()
{
    return {{"answers 500", ReadFailure::serverError}, {"answers 403", ReadFailure::forbidden},
        {"refuses the connection", ReadFailure::refused},
        {"cuts its answer", ReadFailure::cutAnswer},
        {"answers what is not JSON", ReadFailure::notJson}};
}

QList<std::pair<const char *, ReadFailure>> unansweredReads()
{
    QList<std::pair<const char *, ReadFailure>> failures = readFailures();
    failures.removeIf([](const auto &row) { return row.second == ReadFailure::notJson; });
    return failures;
}

TestHttpHandler failingAnswer(ReadFailure failure)
{
    return [failure](const std::shared_ptr<TestHttpExchange> &exchange) {
        switch (failure) {
        case ReadFailure::serverError:
            exchange->respondJson(500, Json{{"error", "database busy"}});
            return;
        case ReadFailure::forbidden:
            exchange->respondJson(403, Json{{"error", "not allowed"}});
            return;
        case ReadFailure::cutAnswer:
            // Half the body the header promises, then the connection ends.
            exchange->sendRaw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 400\r\n\r\n{\"rows\":[{\"#idx\":\"0\"},");
            exchange->close();
            return;
        case ReadFailure::notJson:
            exchange->respond(
                200, "<html>maintenance</html>", {{"Content-Type", "application/json"}});
            return;
        case ReadFailure::refused:
            return;
        }
    };
}

bool failReads(TestHttpServer &server, const QString &path, ReadFailure failure)
{
    if (failure == ReadFailure::refused)
        return server.setRefusing(true);
    server.failRequests(path, failingAnswer(failure));
    return true;
}

bool healReads(TestHttpServer &server, ReadFailure failure)
{
    if (failure == ReadFailure::refused)
        return server.setRefusing(false);
    server.clearFailures();
    return true;
}

} // namespace orvia::test
