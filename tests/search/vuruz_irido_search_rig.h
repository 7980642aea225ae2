/*
 * Fills the rig's radio cloud with numbered channels and builds a search holder wired to that
 * rig's services, connection, member and events.
 */
#pragma once

#include "orvia_one/features/search/bloc/vuruz_irido_search_bloc.h"
#include "orvia_radio/vuruz_irido_rig.h"

#include <memory>
#include <string>

namespace orvia::test::vuruz_irido_search_rig {

// `count` channels on the radio cloud, ids from 1, titled "Channel 0" …; `twice`: the first
// channel's id once more at the end.
inline void seedChannels(vuruz_irido_rig::Rig &rig, int count, bool twice = false)
{
    Json &all = rig.cloud.radioChannels();
    // Replaces the cloud's whole list through the reference, so a second call starts over;
    // "Channel 0" has id 1.
    all = Json::array();
    for (int i = 0; i < count; ++i) {
        all.push_back(Json{{"id", 1 + i}, {"title", "Channel " + std::to_string(i)},
            {"url", "https://stream.invalid/" + std::to_string(i)}, {"favorite", false}});
    }
    if (twice)
        all.push_back(all[0]);
}

inline std::unique_ptr<VuruzIridoSearchBloc> searchBloc(vuruz_irido_rig::Rig &rig)
{
    // The functions capture the rig by reference and read it at each call, so the rig must outlive
    // the holder.
    return std::make_unique<VuruzIridoSearchBloc>(
        VuruzIridoSearchBloc::Inputs{.search = VuruzIridoChannelSearch(rig.services->vuruzIrido),
            .controlApiBase
            = [&rig]() -> std::optional<QString> { return rig.connection().controlApiBase(); },
            .accessToken = [&rig]() -> std::optional<QString> {
                return rig.signedIn ? std::optional<QString>(rig.member->token) : std::nullopt;
            },
            .events = &rig.events});
}

} // namespace orvia::test::vuruz_irido_search_rig
