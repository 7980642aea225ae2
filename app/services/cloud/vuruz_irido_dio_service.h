#pragma once

#include "models/radio_records.h"
#include "services/cloud/cloud_dio_service.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace orvia {

// One page of radio channels. `last`: no further page follows.
struct RadioChannelPage
{
    QList<RadioChannel> channels = {};
    bool last = true;
    std::optional<int> totalCount = {};
    // The request failed: the page is empty for that reason, not as the cloud's answer.
    bool failed = false;
};

// The channels of a search and its total, when the cloud gave one.
struct RadioSearchResult
{
    QList<RadioChannel> channels = {};
    std::optional<int> totalCount = {};
    // The search failed: no channels for that reason.
    bool failed = false;
};

// One page of a kind of category.
struct RadioCategoryPage
{
    QList<RadioCategory> categories;
    // The request failed: no categories for that reason.
    bool failed = false;
};

// The maker's radio cloud (lists, searches, categories, favourites, the member's own channels)
// and the streamer's play request for its channels. Every radio-cloud call catches its own
// failures, logs a warning and answers its empty or negative result, a read of a list with
// its `failed` flag set; `play` lets failures through. Pages are numbered from 0.
class VuruzIridoDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // Nothing is sent for an empty list.
    QCoro::Task<> play(QString address, QList<RadioChannel> channels, int position);

    // `list` "popular" or "recommend".
    QCoro::Task<RadioChannelPage> discoverPage(QString list, int page, QString token, int size);
    QCoro::Task<QList<RadioChannel>> discover(QString list, int page, QString token, int size);
    // `list` "channel", "favorite" or "recent"; without a token nothing is sent.
    QCoro::Task<RadioChannelPage> myChannelsPage(QString list, int page, QString token, int size);
    QCoro::Task<QList<RadioChannel>> myChannels(
        QString list, QString token, int size, int page = 0);
    QCoro::Task<RadioSearchResult> searchWithTotal(int page, QString token, int size,
        QString title = {}, QString sortType = QStringLiteral("POPULAR"), QString genreId = {},
        QString regionId = {}, QString languageId = {});
    // `kind` "genre", "region" or "language".
    QCoro::Task<RadioCategoryPage> categories(
        QString kind, QString token, int size, int page = 0, QString parentId = {});
    QCoro::Task<bool> setFavorite(qint64 channelId, bool favorite, QString token);
    // POST without a channel id, PUT with one.
    QCoro::Task<bool> saveChannel(QString title, QString streamUrl, std::optional<qint64> channelId,
        std::optional<qint64> genreId, std::optional<qint64> regionId,
        std::optional<qint64> languageId, std::optional<qint64> fileId, bool removeImage,
        QString token);
    // True at once for an empty list.
    QCoro::Task<bool> deleteChannels(QList<qint64> channelIds, QString token);
    QCoro::Task<std::optional<qint64>> uploadChannelImage(QByteArray image, QString token);

    // The reply readers, over the body as the client delivered it.
    [[nodiscard]] static QList<RadioChannel> readChannels(const Json &body);
    [[nodiscard]] static bool pageIsLast(const Json &body, qsizetype channelCount, int size);
    [[nodiscard]] static std::optional<int> readTotalCount(const Json &body);
    // "code" "200" (or, without a code, a 2xx status) counts as done; another code is a
    // failure whatever the status.
    [[nodiscard]] static bool codeSaysDone(const Json &body, std::optional<int> status);
    [[nodiscard]] static Json channelMap(const QString &title, const QString &streamUrl,
        std::optional<qint64> channelId, std::optional<qint64> genreId,
        std::optional<qint64> regionId, std::optional<qint64> languageId,
        std::optional<qint64> fileId, bool removeImage);

private:
    [[nodiscard]] RequestOptions listRequest(
        const QString &path, int page, int size, const QString &token) const;
    // The channel search; `filters` are title, sortType, genreId, regionId and languageId,
    // each sent only when not empty.
    [[nodiscard]] RequestOptions searchRequest(
        int page, const QString &token, int size, const QStringList &filters) const;
    // `logList`, when given, names the member's list in the debug line of the answer.
    QCoro::Task<RadioChannelPage> fetchPage(RequestOptions options, QString logList = {});
};

} // namespace orvia
