// The notification server's request reader: any peer on the LAN may connect and send it
// anything. The first byte picks small caps for the head and the body (so both are reached),
// the second the size of the reads; the rest is the request. Read whole and read in pieces,
// the request must end the same way, and a complete body is exactly as long as its head said.
#include "data/noti/noti_request_reader.h"
#include "fuzz_check.h"
#include "reader_input.h"

#include <cstdint>

using orvia::NotiRequestReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<ReaderInput> input = ReaderInput::from(data, size);
    if (!input)
        return 0;
    const qsizetype headCap = 4 + qsizetype(input->capChoice) * 8;
    const qsizetype bodyCap = qsizetype(input->capChoice) * 3;
    const auto [whole, pieces] = input->readWholeAndInPieces<NotiRequestReader>(headCap, bodyCap);

    require(whole.progress() == pieces.progress());
    require(whole.hasHead() == pieces.hasHead());
    require(whole.method() == pieces.method());
    require(whole.target() == pieces.target());
    require(whole.contentLength() == pieces.contentLength());
    require(whole.body() == pieces.body());
    require(whole.unreadBodyBytes() == pieces.unreadBodyBytes());
    require(whole.body().size() <= bodyCap);
    require(whole.unreadBodyBytes() >= 0);
    if (whole.progress() == NotiRequestReader::Progress::Complete)
        require(whole.body().size() == whole.contentLength() && whole.unreadBodyBytes() == 0);
    if (!whole.hasHead())
        require(whole.body().isEmpty() && whole.unreadBodyBytes() == 0);
    return 0;
}
