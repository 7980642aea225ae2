// The audio module's one export: the app library loads this module when it first plays on this
// computer (see platform/audio_output.h).
#include "local_audio/media_audio_output.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) orvia::AudioOutput *orvia_audio_output_create(
    orvia::AudioOutput::Events *events)
{
    static_assert(
        std::is_same_v<decltype(&orvia_audio_output_create), orvia::AudioOutputModuleCreate>);
    return orvia::makeMediaAudioOutput(std::move(*events)).release();
}
