#pragma once

#include "models/radio_records.h"
#include "services/cloud/vuruz_irido_dio_service.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

// What one search of the radio cloud's channels asks for; an empty id or sort leaves that
// narrowing out (the server's own order).
struct VuruzIridoChannelQuery
{
    QString title = {};
    QString sortType = {};
    QString genreId = {};
    QString regionId = {};
    QString languageId = {};
};

// The radio cloud's channel search for the global search's radio tab: a page of the channels
// that match with the count of all, a tapped channel's list handed to the streamer, and a
// channel's favourite mark. A small value: copies call the same service, which must outlive
// them.
class VuruzIridoChannelSearch
{
public:
    explicit VuruzIridoChannelSearch(VuruzIridoDioService &service) : m_service(&service) { }

    // `token`: the signed-in member's, empty when signed out.
    [[nodiscard]] QCoro::Task<RadioSearchResult> page(
        VuruzIridoChannelQuery query, int page, int size, QString token) const;
    // Hands `channels` to the streamer at `base` from `position`; a failed send throws.
    [[nodiscard]] QCoro::Task<> play(
        QString base, QList<RadioChannel> channels, int position) const;
    // False when the cloud refused.
    [[nodiscard]] QCoro::Task<bool> setFavorite(
        qint64 channelId, bool favorite, QString token) const;

private:
    VuruzIridoDioService *m_service;
};

} // namespace orvia
