#pragma once

#include "core/json.h"

#include <QByteArray>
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

// A record of the streamer's kept as its compact JSON text and decoded when it is needed: a
// list of ten thousand shares holds a few dozen bytes per record rather than a tree of
// allocations. Copies share the text.
class RecordText
{
public:
    RecordText() = default;
    // Implicit, so that a record is given as the value it holds.
    RecordText(const Json &record) // NOLINT(google-explicit-constructor)
        : m_text(record.is_object() && record.empty() ? QByteArray() : toJsonBytes(record))
    { }

    // The record; an empty object when there is none.
    [[nodiscard]] Json json() const
    {
        if (m_text.isEmpty())
            return Json::object();
        return parseJson(m_text).value_or(Json::object());
    }
    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }

    friend bool operator==(const RecordText &, const RecordText &) = default;

private:
    QByteArray m_text; // empty for an empty object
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
    // The streamer's record, sent back whole to remove the share; for a saved login it holds
    // "id" and "pw".
    RecordText raw = {};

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
