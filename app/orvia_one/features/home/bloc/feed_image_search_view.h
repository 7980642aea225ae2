#pragma once

#include "core/clock.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class NaverImageSearchUseCases;
class ToastBloc;

// The hits shown by the picture search, in answer order; rows are only ever appended, or all
// removed for a new search. A row's "selected" changes in place.
class FeedImageSearchHitModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by FeedImageSearchView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ThumbnailRole = Qt::UserRole + 1, LinkRole, SelectedRole };
    Q_ENUM(Role)

    struct Hit
    {
        QString link;
        QString thumbnail;
        bool selected = false;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_hits.size()); }
    [[nodiscard]] const QList<Hit> &hits() const { return m_hits; }

    void append(const QList<Hit> &hits);
    void clear();
    // Marks the rows whose thumbnail is in `selected`.
    void markSelected(const QStringList &selected);

Q_SIGNALS:
    void countChanged();

private:
    QList<Hit> m_hits;
};

// The picture search page: web pictures for a query, 30 a page, paged on scrolling; the user
// selects up to `maxSelect` of them (their thumbnail addresses, in the order selected) and
// "done" hands them back. Opened with a query, the page searches that text alone; opened
// without, it searches what is typed, 400 ms after the last change or at once on submit.
//
// A failed page keeps the hits shown and stops the paging. An answer that arrives after the
// page closed is dropped, and so is one for an earlier query.
class FeedImageSearchView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showFeedImageSearchScreen")

    Q_PROPERTY(QString query READ query NOTIFY stateChanged)
    Q_PROPERTY(bool queryLocked READ isQueryLocked CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY stateChanged)
    Q_PROPERTY(orvia::FeedImageSearchHitModel *hits READ hits CONSTANT)

public:
    static constexpr std::chrono::milliseconds TypingDelay{400};

    struct Inputs
    {
        // Both must outlive the view.
        NaverImageSearchUseCases &search;
        Clock &clock;
        ToastBloc *toasts = nullptr;
        int maxSelect = 1;
        QString initialQuery = {};
        // Closes the page: the selected addresses on "done", nothing on back.
        std::function<void(std::optional<QStringList>)> close = {};
    };

    explicit FeedImageSearchView(Inputs inputs, QObject *parent = nullptr);
    ~FeedImageSearchView() override;

    [[nodiscard]] QString query() const { return m_query; }
    [[nodiscard]] bool isQueryLocked() const { return m_locked; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isLoadingMore() const { return m_loadingMore; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] int selectedCount() const { return int(m_selected.size()); }
    [[nodiscard]] const QStringList &selected() const { return m_selected; }
    [[nodiscard]] FeedImageSearchHitModel *hits() const { return m_hits; }

    // Grid columns for a window of that size: 3, times 3 when wider than high, else times 2
    // (the desktop's wide layout).
    Q_INVOKABLE int columnsFor(qreal windowWidth, qreal windowHeight) const;

    // The search field's text changed; ignored on a page opened with a query.
    Q_INVOKABLE void blocToEditText(const QString &text);
    Q_INVOKABLE void blocToSubmit(const QString &text);
    // The grid reached its end.
    Q_INVOKABLE void blocToLoadMore();
    Q_INVOKABLE void blocToToggleSelect(int row);
    // With a selection, closes the page with it; with none, does nothing.
    Q_INVOKABLE void blocToDone();
    Q_INVOKABLE void blocToBack();

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(FeedImageSearchView)

    void takeText(const QString &text);
    void search(bool reset);
    QCoro::Task<> fetch(QString query, int page);

    Inputs m_in;
    bool m_locked = false;
    QString m_query;
    QString m_text;
    int m_page = 1;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    bool m_closed = false;
    // Moves on with each new search, so a page of an earlier query is never added.
    quint64 m_generation = 0;
    QStringList m_selected;
    FeedImageSearchHitModel *m_hits = nullptr;
    TimerHandle m_typing;
};

// Pushes the picture search page on the shown branch; completes with the selected addresses
// when "done" was tapped with a selection, with nothing when the page was left by back.
QCoro::Task<std::optional<QStringList>> showFeedImageSearchScreen(NavigationContext context,
    NaverImageSearchUseCases &search, Clock &clock, ToastBloc *toasts, int maxSelect,
    QString initialQuery = {});

} // namespace orvia
