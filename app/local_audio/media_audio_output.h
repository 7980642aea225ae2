#pragma once

#include "platform/audio_output.h"

#include <memory>

namespace orvia {

// The audio output over Qt Multimedia: what the audio module hands out, and what tests link
// directly.
[[nodiscard]] std::unique_ptr<AudioOutput> makeMediaAudioOutput(AudioOutput::Events events);

// Whether the platform has a media backend at all; without one nothing plays.
[[nodiscard]] bool isMediaBackendAvailable();

} // namespace orvia
