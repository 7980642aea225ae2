#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// The video service's view of the maker's classical catalogue (see ClassicDto): Tidal's ids
// ("tidal_id", else "id"), the source tag "ZIRUZIRUZ", and only what it can play.
class ZiruzIruzClassic
{
public:
    // The catalogue's rows without their playlist and station entries (and without a row they
    // leave empty); artwork from Apple Music, else Tidal, else Qobuz.
    [[nodiscard]] static QList<ContentModule> classicModules(const Json &reply);
    // The artist items of a list of artist entries; artwork from Tidal, else Apple Music or
    // Qobuz.
    [[nodiscard]] static QList<ContentItem> classicArtistItems(const Json &entries);

private:
    [[nodiscard]] static std::optional<QString> classicImage(const Json &entry);
};

} // namespace orvia
