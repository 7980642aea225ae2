#pragma once

#include "models/content_item.h"

#include <QColor>
#include <QString>

#include <optional>
#include <utility>

// The sizes and colours of the tag grid, chip rows and genre grid of a module section, and the
// artist item a credits name opens. Pure.
namespace orvia {

struct ContentCreditPerson;

// A tag tile of a Qobuz tag grid: 5 columns on a tablet, else 3, over `availableWidth` less 16
// on either side and 8 between columns, kept within 110 … 280.
[[nodiscard]] qreal qobuzTagTileWidth(qreal availableWidth, bool tablet);
// The two colours of the tile at list position `index` (the ten pairs repeat).
[[nodiscard]] std::pair<QColor, QColor> qobuzTagTileColors(int index);

// A chip module's rows: `rows` within 1 … 5.
[[nodiscard]] int sectionChipRows(int rows);
// The band of `rows` (already clamped) chip rows, 30 high and 8 apart.
[[nodiscard]] qreal sectionChipBandHeight(int rows);

// A genre button of the classical genre grid: 6 columns on a tablet, else 3, over
// `availableWidth` less 16 on either side and 10 between buttons.
[[nodiscard]] qreal classicGenreButtonWidth(qreal availableWidth, bool tablet);
// A colour written as hexadecimal text: "#" and white space ignored, 6 digits fully opaque, 8
// digits AARRGGBB; none for anything else.
[[nodiscard]] std::optional<QColor> hexColor(const QString &text);
// A genre's two colours: raw "g1" and "g2", else 0xFF1C1C1E and 0xFF333333.
[[nodiscard]] std::pair<QColor, QColor> classicGenreColors(const ContentItem &item);

// The artist a linked credits name opens: kind artist, the person's id and name, and the one raw
// entry "source" = `source`.
[[nodiscard]] ContentItem creditArtistItem(
    const ContentCreditPerson &person, const QString &source);

} // namespace orvia
