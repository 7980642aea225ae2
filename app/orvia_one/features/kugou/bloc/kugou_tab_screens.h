#pragma once

#include "orvia_one/features/kugou/bloc/kugou_account_pane.h"
#include "orvia_one/features/kugou/bloc/kugou_recommend_tab.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// Makes the Kugou screen's my-tab account pane and recommendations page for the items that
// show them, from what the composition root gave it once; each is the item's child. The items
// take it as their required "kugouTabScreens".
class KugouTabScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    KugouTabScreens(KugouAccountPaneInputs account, KugouRecommendTabInputs recommend,
        QObject *parent = nullptr);
    ~KugouTabScreens() override;

    Q_INVOKABLE orvia::KugouAccountPane *createAccountPane(QObject *view);
    Q_INVOKABLE orvia::KugouRecommendTab *createRecommend(QObject *view);

private:
    Q_DISABLE_COPY_MOVE(KugouTabScreens)

    KugouAccountPaneInputs m_account;
    KugouRecommendTabInputs m_recommend;
};

} // namespace orvia
