#pragma once

#include <QString>

#include <optional>

namespace orvia {

// A DLNA media server.
struct DlnaDevice
{
    QString name = {}; // its friendlyName, or the description URL when it has none
    QString location = {}; // the URL of its device description
    QString controlUrl = {}; // the ContentDirectory control URL, resolved against `location`
    QString udn = {}; // its UDN, or the description URL when it has none
    QString serviceType = {}; // the ContentDirectory service type

    friend bool operator==(const DlnaDevice &, const DlnaDevice &) = default;
};

// One entry of a DLNA browse result.
struct DlnaEntry
{
    QString dlnaId = {};
    QString title = {};
    bool isContainer = false;
    std::optional<QString> url = {}; // the playable resource; absent for containers
    std::optional<QString> album = {};
    std::optional<QString> artist = {}; // the artist element, else the creator
    QString thumbnailUrl = {};

    struct Patch
    {
        std::optional<QString> url = {};
        std::optional<QString> thumbnailUrl = {};
    };

    [[nodiscard]] DlnaEntry copyWith(const Patch &p) const
    {
        DlnaEntry next = *this;
        if (p.url)
            next.url = *p.url;
        if (p.thumbnailUrl)
            next.thumbnailUrl = *p.thumbnailUrl;
        return next;
    }

    friend bool operator==(const DlnaEntry &, const DlnaEntry &) = default;
};

} // namespace orvia
