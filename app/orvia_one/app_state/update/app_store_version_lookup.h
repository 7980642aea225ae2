#pragma once

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace orvia {

// The release notes of a store listing, as the listing's HTML.
struct AppStoreVersionInfo
{
    std::optional<QString> releaseNotes;
};

// Reads the release notes of the maker's controller from its public store listing (store id
// "com.tessel.orviaone"), in Korean for Korea or in English for the United States.
class AppStoreVersionLookup
{
public:
    // `listingBase`: the listing page's address without a query; must be https.
    explicit AppStoreVersionLookup(
        QUrl listingBase, std::optional<QSslConfiguration> tls = std::nullopt);
    ~AppStoreVersionLookup();
    AppStoreVersionLookup(const AppStoreVersionLookup &) = delete;
    AppStoreVersionLookup &operator=(const AppStoreVersionLookup &) = delete;

    // Nothing when the listing cannot be read (a failed request, an answer outside 200..299).
    QCoro::Task<std::optional<AppStoreVersionInfo>> lookup(bool korean);

    // The notes in a listing page: the inside of its first element marked
    // itemprop="description"; nothing when it has none.
    [[nodiscard]] static std::optional<QString> notesOf(const QString &page);

private:
    QUrl m_listingBase;
    std::optional<QSslConfiguration> m_tls;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace orvia
