#pragma once

#include "models/kugou_user.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class PlayerBloc;

// The Kugou membership strip along the bottom of the player's artwork while Kugou plays: the
// offer to subscribe for a user without a membership (or signed out), the offer to upgrade for
// a premium member, nothing for an ultra member. A tap opens the membership payment page.
class KugouPlayingVipBannerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    // The strip's picture; empty while it is not shown.
    Q_PROPERTY(QString image READ image NOTIFY changed)

public:
    static constexpr const char *OfferImage = "assets/images/png/ico_kugou_play_info_banner1.png";
    static constexpr const char *UpgradeImage = "assets/images/png/ico_kugou_play_info_banner2.png";

    // Every pointer must outlive the banner.
    struct Inputs
    {
        // The Kugou sign-in holder: its stateChanged redraws the strip.
        QObject *signIn = nullptr;
        // The signed-in user; none while signed out.
        std::function<std::optional<KugouUser>()> user = {};
        // What plays: the strip shows only for Kugou.
        PlayerBloc *player = nullptr;
        // For the membership's end times.
        Clock *clock = nullptr;
        std::function<void()> openVip = {};
    };

    explicit KugouPlayingVipBannerController(Inputs inputs, QObject *parent = nullptr);
    ~KugouPlayingVipBannerController() override;

    [[nodiscard]] bool isShown() const { return !image().isEmpty(); }
    [[nodiscard]] QString image() const;

    Q_INVOKABLE void tap();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(KugouPlayingVipBannerController)

    void refresh();

    Inputs m_inputs;
    QString m_image;
};

} // namespace orvia
