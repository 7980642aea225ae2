/*
 * Works out matches, marks, choices and the popover's place as plain functions that keep no state
 * and leave their arguments unchanged. Name lookup is the base: radioLatestUrl searches a list for
 * one channel, radioDisplayFavorites does the same for a whole list through a hash, and both hand
 * the match to withUrlOf, so they agree on when a stream is replaced. Both also take the first
 * channel of a repeated name and skip empty names; a change to one lookup must be made in the
 * other.
 */
#include "orvia_one/features/radio/bloc/radio_channel_rules.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal EdgeGap = 16;
constexpr qreal LeftOfTap = 13;
constexpr qreal BelowTap = 30;
constexpr qreal MinHeight = 160;
constexpr qreal MaxHeight = 600;

// `channel` at the stream of `found`, the channel of its name in a list, when that one has
// another.
RadioChItem withUrlOf(const RadioChItem &channel, const RadioChItem *found)
{
    // No match, a match without a stream and a match with the same stream all keep the channel as
    // it is. Artwork changes only together with the stream, so newer artwork on an unchanged URL
    // is not taken over.
    if (!found || found->radioUrl().isEmpty() || found->radioUrl() == channel.radioUrl())
        return channel;
    return channel.copyWith(
        {.radioUrl = found->radioUrl(), .radioThumbnailUrl = found->radioThumbnailUrl()});
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<RadioChItem> radioChannelByName(const QList<RadioChItem> &list, const QString &name)
{
    // Without this, nameless channels would all match one another.
    if (name.isEmpty())
        return std::nullopt;
    for (const RadioChItem &channel : list) {
        if (channel.name() == name)
            return channel;
    }
    return std::nullopt;
}

RadioChItem radioLatestUrl(const RadioChItem &channel, const QList<RadioChItem> &list)
{
    const std::optional<RadioChItem> found = radioChannelByName(list, channel.name());
    // The pointer goes into the local optional; withUrlOf returns by value, so nothing refers to
    // it afterwards.
    return ORVIA_UNIT::withUrlOf(channel, found ? &*found : nullptr);
}

QList<RadioChItem> radioDisplayFavorites(
    const QList<RadioChItem> &favorites, const QList<RadioChItem> &list)
{
    // The first channel of each name, looked up once per favourite: both lists may be long.
    QHash<QString, qsizetype> firstOfName;
    firstOfName.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        // QHash::insert would replace an earlier entry, so the test is what keeps the first index:
        // names A, B, A give A at 0 and B at 1.
        if (!firstOfName.contains(list.at(i).name()))
            firstOfName.insert(list.at(i).name(), i);
    }
    QList<RadioChItem> shown;
    shown.reserve(favorites.size());
    for (const RadioChItem &favorite : favorites) {
        // The hash may hold an entry for the empty name, so nameless favourites are sent to the
        // end by hand, as radioChannelByName does.
        const auto found = favorite.name().isEmpty() ? firstOfName.cend()
                                                     : firstOfName.constFind(favorite.name());
        shown.append(ORVIA_UNIT::withUrlOf(
            favorite, found == firstOfName.cend() ? nullptr : &list.at(*found)));
    }
    return shown;
}

QList<RadioChItem> radioMergeFavoriteMarks(
    const QList<RadioChItem> &list, const QSet<QString> &names, const QString &country)
{
    QList<RadioChItem> marked;
    marked.reserve(list.size());
    for (const RadioChItem &channel : list) {
        // The mark is written either way, so an old mark is cleared when its name is no longer
        // among `names`.
        RadioChItem::Patch patch{.favorite = names.contains(channel.name())};
        if (!country.isEmpty())
            patch.country = country;
        marked.append(channel.copyWith(patch));
    }
    return marked;
}

QSet<QString> radioFavoriteNames(const QList<RadioChItem> &favorites)
{
    QSet<QString> names;
    for (const RadioChItem &favorite : favorites)
        names.insert(favorite.name());
    return names;
}

QString radioDefaultCountry(
    const QList<RadioCountry> &countries, const std::optional<QString> &preferred)
{
    if (countries.isEmpty())
        return {};
    // A preferred country missing from the list falls through to the first: with A and B listed, B
    // gives B and C gives A.
    if (preferred && !preferred->isEmpty()) {
        for (const RadioCountry &country : countries) {
            if (country.countryID == *preferred)
                return country.countryID;
        }
    }
    return countries.first().countryID;
}

QList<RadioChItem> radioUsableChannels(const QList<RadioChItem> &list)
{
    QList<RadioChItem> usable;
    usable.reserve(list.size());
    for (const RadioChItem &channel : list) {
        // Trimming serves the test only. The channel is kept with its spaces, because names are
        // matched exactly elsewhere.
        if (!channel.name().trimmed().isEmpty() && !channel.radioUrl().trimmed().isEmpty())
            usable.append(channel);
    }
    return usable;
}

RadioChannelInput radioCheckChannelInput(const QString &name, const QString &url)
{
    // Trimmed before the checks, so a field of spaces counts as empty. A refused input still
    // carries the trimmed texts.
    RadioChannelInput input{.name = name.trimmed(), .url = url.trimmed(), .refusal = {}};
    if (input.name.isEmpty() || input.url.isEmpty()) {
        input.refusal = u"radio_channel_input_error"_s;
        return input;
    }
    const bool known = std::ranges::any_of(
        std::initializer_list<QString>{u"http://"_s, u"https://"_s, u"mms://"_s},
        [&input](const QString &scheme) { return input.url.contains(scheme); });
    if (!known)
        input.refusal = u"radio_invaild_url_address"_s;
    return input;
}

QRectF radioCountryPopoverGeometry(QPointF anchor, QSizeF screen)
{
    using namespace ORVIA_UNIT;
    const qreal w = screen.width();
    const qreal h = screen.height();
    // On a 1920 by 1080 screen a tap at (1500, 300) gives left 1487; 1487 + 540 passes 1904, so
    // left becomes 1364. The top is 330, and the 734 of room below is cut to a height of 600.
    qreal left = anchor.x() - LeftOfTap;
    if (left + RadioCountryPopoverWidth > w - EdgeGap)
        left = w - RadioCountryPopoverWidth - EdgeGap;
    // Comes after the right-edge shift so that the left gap wins on a screen too narrow for both;
    // the width is not reduced.
    left = std::max(left, EdgeGap);
    qreal top = anchor.y() + BelowTap;
    const qreal height = std::clamp(h - top - EdgeGap, MinHeight, MaxHeight);
    // Reached when the minimum height does not fit below the tap. On a height of 1080 a tap at y
    // 1000 gives top 1030 with 34 of room, so height 160, and the panel moves up to 904. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    if (top + height > h - EdgeGap)
        top = std::clamp(h - height - EdgeGap, EdgeGap, std::max(h, EdgeGap));
    top = std::max(top, EdgeGap);
    return {left, top, RadioCountryPopoverWidth, height};
}

} // namespace orvia
