#include "fake_streamer.h"

namespace orvia::test {

void FakeStreamer::installConnectRoutes()
{
}

} // namespace orvia::test
