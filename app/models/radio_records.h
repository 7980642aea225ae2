#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

#include <optional>

namespace orvia {

// A channel of the VuruzIrido radio service. Equal when the id, title, stream URL, logo and
// the favourite and on-air flags are (the lists and `raw` are left out).
struct RadioChannel
{
    qint64 channelId = 0; // 0 when unreadable
    QString title = {};
    QString url = {}; // the stream
    QString imageUrl = {}; // the logo
    bool isFavorite = false;
    bool isOnline = true; // only the JSON boolean false takes a channel off the air
    QString bitrate = {}; // as the service writes it
    QString codec = {};
    std::optional<qint64> fileId = {};
    // Ids of the first genre, region and language; absent when there is none or it is 0.
    std::optional<qint64> genreId = {};
    std::optional<qint64> regionId = {};
    std::optional<qint64> languageId = {};
    QStringList genres = {};
    QStringList regions = {};
    QStringList languages = {};
    Json raw = Json::object(); // the service's channel object, whole

    // Ids are integers, whole reals or their texts; "favorite" is a boolean, a number or the
    // word true or 1 (trimmed, any case).
    [[nodiscard]] static RadioChannel fromJson(const Json &object);

    // The first region and the first genre, each when there is one, joined by " · ".
    [[nodiscard]] QString subtitle() const;

    [[nodiscard]] RadioChannel copyWith(bool favorite) const;

    friend bool operator==(const RadioChannel &a, const RadioChannel &b);
};

// A radio channel as the streamer stores it, written back in the streamer's own keys. Equal
// when key, name, URLs and favourite are (`country` and the record are left out). A list holds
// a hundred thousand of them, so the record is kept as little as gives it back whole: the
// members the fields hold word for word are only marked by their place, the others kept as
// compact JSON text.
struct RadioChItem
{
    QString radioKey = {}; // "radio_key", else "_id"
    QString name = {}; // "radio_nm"
    QString radioUrl = {};
    QString radioThumbnailUrl = {};
    QString country = {};
    bool favorite = false;
    // Where each member that a field holds as sent stood in the object (its place + 1; 0: not
    // left out of `rest`), in the order of RadioChItem's own keys ("radio_key", "_id",
    // "radio_nm", "radio_url", "radio_thumbnail_url", "country").
    std::array<quint8, 6> heldAt = {};
    QByteArray rest = {}; // the object's other members as compact JSON text; empty: none

    // "favorite" is a boolean, a number, or the text "1" or "true" in any case (not trimmed).
    [[nodiscard]] static RadioChItem fromJson(const Json &object);

    // The object as received, an empty object when there was none.
    [[nodiscard]] Json rawJson() const;

    // The object as received with the fields written over it; "country" only when it is known,
    // "favorite" as 1 or 0.
    [[nodiscard]] Json toDeviceJson() const;
    // The body that adds the channel to the favourites.
    [[nodiscard]] Json toFavAddJson() const;
    // The body that removes it: the object as received without its "_id", under `country`,
    // "favorite" 0.
    [[nodiscard]] Json toFavRemoveJson(const QString &country) const;

    struct Patch
    {
        std::optional<QString> radioUrl = {};
        std::optional<QString> radioThumbnailUrl = {};
        std::optional<QString> country = {};
        std::optional<bool> favorite = {};
    };

    // The key, the name and the object as received are always kept.
    [[nodiscard]] RadioChItem copyWith(const Patch &p) const;

    friend bool operator==(const RadioChItem &a, const RadioChItem &b);

private:
    // `heldAt` and `rest` for `object`, by the fields as they are now.
    void keep(const Json &object);
};

struct RadioCountry
{
    QString countryID = {};
    QString countryName = {};

    [[nodiscard]] static RadioCountry fromJson(const Json &object);
    // "countryID", "countryName", "isSelect": false.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const RadioCountry &, const RadioCountry &) = default;
};

// Equal when id, name and type are (the picture is left out).
struct RadioCategory
{
    QString id = {};
    QString name = {};
    QString imageUrl = {};
    QString type = {};

    [[nodiscard]] static RadioCategory fromJson(const Json &object);

    friend bool operator==(const RadioCategory &a, const RadioCategory &b);
};

} // namespace orvia
