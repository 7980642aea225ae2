#pragma once

#include "models/radio_records.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <optional>

namespace orvia {

// How the radio lists' channels are matched. Favourites are known by name (compared exactly,
// case and spaces counting), so one mark is shared by every channel of a name.

// The first channel of `list` named `name`; nothing for an empty name.
[[nodiscard]] std::optional<RadioChItem> radioChannelByName(
    const QList<RadioChItem> &list, const QString &name);
// `channel` with the stream and artwork of the channel of its name in `list`, when that has a
// stream of its own that differs; otherwise `channel` itself.
[[nodiscard]] RadioChItem radioLatestUrl(
    const RadioChItem &channel, const QList<RadioChItem> &list);
// Each favourite at its latest URL against `list`, order kept.
[[nodiscard]] QList<RadioChItem> radioDisplayFavorites(
    const QList<RadioChItem> &favorites, const QList<RadioChItem> &list);
// Each channel marked favourite exactly when its name is in `names`; a non-empty `country`
// becomes every channel's country.
[[nodiscard]] QList<RadioChItem> radioMergeFavoriteMarks(
    const QList<RadioChItem> &list, const QSet<QString> &names, const QString &country = {});
[[nodiscard]] QSet<QString> radioFavoriteNames(const QList<RadioChItem> &favorites);
// The preferred country when the list has it, else the first one; empty for an empty list.
[[nodiscard]] QString radioDefaultCountry(
    const QList<RadioCountry> &countries, const std::optional<QString> &preferred);
// The channels that can be shown and played: a name and a stream each. Records without one
// are left out, never shown broken.
[[nodiscard]] QList<RadioChItem> radioUsableChannels(const QList<RadioChItem> &list);

// The add-channel dialog's check of what was typed.
struct RadioChannelInput
{
    QString name; // trimmed
    QString url; // trimmed
    // The toast key of a refusal; empty when accepted.
    QString refusal;

    [[nodiscard]] bool accepted() const { return refusal.isEmpty(); }
};
// Both trimmed and non-empty ("radio_channel_input_error" otherwise), and the URL holding
// "http://", "https://" or "mms://" anywhere ("radio_invaild_url_address" otherwise).
[[nodiscard]] RadioChannelInput radioCheckChannelInput(const QString &name, const QString &url);

// The country popover's panel is this wide.
inline constexpr qreal RadioCountryPopoverWidth = 540;
// Where the country popover's panel goes for a tap at `anchor` on a screen of `screen` size
// (both in the overlay's coordinates): 13 left of and 30 below the tap, 16 inside every edge,
// as tall as the room below allows between 160 and 600.
[[nodiscard]] QRectF radioCountryPopoverGeometry(QPointF anchor, QSizeF screen);

} // namespace orvia
