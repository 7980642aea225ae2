#pragma once

#include "services/records/device_menu_records.h"
#include "ui_kit/keyed_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class EventUseCases;
class UrlRouter;

// One promotion event as its banner in the event list shows it.
struct EventBannerRow
{
    // The event's place in the list with its key: the cloud may list an event key twice.
    QString rowKey;
    QString listFile;
    // The event's description, drawn on the banner while it has no picture to show.
    QString title;

    friend bool operator==(const EventBannerRow &, const EventBannerRow &) = default;
};

class EventBannerModel : public ORVIA_KEYED_LIST_MODEL(EventBannerRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by EventListView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ListFileRole = Qt::UserRole + 1, TitleRole };
    Q_ENUM(Role)

    explicit EventBannerModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void show(const QList<EventBannerRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const EventBannerRow &row) const override { return row.rowKey; }
    [[nodiscard]] QList<int> changedRoles(
        const EventBannerRow &before, const EventBannerRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The size of an event banner in a list `availableWidth` wide: that width kept within 200 to
// 328, and a height of 180/367 of it but at least 140.
[[nodiscard]] QSizeF eventBannerSize(qreal availableWidth);

// The event list pane: asks the cloud for the current events once, when it is made, and
// shows them as banners; a tap opens the event's page ("/setting/event/detail" with the
// OrviaEventItem as its extra). A list that could not be read says so, with a retry; "empty"
// is kept for a cloud that lists no event. Lives with the pane.
class EventListView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SettingsScreens for its pane")

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(orvia::EventBannerModel *banners READ banners CONSTANT)

public:
    // `events` must outlive the view; a null router opens no page.
    EventListView(EventUseCases &events, UrlRouter *router, QObject *parent = nullptr);
    ~EventListView() override;

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] EventBannerModel *banners() const { return m_banners; }
    [[nodiscard]] const QList<OrviaEventItem> &events() const { return m_events; }

    Q_INVOKABLE QSizeF bannerSize(qreal availableWidth) const
    {
        return eventBannerSize(availableWidth);
    }
    // The event at `row`; nothing for another row.
    Q_INVOKABLE void openEvent(int row) const;
    // Asks the cloud again (the failed list's Retry); nothing while a read is out.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(EventListView)

    QCoro::Task<> load();

    EventUseCases *m_interceptor;
    UrlRouter *m_router;
    EventBannerModel *m_banners;
    QList<OrviaEventItem> m_events;
    bool m_loading = true;
    bool m_failed = false;
};

} // namespace orvia
