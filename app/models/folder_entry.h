#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace orvia {

// The root of the folder browser.
enum class FolderRootSource { usb };

// One entry of a folder listing of the streamer's storage.
struct FolderEntry
{
    QString path = {}; // the path used in requests
    QString uiPath = {}; // the path shown; the path itself when the streamer sends none
    QString name = {};
    bool isDir = false;
    std::optional<QString> ext = {}; // absent for directories
    std::optional<QString> thumbnailUrl = {}; // absolute URL
    Json raw = Json::object(); // the streamer's entry, kept whole

    friend bool operator==(const FolderEntry &, const FolderEntry &) = default;
};

// A network share folder known to the streamer, a favourite folder, or a saved SMB login.
struct NetworkFolderEntry
{
    QString name = {};
    QString path = {}; // the share path; empty for a saved login
    QString ip = {}; // empty for a favourite folder
    bool isServer = false;
    std::optional<int> audios = {};
    std::optional<int> videos = {};
    Json raw = Json::object(); // for a saved login it holds "id" and "pw"

    // "smb://" + ip + "/" + path.
    [[nodiscard]] QString smbDisplayPath() const
    {
        return QStringLiteral("smb://") + ip + QLatin1Char('/') + path;
    }

    struct Patch
    {
        std::optional<int> audios = {};
        std::optional<int> videos = {};
    };

    [[nodiscard]] NetworkFolderEntry copyWith(const Patch &p) const
    {
        NetworkFolderEntry next = *this;
        if (p.audios)
            next.audios = *p.audios;
        if (p.videos)
            next.videos = *p.videos;
        return next;
    }

    friend bool operator==(const NetworkFolderEntry &, const NetworkFolderEntry &) = default;
};

} // namespace orvia
