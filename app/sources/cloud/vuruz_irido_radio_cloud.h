#pragma once

#include "sources/cloud/vuruz_irido_cloud.h"

#include <functional>
#include <optional>

namespace orvia {

class OrviaRadioSource;
class VuruzIridoDioService;

// The VuruzIrido screens' side of the radio cloud: the home lists, favourites and playing go
// through the radio content source (its view-all pages, its favourite and its play), and the
// member's own channels, the genres and the channel changes straight to the radio service
// with the member's token. Both given objects must outlive this one.
class VuruzIridoRadioCloud final : public VuruzIridoCloud
{
public:
    using TokenGetter = std::function<std::optional<QString>()>;

    VuruzIridoRadioCloud(
        OrviaRadioSource &content, VuruzIridoDioService &radio, TokenGetter memberToken);

    [[nodiscard]] QCoro::Task<QList<RadioChannel>> sectionPage(
        QString key, int page, int size) override;
    [[nodiscard]] QCoro::Task<VuruzIridoChannelPage> ownChannelPage(int page, int size) override;
    [[nodiscard]] QCoro::Task<QList<RadioCategory>> genres(int size) override;
    [[nodiscard]] QCoro::Task<QList<RadioChannel>> searchPage(
        VuruzIridoSearch search, int page, int size) override;
    [[nodiscard]] QCoro::Task<QList<RadioCategory>> categoryPage(
        QString kind, QString parentId, int page, int size) override;
    [[nodiscard]] QCoro::Task<bool> setFavorite(RadioChannel channel, bool favorite) override;
    [[nodiscard]] QCoro::Task<> play(QList<RadioChannel> channels, int position) override;
    [[nodiscard]] QCoro::Task<std::optional<qint64>> uploadImage(QByteArray image) override;
    [[nodiscard]] QCoro::Task<bool> saveChannel(VuruzIridoChannelDraft draft) override;
    [[nodiscard]] QCoro::Task<bool> deleteChannels(QList<qint64> channelIds) override;

private:
    [[nodiscard]] QString token() const;

    OrviaRadioSource &m_content;
    VuruzIridoDioService &m_radio;
    TokenGetter m_memberToken;
};

} // namespace orvia
