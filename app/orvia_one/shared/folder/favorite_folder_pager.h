#pragma once

#include "core/clock.h"
#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace orvia {

class FavoriteFolderBar;
class FavoriteFolderPages;

// One favourite's page of the pager, keyed by the fingerprint it was made under and its path.
struct FavoriteFolderPageRow
{
    QString key;
    QString path;
    // The page has been on display since it was made (a page is made the first time it shows
    // and then kept while other chips are selected).
    bool live = false;

    friend bool operator==(const FavoriteFolderPageRow &, const FavoriteFolderPageRow &) = default;
};

// The favourites' pages after the all page, keyed by "fingerprint|path": a new fingerprint
// removes every row and inserts it anew; a new favourite is one inserted row.
class FavoriteFolderPageModel : public ORVIA_KEYED_LIST_MODEL(FavoriteFolderPageRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by FavoriteFolderPager")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        KeyRole,
        LiveRole,
    };
    Q_ENUM(Role)

    explicit FavoriteFolderPageModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using KeyedListModel::rows;
    void show(const QList<FavoriteFolderPageRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const FavoriteFolderPageRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const FavoriteFolderPageRow &before, const FavoriteFolderPageRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

// The pager under a favourite bar: the all page (index 0, the host's own content), then one
// page per favourite from the host's FavoriteFolderPages, and the page on display. Pages follow
// the host's fingerprint: a new one makes every page anew and keeps the selected chip's page
// shown. A chip turns to its page at once; after the favourites were loaded or the pages were
// made anew, the pager turns to the selected path's page after the next frame, when the new
// pages exist. Pages cannot be swiped: only the chips change them.
class FavoriteFolderPager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its host")

    Q_PROPERTY(orvia::FavoriteFolderPageModel *pages READ pages CONSTANT)
    // The page on display: 0 the all page, n the n-th favourite's.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The favourites' page file; empty: the host gives none.
    Q_PROPERTY(QUrl pageFile READ pageFile CONSTANT)

public:
    struct Inputs
    {
        FavoriteFolderBar &bar;
        Clock &clock;
        // The favourites' pages; null: a favourite has no page.
        FavoriteFolderPages *pages = nullptr;
    };

    explicit FavoriteFolderPager(Inputs inputs, QObject *parent = nullptr);
    ~FavoriteFolderPager() override;

    [[nodiscard]] FavoriteFolderPageModel *pages() const { return m_pages; }
    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] QUrl pageFile() const;
    [[nodiscard]] QString fingerprint() const;
    // The properties a favourite's page is made with (a new page of the host for the current
    // fingerprint the first time it is asked).
    Q_INVOKABLE QVariantMap pageProperties(const QString &path) const;

Q_SIGNALS:
    void currentIndexChanged();

private:
    Q_DISABLE_COPY_MOVE(FavoriteFolderPager)

    void sync();
    void selectionChanged();
    void renew();
    void jump();
    void jumpAfterNextFrame();

    FavoriteFolderBar &m_bar;
    Clock &m_clock;
    QPointer<FavoriteFolderPages> m_host;
    FavoriteFolderPageModel *m_pages = nullptr;
    QString m_fingerprint;
    int m_current = 0;
    TimerHandle m_jump;
};

} // namespace orvia
