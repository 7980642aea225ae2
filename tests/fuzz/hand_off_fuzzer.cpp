// The hand-off reader of the running instance. The first byte picks a small message cap, the
// second the size of the reads; the rest is what a later start (or a stray writer) sends.
// Read whole and read in pieces, it must end the same way, and a whole message is the exact
// wire form of its arguments.
#include "reader_input.h"
#include "runner/platform/hand_off_message.h"

#include <cstdint>
#include <cstdlib>

using orvia::runner::HandOffReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<ReaderInput> input = ReaderInput::from(data, size);
    if (!input)
        return 0;
    const qsizetype cap = 8 + qsizetype(input->capChoice) * 16;
    const auto [whole, pieces] = input->readWholeAndInPieces<HandOffReader>(cap);

    if (whole.progress() != pieces.progress() || whole.arguments() != pieces.arguments())
        std::abort();
    if (whole.progress() == HandOffReader::Progress::Complete
        && orvia::runner::encodeHandOff(whole.arguments()) != input->bytes.toByteArray())
        std::abort();
    return 0;
}
