/*
 * Computes widths for the tile and button grids, the height of a chip band and the colours that go
 * with them, and builds the artist item behind a credits name. Both grid widths share one column
 * formula, and genre colours go through the hex parser with a separate fallback for each side. The
 * functions keep no state, so they can be called in any order.
 */
#include "orvia_one/shared/content/cards/section_layouts.h"

#include "core/lenient_json.h"
#include "models/content_module.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr std::array<std::pair<QRgb, QRgb>, 10> TagTileColors{{
    {0xFF4A5568, 0xFF2D3748},
    {0xFF553C9A, 0xFF2D1B69},
    {0xFF1E3A8A, 0xFF1E1B4B},
    {0xFF065F46, 0xFF064E3B},
    {0xFF7C2D12, 0xFF5C1A0A},
    {0xFF4338CA, 0xFF312E81},
    {0xFF9F1239, 0xFF7F1D1D},
    {0xFF0C4A6E, 0xFF075985},
    {0xFF831843, 0xFF581C87},
    {0xFF1E293B, 0xFF0F172A},
}};

qreal columnWidth(qreal availableWidth, int columns, qreal gap)
{
    // The 32 covers both side margins, and n columns have n - 1 gaps: 400 wide with 3 columns and
    // a gap of 8 gives (400 - 32 - 16) / 3, about 117.3.
    return (availableWidth - 32 - (columns - 1) * gap) / columns;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

qreal qobuzTagTileWidth(qreal availableWidth, bool tablet)
{
    return std::clamp(columnWidth(availableWidth, tablet ? 5 : 3, 8), qreal(110), qreal(280));
}

std::pair<QColor, QColor> qobuzTagTileColors(int index)
{
    // The second modulo keeps negative positions inside the table: -1 % 10 is -1 in C++, plus 10
    // is 9, so -1 takes the last pair.
    const auto &pair = TagTileColors.at(size_t(((index % 10) + 10) % 10));
    return {QColor::fromRgba(pair.first), QColor::fromRgba(pair.second)};
}

int sectionChipRows(int rows)
{
    return std::clamp(rows, 1, 5);
}

qreal sectionChipBandHeight(int rows)
{
    // Gaps lie only between rows, so 5 rows give 150 + 32 = 182.
    return rows * 30 + (rows - 1) * 8;
}

qreal classicGenreButtonWidth(qreal availableWidth, bool tablet)
{
    return columnWidth(availableWidth, tablet ? 6 : 3, 10);
}

std::optional<QColor> hexColor(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString digits = text;
    if (const qsizetype hash = digits.indexOf(u'#'); hash >= 0)
        digits.remove(hash, 1);
    digits = digits.trimmed();
    if (digits.size() == 6)
        digits.prepend(u"FF"_s);
    if (digits.size() != 8)
        return std::nullopt;
    bool ok = false;
    const uint argb = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(argb);
}

std::pair<QColor, QColor> classicGenreColors(const ContentItem &item)
{
    return {hexColor(valueText(presentMember(item.raw, "g1"))).value_or(QColor(0xFF1C1C1E)),
        hexColor(valueText(presentMember(item.raw, "g2"))).value_or(QColor(0xFF333333))};
}

ContentItem creditArtistItem(const ContentCreditPerson &person, const QString &source)
{
    return ContentItem{.kind = ContentItemKind::artist,
        .id = person.id.value_or(QString()),
        .title = person.name,
        .subtitle = {},
        .imageUrl = {},
        .raw = Json{{"source", toStd(source)}}};
}

} // namespace orvia
