#pragma once

#include "services/records/device_menu_records.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class EventUseCases;
class ToastBloc;

// The page of one promotion event: its first detail picture, its description, the coupon box
// with the button that has a coupon issued for the connected streamer, and for the partners'
// events ("QOBUZ", "ROON", "AUDIRVANA") the button to the partner's offer page, which opens
// outside the app only as an http or https address. Lives with the page.
class EventDetailView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its page")

    Q_PROPERTY(QString eventKey READ eventKey CONSTANT)
    // Empty when the event has no detail pictures.
    Q_PROPERTY(QString detailImage READ detailImage CONSTANT)
    Q_PROPERTY(QString contentAlias READ contentAlias CONSTANT)
    // The wider gap above the coupon box ("AUDIRVANA").
    Q_PROPERTY(bool wideGap READ wideGap CONSTANT)
    Q_PROPERTY(bool hasPartnerOffer READ hasPartnerOffer CONSTANT)
    // "-" until a coupon was issued.
    Q_PROPERTY(QString couponText READ couponText NOTIFY changed)
    Q_PROPERTY(bool issuing READ issuing NOTIFY changed)

public:
    struct Inputs
    {
        // Must outlive the view.
        EventUseCases &events;
        // Null: no toast.
        ToastBloc *toasts = nullptr;
        // Empty: the offer page does not open.
        std::function<bool(const QUrl &)> openExternally = {};
    };

    EventDetailView(Inputs inputs, OrviaEventItem event, QObject *parent = nullptr);
    ~EventDetailView() override;

    [[nodiscard]] QString eventKey() const { return m_event.eventKey(); }
    [[nodiscard]] QString detailImage() const;
    [[nodiscard]] QString contentAlias() const { return m_event.contentAlias(); }
    [[nodiscard]] bool wideGap() const;
    [[nodiscard]] bool hasPartnerOffer() const;
    [[nodiscard]] QString couponText() const { return m_couponText; }
    [[nodiscard]] bool issuing() const { return m_issuing; }

    // Ignored while a coupon is being issued.
    Q_INVOKABLE void issueCoupon();
    Q_INVOKABLE void openPartnerOffer() const;

    // One coupon request; completes when its answer is shown.
    QCoro::Task<> issueCouponFlow();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(EventDetailView)

    Inputs m_inputs;
    OrviaEventItem m_event;
    QString m_couponText = QStringLiteral("-");
    bool m_issuing = false;
};

} // namespace orvia
