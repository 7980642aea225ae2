#pragma once

#include "core/lifetime.h"
#include <QByteArray>
#include <QCoroTask>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace orvia {

struct SearchedArtworkLimits
{
    qint64 maxBytes = 10 * 1024 * 1024;
    std::chrono::milliseconds timeout{15000};
};

// Fetches the picture a web image search found, for the tag editor's artwork: over a plain
// client of its own (not the one that talks to the streamer), and only when it is safe to hand
// on: an https address, at most the size limit (announced or received), within the time limit, and
// bytes that decode as a picture. What it answers is the picture decoded and written anew (a JPEG),
// never the bytes as they came. Anything else is no picture.
class SearchedArtworkDownload
{
public:
    static constexpr int Quality = 90;

    using Limits = SearchedArtworkLimits;

    // `tls`: the roots the servers' chains must end at; none: the system's, taken (and the TLS
    // stack loaded) at the first download, not when the app builds this at its start.
    explicit SearchedArtworkDownload(
        std::optional<QSslConfiguration> tls = std::nullopt, Limits limits = {});
    ~SearchedArtworkDownload();
    SearchedArtworkDownload(const SearchedArtworkDownload &) = delete;
    SearchedArtworkDownload &operator=(const SearchedArtworkDownload &) = delete;

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> fetch(QUrl url);

    // The decode and re-encode step alone: nothing when `bytes` are no picture.
    [[nodiscard]] static std::optional<QByteArray> reencodeNow(const QByteArray &bytes);

private:
    std::optional<QSslConfiguration> m_tls;
    Limits m_limits;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
