#pragma once

#include "core/heap_trim.h"
#include "core/json.h"
#include "core/on_worker.h"
#include "services/http/http_response.h"

#include <QCoroTask>

#include <optional>
#include <type_traits>
#include <utility>

namespace orvia {

// The body's JSON value, an empty object when it has none. By reference: a choice between the
// value and a new object is a new value, a copy of the whole tree.
inline const Json &jsonOrEmptyObject(const ResponseBody &body)
{
    static const Json none = Json::object();
    const Json *json = body.json();
    return json ? *json : none;
}

// What `read` makes of an answer's JSON value (an empty object when the body is not JSON). A
// small body is read here; a large one (see ResponseBody::readsOnWorker) on a worker, which
// also frees the answer's tree there: the window keeps drawing while a hundred thousand
// entries are read or freed. `read` must own what it reads besides the value (it may run on
// another thread), and the body must be the last holder of its value for the tree to go there.
template<class Read>
QCoro::Task<std::invoke_result_t<Read &, const Json &>> readBody(ResponseBody body, Read read)
{
    using Result = std::invoke_result_t<Read &, const Json &>;
    if (!body.readsOnWorker())
        co_return read(jsonOrEmptyObject(body));
    QCoro::Task<Result> reading
        = onWorker([body = std::move(body), read = std::move(read)]() mutable -> Result {
              std::optional<Result> result;
              {
                  const ResponseBody held = std::exchange(body, ResponseBody());
                  result.emplace(read(jsonOrEmptyObject(held)));
              }
              // The tree was built and freed on the HTTP client's threads: the allocator keeps
              // those pages, free, for as long as the program runs. They go back now, so the
              // memory kept is the records'.
              giveFreedHeapBack();
              return std::move(*result);
          });
    co_return co_await std::move(reading);
}

} // namespace orvia
