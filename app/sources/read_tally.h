#pragma once

#include <exception>
#include <memory>

namespace orvia {

// What the reads of one load came to: each read notes its answer or its failure. A load whose
// every read failed has nothing to show and fails with the last failure, where one that was
// answered (even with nothing) shows what it has. A load that read nothing has not failed.
class ReadTally
{
public:
    void answered() { ++m_asked; }
    // Counts the failure being handled (call it in a catch block).
    void failed()
    {
        ++m_asked;
        ++m_failed;
        m_last = std::current_exception();
    }
    [[nodiscard]] bool allFailed() const { return m_asked > 0 && m_failed == m_asked; }
    // Throws the last failure when every read failed.
    void rethrowWhenAllFailed() const
    {
        if (allFailed())
            std::rethrow_exception(m_last);
    }

private:
    int m_asked = 0;
    int m_failed = 0;
    std::exception_ptr m_last;
};

// A load's tally, shared by reads that outlive the caller's frame; none: nobody counts.
using SharedReadTally = std::shared_ptr<ReadTally>;

} // namespace orvia
