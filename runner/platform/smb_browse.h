#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

namespace orvia::runner {

// One request to list a computer's shares, or one folder of a share. All texts are UTF-8.
struct SmbRequest
{
    QByteArray host;
    QByteArray username;
    QByteArray password;
    QByteArray root = "/"; // the share; empty or "/" asks for the list of shares
    QByteArray path = "/"; // the folder inside the share; empty or "/" is its top
};

struct SmbListing
{
    bool ok = false;
    // Shares: {"root", "type": "Directory"}; folder entries: {"name", "type", "size"}.
    QVariantList entries;
    QString message; // "login_fail" or "load_failed" when not ok
};

inline constexpr char SmbLoginFailed[] = "login_fail";
inline constexpr char SmbLoadFailed[] = "load_failed";

// Logs in with the request's credentials and lists. Blocks for as long as the server takes
// (each network step is bounded), so it runs on a worker thread. The credentials stay in
// memory: nothing here writes them, or the addresses built from them, to a log.
[[nodiscard]] SmbListing smbBrowse(const SmbRequest &request);

// The server part of a host as the user may type it ("\\nas\music" gives "nas"); empty when
// nothing usable is left.
[[nodiscard]] QByteArray cleanSmbHost(const QByteArray &host);

// Adds a share name unless it is empty, hidden or administrative (ends in "$"), or already
// listed in another letter case.
void addSmbShare(QVariantList &shares, const QString &name);

} // namespace orvia::runner
