/*
 * Works out the strip's picture from the play type and the signed-in user's membership tier, and
 * keeps the result. Sign-in and playback signals both lead to refresh(), which computes it again
 * and tells QML only when the path differs. The empty path doubles as the hidden state. No timer
 * runs here, so the clock is read only at construction and at those signals.
 */
#include "orvia_one/features/now_playing/bloc/kugou_playing_vip_banner_controller.h"

#include "core/bloc.h"
#include "core/clock.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "sources/kugou/kugou_utils.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString imageFor(const KugouPlayingVipBannerController::Inputs &inputs)
{
    // Compared in upper case, so "kugou" and "KUGOU" both pass; without a player the strip stays
    // hidden.
    if (!inputs.player || inputs.player->playType().toUpper() != u"KUGOU"_s)
        return {};
    const std::optional<KugouUser> user = inputs.user ? inputs.user() : std::nullopt;
    const qint64 now = inputs.clock ? inputs.clock->nowMSecsSinceEpoch() : 0;
    // A signed-out user is passed on as an empty membership list. Whatever is neither of the two
    // tiers tested below, no tier included, ends at the offer picture.
    const std::optional<QString> tier
        = KugouUtils::tier(user ? user->vipInfo : QList<KugouVipInfo>(), now);
    if (tier == QLatin1String(KugouUtils::UltraTier))
        return {};
    if (tier == QLatin1String(KugouUtils::ProTier))
        return QLatin1String(KugouPlayingVipBannerController::UpgradeImage);
    return QLatin1String(KugouPlayingVipBannerController::OfferImage);
}

} // namespace ORVIA_UNIT
} // namespace

KugouPlayingVipBannerController::KugouPlayingVipBannerController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_image(ORVIA_UNIT::imageFor(m_inputs))
{
    // The holder arrives as a plain QObject; null or an object of another type simply leaves this
    // signal unconnected.
    if (auto *holder = qobject_cast<BlocBase *>(m_inputs.signIn))
        connect(holder, &BlocBase::stateChanged, this, [this] { refresh(); });
    if (m_inputs.player)
        connect(m_inputs.player, &PlayerBloc::playbackChanged, this, [this] { refresh(); });
}

KugouPlayingVipBannerController::~KugouPlayingVipBannerController() = default;

QString KugouPlayingVipBannerController::image() const
{
    return m_image;
}

void KugouPlayingVipBannerController::tap()
{
    if (m_inputs.openVip)
        m_inputs.openVip();
}

void KugouPlayingVipBannerController::refresh()
{
    QString next = ORVIA_UNIT::imageFor(m_inputs);
    if (next == m_image)
        return;
    m_image = std::move(next);
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_kugou_playing_vip_banner_controller.cpp"
