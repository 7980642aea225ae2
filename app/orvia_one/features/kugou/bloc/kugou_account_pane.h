#pragma once

#include "models/kugou_user.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class DialogService;

// The membership banner of the Kugou account pane.
struct KugouVipBanner
{
    enum class Tier { None, Premium, Ultra };

    Tier tier = Tier::None;
    // "ULTRA" or "PREMIUM"; empty without a tier (the pane then shows "kugou_open_vip").
    QString label = {};
    QString iconPath = {};
    // The date the tier ends; empty without a tier or a date.
    QString endDate = {};

    // The banner of `vipInfo` at `nowMs`: the ultra tier wins while it is active.
    [[nodiscard]] static KugouVipBanner of(const QList<KugouVipInfo> &vipInfo, qint64 nowMs);
    friend bool operator==(const KugouVipBanner &, const KugouVipBanner &) = default;
};

// What the pane is made from; the sign-in holder, the dialogs and the clock must outlive it.
struct KugouAccountPaneInputs
{
    // The Kugou sign-in holder (a BlocBase): its stateChanged redraws the pane.
    QObject *signIn = nullptr;
    // The signed-in user and the sign-out, the page-click reports, and the profile editor,
    // quality screen and membership purchase page; must outlive the pane.
    KugouAccountPort account = {};
    std::function<std::optional<QString>()> controlApiBase = {};
    DialogService *dialogs = nullptr;
    Clock *clock = nullptr;
};

// Kugou's my tab (QML: KugouMyView) and its account pane (KugouSettingSection): the choice
// between the member's collection and the account, and the account with its membership tier,
// its profile editor, quality setting, purchase page and sign-out. It owns nothing it shows:
// every property comes from the sign-in holder's current state. The collection is chosen each
// time the pane is made.
class KugouAccountPane : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Kugou tab screens")

    Q_PROPERTY(bool collectionShown READ isCollectionShown NOTIFY collectionShownChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    // The nickname, else the user id.
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    // "ULTRA" or "PREMIUM"; empty without a tier.
    Q_PROPERTY(QString tierLabel READ tierLabel NOTIFY changed)
    Q_PROPERTY(QString tierIcon READ tierIcon NOTIFY changed)
    Q_PROPERTY(QString tierEndDate READ tierEndDate NOTIFY changed)
    // A tier is active: the end date and the arrow show, else the purchase button picture.
    Q_PROPERTY(bool hasTier READ hasTier NOTIFY changed)
    // The ultra tier's darker banner.
    Q_PROPERTY(bool ultra READ isUltra NOTIFY changed)

public:
    explicit KugouAccountPane(KugouAccountPaneInputs inputs, QObject *parent = nullptr);
    ~KugouAccountPane() override;

    [[nodiscard]] bool isCollectionShown() const { return m_collectionShown; }
    [[nodiscard]] bool isSignedIn() const;
    [[nodiscard]] QString avatarUrl() const;
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString tierLabel() const { return banner().label; }
    [[nodiscard]] QString tierIcon() const { return banner().iconPath; }
    [[nodiscard]] QString tierEndDate() const { return banner().endDate; }
    [[nodiscard]] bool hasTier() const { return banner().tier != KugouVipBanner::Tier::None; }
    [[nodiscard]] bool isUltra() const { return banner().tier == KugouVipBanner::Tier::Ultra; }
    [[nodiscard]] KugouVipBanner banner() const;

    Q_INVOKABLE void chooseCollection();
    // Reported as the "Setting" page click on every tap, also when already chosen.
    Q_INVOKABLE void chooseAccount();
    Q_INVOKABLE void openEditProfile();
    Q_INVOKABLE void openQuality();
    Q_INVOKABLE void openVip();
    // The sign-out question; signs out on confirm.
    Q_INVOKABLE void confirmLogout();
    QCoro::Task<> runConfirmLogout();

Q_SIGNALS:
    void changed();
    void collectionShownChanged();

private:
    Q_DISABLE_COPY_MOVE(KugouAccountPane)

    void setCollectionShown(bool shown);
    [[nodiscard]] std::optional<KugouUser> user() const;

    KugouAccountPaneInputs m_inputs;
    bool m_collectionShown = true;
};

} // namespace orvia
