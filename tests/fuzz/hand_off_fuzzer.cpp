// The hand-off reader of the running instance. The first byte picks a small message cap, the
// second the size of the reads; the rest is what a later start (or a stray writer) sends.
// Read whole and read in pieces, it must end the same way, and a whole message is the exact
// wire form of its arguments.
#include "runner/platform/hand_off_message.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using orvia::runner::HandOffReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype cap = 8 + qsizetype(data[0]) * 16;
    const qsizetype pieceSize = 1 + data[1];
    const QByteArrayView bytes(data + 2, qsizetype(size - 2));

    HandOffReader whole(cap);
    whole.append(bytes);
    HandOffReader pieces(cap);
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        pieces.append(bytes.sliced(at, std::min(pieceSize, bytes.size() - at)));

    if (whole.progress() != pieces.progress() || whole.arguments() != pieces.arguments())
        std::abort();
    if (whole.progress() == HandOffReader::Progress::Complete
        && orvia::runner::encodeHandOff(whole.arguments()) != bytes.toByteArray())
        std::abort();
    return 0;
}
