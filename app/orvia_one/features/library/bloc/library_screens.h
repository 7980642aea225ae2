#pragma once

#include "models/orvia_user.h"
#include "orvia_one/features/library/bloc/add_library_folder_form.h"
#include "orvia_one/features/library/bloc/library_folder_content_add_view.h"
#include "orvia_one/features/library/bloc/library_folder_edit_view.h"
#include "orvia_one/features/library/bloc/library_folder_order_view.h"
#include "orvia_one/features/library/bloc/library_screens_support.h"
#include "orvia_one/features/library/bloc/pc_library_view.h"
#include "orvia_one/router/page_lifetime.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content_actions/library_folder_screen_opener.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class BusyController;
class DeviceSessionController;
class DialogService;
class EventController;
class GridColumns;
class LibraryFolders;
class OrviaPreferences;
class ToastBloc;

// What the library screens are made from; all must outlive them. Without `folders` the
// screens make nothing.
struct LibraryScreensInputs
{
    const LibraryFolders *folders = nullptr;
    EventController *events = nullptr;
    BusyController *busy = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    // The signed-in member, read anew on each memberStateChanged() (the library tab is the
    // member's, and is made anew for another member), and the minimised-library setting. Null:
    // nobody signed in, the full library.
    LibraryAccount *account = nullptr;
    // A new streamer session makes the tab anew; null: one holder per page.
    DeviceSessionController *session = nullptr;
    GridColumns *gridColumns = nullptr;
    // The lists and the member's feed the tiles open; null: the tiles open nothing but the
    // library's own pages.
    LibraryPages *pages = nullptr;
    // The content-add page's genre filter: the home app types, the saved selections, the last
    // choices of every filter key.
    GenreFilterBloc::Loader homeAppTypes = {};
    OrviaPreferences *preferences = nullptr;
    GenreFilterCache *genreFilters = nullptr;
};

// The library tab and the pages of the member's cloud folders: the tab's page ("/library",
// behind the sign-in gate), the folder order page ("/library/folder_order"), the add-folder
// dialog, and the folder edit and content-add pages, which it opens on the shown branch (as
// "orvia_account_overlay/library", so a sign-out closes them). It makes each page's controller
// for the page, which takes it as its required "libraryScreens". Made once by the app object.
class LibraryScreens : public QObject, public LibraryFolderScreenOpener
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    // The signed-in member's id, empty for nobody; it changes only with the member.
    Q_PROPERTY(QString memberId READ memberId NOTIFY memberChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY memberChanged)
    // The member as the tab's sign-in gate (OrviaAuthGate) follows it.
    Q_PROPERTY(orvia::OrviaAuthIdentity *identity READ identity CONSTANT)

public:
    static constexpr auto PageName = "orvia_account_overlay/library";

    LibraryScreens(LibraryScreensInputs inputs, QPointer<PlayerAwareGoRouter> router,
        QObject *parent = nullptr);
    ~LibraryScreens() override;

    // The library tab's page and the folder order page, by their routes' screen names.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    [[nodiscard]] int generation() const;
    [[nodiscard]] QString memberId() const { return m_memberId; }
    [[nodiscard]] bool isSignedIn() const { return !m_memberId.isEmpty(); }
    [[nodiscard]] OrviaAuthIdentity *identity() const { return m_identity; }

    // The library screen's controller for `page` (page key `pageKey`), for the device session
    // `generation` and the member `memberId`: asked again with another one, the page's previous
    // controller goes. Null for nobody signed in.
    Q_INVOKABLE orvia::PcLibraryViewController *createLibraryView(
        QObject *page, int pageKey, int generation, const QString &memberId);
    Q_INVOKABLE orvia::LibraryFolderOrderViewController *createOrderView(
        QObject *page, int pageKey);
    // The controllers of the pages pushed as `request` (their page key); null for a request that
    // is not waiting (asked twice, or the page is gone).
    Q_INVOKABLE orvia::LibraryFolderEditViewController *createEditView(QObject *page, int request);
    Q_INVOKABLE orvia::LibraryFolderContentAddViewController *createContentAddView(
        QObject *page, int request);
    // The sign-in prompt's button.
    Q_INVOKABLE void openLogin(int pageKey);

    // The "folder_add" action: the dialog, then the folder's creation (a failure says
    // "folder_create_failed"), the news to every folder list and the content-add page for it.
    // True once a folder was created and its content-add page closed again.
    QCoro::Task<bool> showAddLibraryFolderDialog(NavigationContext context);

    [[nodiscard]] QCoro::Task<bool> showLibraryFolderEditScreen(
        NavigationContext context, QString dataType, qint64 folderId, QString title) override;
    [[nodiscard]] QCoro::Task<bool> pushLibraryFolderContentAdd(
        NavigationContext context, QString dataType, qint64 folderId) override;

    // The sign-in state may have changed (the root connects the account's state holder).
    void memberStateChanged();

    // The taps of the library screen.
    void openSection(NavigationContext context, const LibraryHomeSection &section);
    void openFolder(NavigationContext context, const LibraryFolder &folder);

Q_SIGNALS:
    void generationChanged();
    void memberChanged();

private:
    Q_DISABLE_COPY_MOVE(LibraryScreens)

    // What one library page's controller asks of these screens, for as long as they live.
    class TabHost;

    struct EditRequest
    {
        QPointer<PlayerAwareGoRouter> router;
        QString type;
        qint64 folderId = 0;
        QString title;
        // Set by the page at its first change.
        std::shared_ptr<bool> changed;
    };
    struct ContentAddRequest
    {
        QPointer<PlayerAwareGoRouter> router;
        QString type;
        qint64 folderId = 0;
    };

    [[nodiscard]] NavigationContext contextOf(int pageKey) const;

    LibraryScreensInputs m_in;
    QPointer<PlayerAwareGoRouter> m_router;
    QString m_memberId;
    OrviaAuthIdentity *m_identity = nullptr;
    // Per library page, what its current controller hangs from.
    PageHolders m_holders;
    QHash<int, EditRequest> m_edits;
    QHash<int, ContentAddRequest> m_contentAdds;
};

} // namespace orvia
