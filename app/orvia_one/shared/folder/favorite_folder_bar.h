#pragma once

#include "core/event_controller.h"
#include "models/folder_entry.h"
#include "orvia_one/shared/folder/favorite_folder_manager.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace orvia {

class FavoriteFolderModel;

// What a host of the favourite pager gives for a favourite's page: the page file and its
// properties for a folder path, and the fingerprint of the filter the pages follow (a new
// fingerprint makes every page anew). The music tabs give their album pages; without a host
// a favourite has no page.
class FavoriteFolderPages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the host of a folder tab")

public:
    using QObject::QObject;
    ~FavoriteFolderPages() override = default;
    [[nodiscard]] virtual QUrl pageFile() const = 0;
    [[nodiscard]] virtual QVariantMap pageProperties(const QString &path) = 0;
    [[nodiscard]] virtual QString fingerprint() const = 0;

Q_SIGNALS:
    // The pages given so far are of the old fingerprint: every page is to be made anew.
    void fingerprintChanged();

private:
    Q_DISABLE_COPY_MOVE(FavoriteFolderPages)
};

// The favourite-folder bar over a folder tab or the music albums tab: the all chip, then one
// chip per favourite of the connected streamer, the selected path (empty: all), and the
// manager. It loads when made, after every FavoriteFolderChangedEvent and change of streamer,
// and for MediaTabRefreshRequestedEvent while its tab is visible. A failed load keeps the
// chips; a selected path that is no favourite any more falls back to the all chip.
class FavoriteFolderBar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its host")

    Q_PROPERTY(orvia::FavoriteFolderModel *chips READ chips CONSTANT)
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY selectedPathChanged)
    // The page paths in pager order: the empty path first, then the favourites'.
    Q_PROPERTY(QStringList pagePaths READ pagePaths NOTIFY chipsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedPathChanged)

public:
    struct Inputs
    {
        StreamerStorage &folders;
        EventController *events = nullptr;
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        // The label key of the all chip ("music_folder" on the folder tab, "ALL" on albums).
        QString allLabelKey = QStringLiteral("music_folder");
        // The bar's tab is on display; empty: always.
        std::function<bool()> visible = {};
    };

    explicit FavoriteFolderBar(Inputs inputs, QObject *parent = nullptr);
    ~FavoriteFolderBar() override;

    [[nodiscard]] FavoriteFolderModel *chips() const { return m_chips; }
    [[nodiscard]] QString selectedPath() const { return m_selected; }
    [[nodiscard]] QStringList pagePaths() const;
    [[nodiscard]] int selectedIndex() const { return pageIndexOf(m_selected); }
    [[nodiscard]] const QList<NetworkFolderEntry> &favorites() const { return m_favorites; }
    // The page of `path`: its place among the page paths, 0 when it is none of them.
    [[nodiscard]] int pageIndexOf(const QString &path) const;

    QCoro::Task<> load();
    Q_INVOKABLE void select(const QString &path);
    Q_INVOKABLE QCoro::QmlTask manage();
    QCoro::Task<> runManage();

Q_SIGNALS:
    void selectedPathChanged();
    void chipsChanged();

protected:
    // A change of language: the all chip's label follows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(FavoriteFolderBar)

    void sync();
    void dropStaleSelection();
    void reload();

    Inputs m_in;
    FavoriteFolderModel *m_chips = nullptr;
    QList<NetworkFolderEntry> m_favorites;
    QString m_selected;
    std::vector<EventSubscription> m_subscriptions;
};

} // namespace orvia
