#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QByteArrayView>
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
// when key, name, URLs and favourite are (`country` and the record are left out).
//
// A list holds a hundred thousand of them, so a record is one block: its five texts one after
// the other, each as UTF-8 after its length (as UTF-16 when it is no valid UTF-16 text, so
// that every text comes back as it was given), then the members of the object as received
// that the fields do not hold word for word, as compact JSON text. The members the fields do
// hold are only marked by their place.
class RadioChItem
{
public:
    // The fields of a record made here rather than read.
    struct Fields
    {
        QString radioKey = {}; // "radio_key", else "_id"
        QString name = {}; // "radio_nm"
        QString radioUrl = {};
        QString radioThumbnailUrl = {};
        QString country = {};
        bool favorite = false;
    };

    RadioChItem() = default;
    // A record of `fields` and no object as received.
    explicit RadioChItem(const Fields &fields);

    // "favorite" is a boolean, a number, or the text "1" or "true" in any case (not trimmed).
    [[nodiscard]] static RadioChItem fromJson(const Json &object);

    [[nodiscard]] QString radioKey() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString radioUrl() const;
    [[nodiscard]] QString radioThumbnailUrl() const;
    [[nodiscard]] QString country() const;
    [[nodiscard]] bool favorite() const { return m_favorite; }
    [[nodiscard]] Fields fields() const;

    // Where each member that a field holds as sent stood in the object (its place + 1; 0: not
    // left out of rest()), in the order of the streamer's keys ("radio_key", "_id",
    // "radio_nm", "radio_url", "radio_thumbnail_url", "country").
    [[nodiscard]] const std::array<quint8, 6> &heldAt() const { return m_heldAt; }
    // The object's other members as compact JSON text; empty: none.
    [[nodiscard]] QByteArray rest() const;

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
    // The texts' block for `fields` with `rest` after them.
    void pack(const Fields &fields, const QByteArray &rest);
    // The bytes of the `slot`th text (0 key, 1 name, 2 stream, 3 picture, 4 country) as
    // stored, and whether they are UTF-16.
    [[nodiscard]] QByteArrayView stored(int slot, bool *utf16 = nullptr) const;
    [[nodiscard]] QString text(int slot) const;
    // heldAt() and the rest for `object`, by `fields`.
    void keep(const Json &object, const Fields &fields);

    QByteArray m_texts;
    bool m_favorite = false;
    std::array<quint8, 6> m_heldAt = {};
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
