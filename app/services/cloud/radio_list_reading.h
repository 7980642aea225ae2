#pragma once

#include "services/cloud/radio_dio_service.h"

#include <QByteArray>

namespace orvia {

// The streamer's answer to a list of its own or favourite channels, read from its JSON text as
// RadioDioService::readUserChannels reads its value, one channel at a time: the answer may
// list a hundred thousand, whose tree alone took several times the answer's size. A text that
// cannot be read as it stands is read as the client reads any answer (a bad string repaired),
// and as an empty object when even that fails.
[[nodiscard]] RadioUserChannels readUserChannelsAnswer(const QByteArray &json);

} // namespace orvia
