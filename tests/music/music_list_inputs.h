#pragma once

#include "core/event_controller.h"
#include "music_library_rig.h"
#include "orvia_one/features/music/bloc/music_albums_root.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

namespace orvia::test {

// The inputs of the music tabs' lists over the fake streamer's library, as the composition
// root makes them: every list a content list over the library's content source.
inline MusicAlbumsInputs musicListInputs(music_library_rig::LibraryRig &library,
    EventController &events, BusyController *busy = nullptr, UrlRouter *router = nullptr,
    ContentSectionServices *sections = nullptr)
{
    return MusicAlbumsInputs{.provider = musicContentProvider(library.content),
        .makeList =
            [&library, &events](ContentAllSource source) {
                return std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{
                    .repository = library.content, .source = std::move(source), .events = &events});
            },
        .busy = busy,
        .router = router,
        .sections = sections};
}

} // namespace orvia::test
