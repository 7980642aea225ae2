/*
 * Builds a new page object on each call from inputs stored at construction; the stored inputs are
 * not moved out, so a later call can build another page from them.
 */
#include "orvia_one/features/kugou/bloc/kugou_tab_screens.h"

namespace orvia {

KugouTabScreens::KugouTabScreens(
    KugouAccountPaneInputs account, KugouRecommendTabInputs recommend, QObject *parent)
    : QObject(parent), m_account(std::move(account)), m_recommend(std::move(recommend))
{ }

KugouTabScreens::~KugouTabScreens() = default;

KugouAccountPane *KugouTabScreens::createAccountPane(QObject *view)
{
    return new KugouAccountPane(m_account, view);
}

KugouRecommendTab *KugouTabScreens::createRecommend(QObject *view)
{
    return new KugouRecommendTab(m_recommend, view);
}

} // namespace orvia

#include "moc_kugou_tab_screens.cpp"
