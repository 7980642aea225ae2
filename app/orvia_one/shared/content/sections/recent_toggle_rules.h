#pragma once

#include "models/content_module.h"

#include <QList>
#include <QMarginsF>
#include <QString>

#include <optional>

// The rules of the recent toggle section: a module whose pills each stand for one list of
// items, the chosen pill remembered per module title. Pure.
namespace orvia {

// The pill to show first: the first toggle whose label is the stored one, else the first.
[[nodiscard]] int recentToggleRestoredIndex(
    const QList<ContentModuleToggle> &toggles, const std::optional<QString> &storedLabel);

// `selected` within 0 … count − 1 (0 without toggles).
[[nodiscard]] int recentToggleShownIndex(int selected, int count);

// The view-all action is offered when the owner handles it and the module has a link or the
// owner lists the module's own items. No layout or category rule applies here.
[[nodiscard]] bool recentToggleOffersViewAll(
    const ContentModule &module, bool hasViewAllHandler, bool viewAllWithoutLink);

// What the view-all action hands on for the shown toggle: the module's title, the toggle's
// items, chipRows 1, and the link of the module with "|playlist|" in place of the first
// "|album|" and the type "PLAYLIST" for the playlists toggle ("tidal_toggle_playlist"), else
// the path as it is and the type "ALBUM"; no link when the module has none. Every other field
// is left out.
[[nodiscard]] ContentModule recentToggleViewAllModule(const ContentModule &module, int shownIndex);

// The row's height: 230 for the covers plus 64 for the texts at the text scale, which counts
// within 1.0 … 1.4.
[[nodiscard]] qreal recentToggleRowHeight(qreal textScale);

// The header's padding: the gutter on the left and the gutter + 16 on the right when it is
// positive, else 16 on both; 20 above, 12 below.
[[nodiscard]] QMarginsF recentToggleHeaderPadding(qreal gutter);

} // namespace orvia
