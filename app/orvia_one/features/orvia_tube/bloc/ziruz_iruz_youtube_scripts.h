#pragma once

#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_utils.h"

#include <QString>

namespace orvia {

// The scripts the video-site tab runs in the site's pages, with the site's hosts filled in.
// They post JSON texts through the page global `HostBridge` and send nothing without it.

// Writes the dark-theme cookie "PREF=f6=400" on the site's pages.
[[nodiscard]] QString ziruzIruzYoutubeDarkCookieScript(const ZiruzIruzYoutubeSite &site);
// The dark stylesheet, black backgrounds and the mobile layout's viewport and drawer fixes.
[[nodiscard]] QString ziruzIruzYoutubeLayoutScript(const ZiruzIruzYoutubeSite &site);
// The music filter, the media block, the scroll and pull reports, the click and the history
// interception.
[[nodiscard]] QString ziruzIruzYoutubeBehaviourScript(const ZiruzIruzYoutubeSite &site);
// Sign-in pages in a dark colour scheme, light ones inverted.
[[nodiscard]] QString ziruzIruzYoutubeSignInDarkScript(const ZiruzIruzYoutubeSite &site);
// No platform passkeys on sign-in pages, so they offer their password form.
[[nodiscard]] QString ziruzIruzYoutubePasskeyOffScript(const ZiruzIruzYoutubeSite &site);

} // namespace orvia
