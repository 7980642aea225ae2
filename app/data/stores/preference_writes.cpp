/*
 * Folds the results of started writes into one bool.
 */
#include "data/stores/preference_writes.h"

namespace orvia {

QCoro::Task<bool> allPersisted(std::vector<QCoro::Task<bool>> writes)
{
    bool persisted = true;
    // Awaiting on the left of && keeps one failure from skipping later writes.
    for (QCoro::Task<bool> &write : writes)
        persisted = (co_await std::move(write)) && persisted;
    co_return persisted;
}

} // namespace orvia
