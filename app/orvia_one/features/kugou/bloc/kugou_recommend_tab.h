#pragma once

#include "core/event_controller.h"
#include "orvia_one/features/kugou/bloc/kugou_recommend_bloc.h"
#include "orvia_one/features/kugou/bloc/kugou_recommend_support.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>

#include <functional>
#include <memory>

namespace orvia {

class FeedTabController;
class FeedTabRefresh;
class GridColumns;
class KugouPerfectionFilter;

// What the recommendations tab is made from; the sign-in holder must outlive it.
struct KugouRecommendTabInputs
{
    KugouRecommendPort port;
    // The Kugou sign-in holder (a BlocBase): its stateChanged is followed.
    QObject *signIn = nullptr;
    // Whether Kugou is signed in, the album pages and the streamer changes' reloads; must
    // outlive the tab. Null: signed out, no album page, plain reloads.
    KugouRecommendSupport *app = nullptr;
    // The column rules of the content grids.
    GridColumns *gridColumns = nullptr;
    // The streamer changes (DeviceChangedEvent) reload the tab while it is selected; null: not.
    EventController *events = nullptr;
};

// The recommendations tab page of the Kugou screen (QML: KugouRecommendView) over its state
// holder: the first load once the service is signed in (at once when it already is, and again
// whenever it signs in anew), the feed-tab refresh, card taps and the filter panel.
class KugouRecommendTab : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Kugou tab screens")

    Q_PROPERTY(orvia::KugouRecommendBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(orvia::GridColumns *gridColumns READ gridColumns CONSTANT)

public:
    explicit KugouRecommendTab(KugouRecommendTabInputs inputs, QObject *parent = nullptr);
    ~KugouRecommendTab() override;

    [[nodiscard]] KugouRecommendBloc *bloc() const { return m_bloc; }
    [[nodiscard]] GridColumns *gridColumns() const { return m_inputs.gridColumns; }

    // The feed tabs' refresh: the tab settled on this page again (`fromDeviceChanged` false) or
    // another streamer was chosen while it shows (true). Reloads page 1 without the skeleton
    // after a streamer change or while nothing is loaded.
    void onFeedTabRefresh(bool fromDeviceChanged);
    // Ties the feed-tab refresh to the screen's tab control: the page is tab `tabIndex`; a
    // second call binds another control.
    Q_INVOKABLE void bindFeedTab(orvia::FeedTabController *tabs, int tabIndex);
    Q_INVOKABLE void openItem(int row);
    // The content grids' column count at `width` (1 without the column rules).
    [[nodiscard]] Q_INVOKABLE int columnsFor(qreal width) const;
    // The filter panel over the current tag groups and filter; null while there are no groups.
    // The panel is a child of `popover`.
    Q_INVOKABLE orvia::KugouPerfectionFilter *createFilter(QObject *popover);
    // The panel's picks become the filter (also when they equal it) and page 1 reloads.
    Q_INVOKABLE void applyFilter(orvia::KugouPerfectionFilter *filter);
    [[nodiscard]] Q_INVOKABLE static QPointF filterPlacement(QPointF anchor, QSizeF size);

private:
    Q_DISABLE_COPY_MOVE(KugouRecommendTab)

    void followSignIn();

    KugouRecommendTabInputs m_inputs;
    KugouRecommendBloc *m_bloc;
    std::unique_ptr<FeedTabRefresh> m_feedTab;
    EventSubscription m_deviceChanges;
    bool m_wasSignedIn = false;
};

} // namespace orvia
