#pragma once

#include "models/radio_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One page of the member's own channels. `last`: no further page follows.
struct VuruzIridoChannelPage
{
    QList<RadioChannel> channels = {};
    bool last = true;
};

// What a new or edited own channel is saved with.
struct VuruzIridoChannelDraft
{
    QString title = {};
    QString url = {};
    std::optional<qint64> channelId = {}; // absent: a new channel
    std::optional<qint64> genreId = {};
    std::optional<qint64> regionId = {};
    std::optional<qint64> languageId = {};
    std::optional<qint64> fileId = {}; // the stored picture that stays
    bool removeImage = false;
};

// A search over every channel: each id narrows the list when it is not empty; `sortType` is
// "POPULAR" or "NAME_ASC".
struct VuruzIridoSearch
{
    QString sortType = {};
    QString genreId = {};
    QString regionId = {};
    QString languageId = {};
};

// The radio cloud as the VuruzIrido screens use it. The home lists, the member's own channels,
// the searches and the categories throw AppError("load_failed") when their read fails, so that
// a list that failed is not shown as empty. The member's lists are empty without a request
// while nobody is signed in; a refused change answers false. The signed-in member's token is
// read at each call.
class VuruzIridoCloud
{
public:
    virtual ~VuruzIridoCloud() = default;

    // A page of one of the home lists: "recommend", "popular", "recent", "favorite" or
    // "region" (every channel by name).
    [[nodiscard]] virtual QCoro::Task<QList<RadioChannel>> sectionPage(
        QString key, int page, int size)
        = 0;
    [[nodiscard]] virtual QCoro::Task<VuruzIridoChannelPage> ownChannelPage(int page, int size) = 0;
    // The first page of the service's genres.
    [[nodiscard]] virtual QCoro::Task<QList<RadioCategory>> genres(int size) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<RadioChannel>> searchPage(
        VuruzIridoSearch search, int page, int size)
        = 0;
    // A page of the categories of `kind` ("genre", "region" or "language") below `parentId`
    // (empty: the top level).
    [[nodiscard]] virtual QCoro::Task<QList<RadioCategory>> categoryPage(
        QString kind, QString parentId, int page, int size)
        = 0;
    // False when the cloud refused, and without a request for an id of 0 or less.
    [[nodiscard]] virtual QCoro::Task<bool> setFavorite(RadioChannel channel, bool favorite) = 0;
    // Hands the channels to the connected streamer from `position`; throws
    // AppError("no_connected_device") without a streamer and the send's failure.
    [[nodiscard]] virtual QCoro::Task<> play(QList<RadioChannel> channels, int position) = 0;
    // The stored picture's id, or nothing when the upload failed.
    [[nodiscard]] virtual QCoro::Task<std::optional<qint64>> uploadImage(QByteArray image) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> saveChannel(VuruzIridoChannelDraft draft) = 0;
    // One request for all the ids.
    [[nodiscard]] virtual QCoro::Task<bool> deleteChannels(QList<qint64> channelIds) = 0;
};

} // namespace orvia
