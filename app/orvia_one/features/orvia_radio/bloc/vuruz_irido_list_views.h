#pragma once

#include "core/event_controller.h"
#include "core/result_value.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screen_rules.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_view_controller.h"
#include "ui_kit/qml_call.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orvia {

class VuruzIridoAllBloc;
class VuruzIridoCategoryBloc;
class VuruzIridoCountryDetailBloc;

// What the list pages of the VuruzIrido service show and call; each owns its state holder
// (closed with the page). A list whose first load failed says so (`failed`) with a retry;
// failed plays and favourite changes show nothing.

// "/vuruzirido/all": the paged channel grid, with the sort row for sortable lists. Every
// RadioFavoriteEvent starts the list again from its first page.
class VuruzIridoAllViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by VuruzIridoScreens for each list page")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool supportsSort READ supportsSort CONSTANT)
    Q_PROPERTY(bool initialLoading READ initialLoading NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    // The translation key of the current order's label.
    Q_PROPERTY(QString sortLabelKey READ sortLabelKey NOTIFY stateChanged)
    Q_PROPERTY(orvia::VuruzIridoChannelListModel *channels READ channels CONSTANT)

public:
    VuruzIridoAllViewController(std::unique_ptr<VuruzIridoAllBloc> bloc, VuruzIridoAllExtra extra,
        VuruzIridoViewController::Services services, QObject *parent = nullptr);
    ~VuruzIridoAllViewController() override;

    [[nodiscard]] VuruzIridoAllBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QString title() const { return m_extra.title; }
    [[nodiscard]] bool supportsSort() const;
    [[nodiscard]] bool initialLoading() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] bool loadingMore() const;
    [[nodiscard]] QString sortLabelKey() const;
    [[nodiscard]] VuruzIridoChannelListModel *channels() const { return m_channels.get(); }

    Q_INVOKABLE int columns(qreal width) const;
    Q_INVOKABLE qreal itemWidth(qreal width) const;
    // The pull: the list from its first page, with the loading indicator.
    Q_INVOKABLE orvia::QmlCall refresh();
    // Both under the busy overlay.
    Q_INVOKABLE QCoro::QmlTask loadMore();
    Q_INVOKABLE QCoro::QmlTask play(int index);
    Q_INVOKABLE QCoro::QmlTask toggleFavorite(int index);
    // The sort row: the picker, then the chosen order when it differs.
    Q_INVOKABLE QCoro::QmlTask pickSort();

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoAllViewController)

    void onState();
    QCoro::Task<bool> sortFromPicker();

    std::unique_ptr<VuruzIridoAllBloc> m_bloc;
    VuruzIridoAllExtra m_extra;
    VuruzIridoViewController::Services m_in;
    std::unique_ptr<VuruzIridoChannelListModel> m_channels;
    EventSubscription m_favoriteSubscription;
};

// "/vuruzirido/category": the paged list of regions or languages; a row opens its channels or
// its country.
class VuruzIridoCategoryViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by VuruzIridoScreens for each list page")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool initialLoading READ initialLoading NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(orvia::VuruzIridoExploreListModel *rows READ rows CONSTANT)

public:
    VuruzIridoCategoryViewController(std::unique_ptr<VuruzIridoCategoryBloc> bloc,
        VuruzIridoCategoryExtra extra, VuruzIridoViewController::Services services,
        QObject *parent = nullptr);
    ~VuruzIridoCategoryViewController() override;

    [[nodiscard]] VuruzIridoCategoryBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QString title() const { return m_extra.title; }
    [[nodiscard]] bool initialLoading() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] bool loadingMore() const;
    [[nodiscard]] VuruzIridoExploreListModel *rows() const { return m_rows.get(); }

    // The list again from its first page, after a failed load.
    Q_INVOKABLE void retry();
    Q_INVOKABLE QCoro::QmlTask loadMore();
    Q_INVOKABLE void open(int row);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoCategoryViewController)

    void onState();

    std::unique_ptr<VuruzIridoCategoryBloc> m_bloc;
    VuruzIridoCategoryExtra m_extra;
    VuruzIridoViewController::Services m_in;
    std::unique_ptr<VuruzIridoExploreListModel> m_rows;
};

// "/vuruzirido/country": a country's region chips and its first channels.
class VuruzIridoCountryViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by VuruzIridoScreens for each list page")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool initialLoading READ initialLoading NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(orvia::VuruzIridoExploreListModel *regions READ regions CONSTANT)
    Q_PROPERTY(orvia::VuruzIridoChannelListModel *channels READ channels CONSTANT)

public:
    VuruzIridoCountryViewController(std::unique_ptr<VuruzIridoCountryDetailBloc> bloc,
        VuruzIridoCountryDetailExtra extra, VuruzIridoViewController::Services services,
        QObject *parent = nullptr);
    ~VuruzIridoCountryViewController() override;

    [[nodiscard]] VuruzIridoCountryDetailBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QString title() const { return m_extra.title; }
    [[nodiscard]] bool initialLoading() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] VuruzIridoExploreListModel *regions() const { return m_regions.get(); }
    [[nodiscard]] VuruzIridoChannelListModel *channels() const { return m_channels.get(); }

    // The page loaded again, after a failed load.
    Q_INVOKABLE void retry();
    Q_INVOKABLE QCoro::QmlTask play(int index);
    Q_INVOKABLE QCoro::QmlTask toggleFavorite(int index);
    Q_INVOKABLE void openRegion(int row);
    Q_INVOKABLE void openAllRegions();
    Q_INVOKABLE void openAllStations();

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoCountryViewController)

    void onState();

    std::unique_ptr<VuruzIridoCountryDetailBloc> m_bloc;
    VuruzIridoCountryDetailExtra m_extra;
    VuruzIridoViewController::Services m_in;
    std::unique_ptr<VuruzIridoExploreListModel> m_regions;
    std::unique_ptr<VuruzIridoChannelListModel> m_channels;
};

} // namespace orvia
