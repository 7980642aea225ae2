#pragma once

#include "core/clock.h"
#include "orvia_one/features/search/bloc/vuruz_irido_search_bloc.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("orvia_one/shared/radio/vuruz_irido_channel_list_model.h")
Q_MOC_INCLUDE("ui_kit/scroll_position_restorer.h")

namespace orvia {

class DialogService;
class GlobalSearchBloc;
class ScrollPositionRestorer;
class VuruzIridoChannelListModel;
class VuruzIridoCloud;

// The scroll key of a radio search: the query, the genre, region and language ids and the
// sort's wire value, each empty when unset, joined by "|".
[[nodiscard]] QString vuruzIridoSearchScrollKey(const VuruzIridoSearchState &state);

// The radio tab of the search page (VuruzIridoSearchTab.qml): its own VuruzIridoSearchBloc,
// given each new global query; the channel rows; the filter row's four pills and their pickers;
// the total told to the global search; and the scroll offset kept per search, brought back when
// the tab shows that search again.
class VuruzIridoSearchTabView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the search page")

    Q_PROPERTY(orvia::VuruzIridoChannelListModel *channels READ channels CONSTANT)
    Q_PROPERTY(orvia::ScrollPositionRestorer *restorer READ restorer CONSTANT)
    Q_PROPERTY(bool initialLoading READ isInitialLoading NOTIFY changed)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    // The first page could not be read: the tab says so with a retry.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY changed)
    Q_PROPERTY(QString genreLabel READ genreLabel NOTIFY changed)
    Q_PROPERTY(QString regionLabel READ regionLabel NOTIFY changed)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY changed)

public:
    struct Inputs
    {
        // A new holder of the tab's own.
        std::unique_ptr<VuruzIridoSearchBloc> bloc;
        // Told the tab's totals; null: nobody.
        QPointer<GlobalSearchBloc> global = {};
        // The pickers' dialogs and categories; either null: the pills open nothing.
        DialogService *dialogs = nullptr;
        VuruzIridoCloud *cloud = nullptr;
        Clock &clock;
    };

    explicit VuruzIridoSearchTabView(Inputs inputs, QObject *parent = nullptr);
    ~VuruzIridoSearchTabView() override;

    [[nodiscard]] VuruzIridoSearchBloc *bloc() const { return m_inputs.bloc.get(); }
    [[nodiscard]] VuruzIridoChannelListModel *channels() const { return m_channels.get(); }
    [[nodiscard]] ScrollPositionRestorer *restorer() const { return m_restorer.get(); }
    [[nodiscard]] bool isInitialLoading() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] bool isLoadingMore() const;
    [[nodiscard]] QString genreLabel() const;
    [[nodiscard]] QString regionLabel() const;
    [[nodiscard]] QString languageLabel() const;
    [[nodiscard]] QString sortLabel() const;
    [[nodiscard]] const QString &scrollKey() const { return m_scrollKey; }

    // The global query, at the start and at each change.
    void setQuery(const QString &query);

    Q_INVOKABLE void blocToLoadMore();
    // Searches the query again from its first page.
    Q_INVOKABLE void blocToRetry();
    Q_INVOKABLE void blocToPlay(int index);
    Q_INVOKABLE void blocToToggleFavorite(int index);
    // The pills: "genre", "region", "language" or "sort".
    Q_INVOKABLE void pick(const QString &pill);
    // The list scrolled: its offset is kept under the search shown.
    Q_INVOKABLE void scrolled();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(VuruzIridoSearchTabView)

    void follow();
    QCoro::Task<> pickCategory(QString kind);
    QCoro::Task<> pickSort();

    Inputs m_inputs;
    std::unique_ptr<VuruzIridoChannelListModel> m_channels;
    std::unique_ptr<ScrollPositionRestorer> m_restorer;
    VuruzIridoSearchState m_previous;
    QString m_scrollKey;
    bool m_picking = false;
};

} // namespace orvia
