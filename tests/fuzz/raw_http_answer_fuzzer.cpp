// The raw queue-file request's answer reader. The first byte picks a small body cap (so the
// cap is reached), the second the size of the reads; the rest is the answer. Read whole and
// read in pieces, the answer must end the same way.
#include "fuzz_check.h"
#include "reader_input.h"
#include "services/http/raw_http_answer.h"

#include <cstdint>

using orvia::RawHttpAnswer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<ReaderInput> input = ReaderInput::from(data, size);
    if (!input)
        return 0;
    const qint64 cap = 1 + qint64(input->capChoice) * 97;
    const auto [whole, pieces] = input->readWholeAndInPieces<RawHttpAnswer>(cap);

    require(whole.progress() == pieces.progress());
    require(whole.error() == pieces.error());
    require(whole.status() == pieces.status());
    require(whole.body() == pieces.body());
    require(whole.incompleteReason() == pieces.incompleteReason());
    require(whole.body().size() <= cap);
    require((whole.progress() == RawHttpAnswer::Progress::Failed) == !whole.error().isEmpty());
    return 0;
}
