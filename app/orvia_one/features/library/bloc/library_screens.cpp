/*
 * Builds the controllers of the library pages and carries out the navigation that starts from
 * them. The tab and the order page are created directly for a QML page, while the edit and
 * content-add pages work by request: the show or push coroutine files a request under the page's
 * key, the pushed page hands that key back, and the matching create method takes the request out.
 * Coroutines that outlive a wait check that this object still lives before they touch its members.
 * A change of member passes through memberStateChanged, which clears the old content before it
 * announces the new member.
 */
#include "orvia_one/features/library/bloc/library_screens.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/library/bloc/library_rules.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_lifetime.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "sources/library_folder/library_folders.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl LibraryPage(u"qrc:/Orvia/Features/Library/LibraryPage.qml"_s);
const QUrl OrderPage(u"qrc:/Orvia/Features/Library/LibraryFolderOrderScreen.qml"_s);
const QUrl EditPage(u"qrc:/Orvia/Features/Library/PcLibraryFolderEditScreen.qml"_s);
const QUrl ContentAddPage(u"qrc:/Orvia/Features/Library/PcLibraryFolderContentAddScreen.qml"_s);
const QUrl AddDialogContent(u"qrc:/Orvia/Features/Library/AddLibraryFolderDialogContent.qml"_s);

RoutePage pageFor(const QUrl &component, LibraryScreens *screens)
{
    RoutePage page = RoutePage::plain(QString::fromLatin1(LibraryScreens::PageName), component);
    page.pageName = page.screen.screen; // an account overlay: a sign-out closes it
    // The key doubles as the request number given to QML below, so the page's create call finds
    // what the caller filed under page.key.
    page.key = nextRoutePageKey();
    page.screen.arguments = {
        {u"libraryScreens"_s, QVariant::fromValue<QObject *>(screens)}, {u"request"_s, page.key}};
    return page;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The setting and the taps go through the screens while they live, on the page `pageKey`;
// the shown branch through the router while it lives.
class LibraryScreens::TabHost final : public LibraryTabHost
{
public:
    TabHost(QPointer<LibraryScreens> screens, QPointer<PlayerAwareGoRouter> router, int pageKey)
        : m_screens(std::move(screens)), m_router(std::move(router)), m_pageKey(pageKey)
    { }

    [[nodiscard]] bool minimizeLibrary() const override
    {
        const LibraryAccount *account = m_screens ? m_screens->m_in.account : nullptr;
        // Without screens or an account the library is not minimized.
        return account && account->minimizeLibrary();
    }
    [[nodiscard]] int currentBranch() const override
    {
        // -1 stands for no branch once the router is gone.
        return m_router ? m_router->currentBranch() : -1;
    }
    void openSection(const LibraryHomeSection &section) override
    {
        if (m_screens)
            m_screens->openSection(context(), section);
    }
    void openFolder(const LibraryFolder &folder) override
    {
        if (m_screens)
            m_screens->openFolder(context(), folder);
    }
    void openFolderOrder() override
    {
        // Goes straight to the router, so it needs neither the screens nor a page context.
        if (m_router)
            detach(m_router->push(u"/library/folder_order"_s), u"library.order"_s);
    }
    void addFolder() override
    {
        if (m_screens)
            detach(m_screens->showAddLibraryFolderDialog(context()), u"library.add"_s);
    }

private:
    [[nodiscard]] NavigationContext context() const
    {
        // Looked up anew for each tap and not stored, so it reflects the page as it is at that
        // moment. An empty context results when the screens are gone.
        return m_screens ? m_screens->contextOf(m_pageKey) : NavigationContext{};
    }

    QPointer<LibraryScreens> m_screens;
    QPointer<PlayerAwareGoRouter> m_router;
    int m_pageKey;
};

LibraryScreens::LibraryScreens(
    LibraryScreensInputs inputs, QPointer<PlayerAwareGoRouter> router, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_router(std::move(router))
{
    // Must exist before memberStateChanged runs at the end of the constructor, since that hands
    // the member to it.
    m_identity = new OrviaAuthIdentity({.openLogin = [this] { openLogin(0); }}, this);
    QQmlEngine::setObjectOwnership(m_identity, QQmlEngine::CppOwnership);
    if (m_in.session)
        connect(m_in.session, &DeviceSessionController::generationChanged, this,
            &LibraryScreens::generationChanged);
    // Picks up a member who is already signed in. With nobody signed in the id equals the empty
    // m_memberId and nothing is emitted.
    memberStateChanged();
}

LibraryScreens::~LibraryScreens() = default;

QHash<QString, UrlRouter::ScreenPage> LibraryScreens::screenPages()
{
    const QVariantMap properties{{u"libraryScreens"_s, QVariant::fromValue<QObject *>(this)},
        {u"gridColumns"_s, QVariant::fromValue<QObject *>(m_in.gridColumns)}};
    // The order page gets no gridColumns, as its properties name the screens alone.
    return {{u"LibraryScreen"_s, {LibraryPage.toString(), properties}},
        {u"LibraryFolderOrderScreen"_s,
            {OrderPage.toString(), {{u"libraryScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

int LibraryScreens::generation() const
{
    return m_in.session ? m_in.session->generation() : 0;
}

// Only a change of member makes the tab anew: a profile update or a failed login does not.
void LibraryScreens::memberStateChanged()
{
    const std::optional<OrviaUser> user = m_in.account ? m_in.account->member() : std::nullopt;
    // No member and a blank id both become the empty string, which stands for signed out here.
    // Trimming keeps " 12 " and "12" the same member.
    const QString id = user ? user->orviaId.trimmed() : QString();
    if (id == m_memberId)
        return;
    m_memberId = id;
    // Nobody's library stays behind a sign-out.
    if (id.isEmpty())
        m_holders.deleteHoldersLater();
    // The gate first: the old member's content goes before anything asks for it anew.
    m_identity->setMember(id.isEmpty() ? std::nullopt : std::optional(id));
    Q_EMIT memberChanged();
}

NavigationContext LibraryScreens::contextOf(int pageKey) const
{
    // A default context is returned when the router is gone; openLogin tests its router before it
    // pushes.
    return m_router ? m_router->contextOf(pageKey) : NavigationContext{};
}

PcLibraryViewController *LibraryScreens::createLibraryView(
    QObject *page, int pageKey, int generation, const QString &memberId)
{
    static_cast<void>(generation); // the caller's binding follows it
    if (!page || !m_in.folders)
        return nullptr;
    QObject *holder = m_holders.holderFor(page);
    // Signed out, the tab gets no controller, so a caller must be ready for null.
    if (memberId.isEmpty())
        return nullptr;
    // The parent is the page's holder and not the page itself, so a sign-out can delete the
    // controller through m_holders while the page stays.
    auto *controller = new PcLibraryViewController(
        PcLibraryViewController::Inputs{.folders = *m_in.folders,
            .events = m_in.events,
            .busy = m_in.busy,
            .toasts = m_in.toasts,
            .host = std::make_unique<TabHost>(this, m_router, pageKey)},
        holder);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

LibraryFolderOrderViewController *LibraryScreens::createOrderView(QObject *page, int pageKey)
{
    if (!page || !m_in.folders)
        return nullptr;
    // A child of the page, so it goes away with it. The page closer expects a result and the
    // controller's close passes none, hence the small lambda that supplies true.
    auto *controller = new LibraryFolderOrderViewController(
        LibraryFolderOrderViewController::Inputs{.folders = *m_in.folders,
            .events = m_in.events,
            .toasts = m_in.toasts,
            .dialogs = m_in.dialogs,
            .close = [close = topPageCloser(m_router, pageKey)] { close(true); }},
        page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

LibraryFolderEditViewController *LibraryScreens::createEditView(QObject *page, int request)
{
    // An unknown request gives null. So does a second call with the same number, because the first
    // call takes the entry out.
    const auto found = m_edits.find(request);
    if (!page || found == m_edits.end() || !m_in.folders)
        return nullptr;
    // Moved out before the erase, which ends the entry that found points to.
    const EditRequest edit = std::move(*found);
    m_edits.erase(found);
    // The onChanged callback holds its own share of the flag, which showLibraryFolderEditScreen
    // reads after the page is closed. Setting it therefore needs neither the request entry nor
    // this object.
    auto *controller = new LibraryFolderEditViewController(
        LibraryFolderEditViewController::Inputs{.folders = *m_in.folders,
            .folderId = edit.folderId,
            .type = edit.type,
            .name = edit.title,
            .toasts = m_in.toasts,
            .close = topPageCloser(edit.router, request),
            .onChanged = [changed = edit.changed] { *changed = true; }},
        page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

LibraryFolderContentAddViewController *LibraryScreens::createContentAddView(
    QObject *page, int request)
{
    const auto found = m_contentAdds.find(request);
    if (!page || found == m_contentAdds.end() || !m_in.folders)
        return nullptr;
    // Taken out once, as in createEditView: the request serves a single controller.
    const ContentAddRequest add = std::move(*found);
    m_contentAdds.erase(found);
    // The member id is the one known at this moment; a later change of member does not reach this
    // controller through it.
    auto *controller = new LibraryFolderContentAddViewController(
        LibraryFolderContentAddViewController::Inputs{.bloc = {.interceptor = *m_in.folders,
                                                          .folderType = add.type,
                                                          .folderId = add.folderId,
                                                          .memberId = m_memberId,
                                                          .busy = m_in.busy},
            .homeAppTypes = m_in.homeAppTypes,
            .preferences = m_in.preferences,
            .events = m_in.events,
            .genreFilters = m_in.genreFilters,
            .toasts = m_in.toasts,
            .close = topPageCloser(add.router, request)},
        page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void LibraryScreens::openLogin(int pageKey)
{
    const NavigationContext context = contextOf(pageKey);
    if (context.router)
        detach(context.router->push(u"/login"_s), u"library.login"_s);
}

void LibraryScreens::openSection(NavigationContext context, const LibraryHomeSection &section)
{
    // Every tile but the member's own feed opens as a plain list.
    if (section.listPath != QLatin1StringView(LibraryMyFeedPath)) {
        // The temporary UTF-8 bytes of the title key live until the whole call ends, which is long
        // enough for qtTrId to read them.
        if (m_in.pages)
            m_in.pages->openViewAll(std::move(context), section.listPath,
                qtTrId(section.titleKey.toUtf8().constData()));
        return;
    }
    const std::optional<OrviaUser> user = m_in.account ? m_in.account->member() : std::nullopt;
    bool isNumber = false;
    // toLongLong reports through isNumber whether the whole text is a number: " 42 " gives 42,
    // while "abc" gives 0 and false.
    const qint64 id = user ? user->orviaId.trimmed().toLongLong(&isNumber) : 0;
    // The tests run from left to right, so the context is moved away only when a feed can be asked
    // for. A missing member, an id that is no positive number, or a feed that does not open all
    // end at the toast below.
    if (isNumber && id > 0 && m_in.pages && m_in.pages->openMemberFeed(std::move(context), id))
        return;
    if (m_in.toasts)
        m_in.toasts->showKey(u"remote_coming_soon"_s);
}

void LibraryScreens::openFolder(NavigationContext context, const LibraryFolder &folder)
{
    // Folders with an id of 0 or less are ignored without a message.
    if (folder.id > 0 && m_in.pages)
        m_in.pages->openViewAll(
            std::move(context), libraryFolderListPath(folder.id, folder.type), folder.name);
}

QCoro::Task<bool> LibraryScreens::showAddLibraryFolderDialog(NavigationContext context)
{
    if (!m_in.dialogs || !m_in.folders)
        co_return false;
    QPointer self(this);
    const LibraryFolders *folders = m_in.folders;
    // The coroutine owns the form, so the record can still be read after the dialog has closed.
    // The dialog itself gets a plain pointer.
    auto form = std::make_unique<AddLibraryFolderForm>(m_in.toasts);
    QQmlEngine::setObjectOwnership(form.get(), QQmlEngine::CppOwnership);
    // The confirm callback may be kept longer than the form; through this pointer it then returns
    // false and does not touch a deleted object.
    QPointer<AddLibraryFolderForm> fields(form.get());
    auto asking = m_in.dialogs->showOrviaDialog({.title = qtTrId("add_folder"),
        .content = AddDialogContent,
        .contentProperties = {{u"form"_s, QVariant::fromValue<QObject *>(form.get())}},
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel"),
        .onConfirm = [fields] { return fields && fields->submit(); }});
    const std::optional<bool> answer = co_await std::move(asking);
    const std::optional<AddLibraryFolderRecord> record = form->record();
    // Nothing is created unless the dialog was confirmed, the form has a record, and both this
    // object and the page it was opened from are still there.
    if (answer != true || !record || !self || !context.isMounted())
        co_return false;
    auto creating = folders->createFolder(record->type, record->name, record->imageIndex);
    const std::optional<qint64> id = co_await std::move(creating);
    // m_in belongs to this object, so the toasts and events below must not be reached once it is
    // gone. The result is then false even if the folder was created.
    if (!self)
        co_return false;
    if (!id) {
        if (m_in.toasts)
            m_in.toasts->showKey(u"folder_create_failed"_s);
        co_return false;
    }
    // Published before the page is checked: the folder exists by now, and the lists have to hear
    // of it even if the user has left.
    if (m_in.events)
        m_in.events->publish(LibraryFoldersChangedEvent{});
    if (!context.isMounted())
        co_return false;
    // The new folder opens at once for adding content. What that page returns is dropped, because
    // the folder was created either way and the answer is true.
    auto adding = pushLibraryFolderContentAdd(std::move(context), record->type, *id);
    co_await std::move(adding);
    co_return true;
}

QCoro::Task<bool> LibraryScreens::showLibraryFolderEditScreen(
    NavigationContext context, QString dataType, qint64 folderId, QString title)
{
    if (!m_in.folders)
        co_return false;
    QPointer self(this);
    RoutePage page = pageFor(EditPage, this);
    // Read now because page is moved into the push below.
    const int key = page.key;
    // Filed before the push, so that createEditView finds the entry as soon as the page asks for
    // it. The type is stored in upper case.
    m_edits.insert(key,
        EditRequest{.router = context.router,
            .type = dataType.toUpper(),
            .folderId = folderId,
            .title = std::move(title),
            .changed = std::make_shared<bool>(false)});
    // A second share of the flag is kept here, since createEditView removes the entry while the
    // page is open.
    const std::shared_ptr<bool> changedOnPage = m_edits.value(key).changed;
    QCoro::Task<QVariant> shown = pushShellPage(std::move(context), std::move(page));
    const QVariant result = co_await std::move(shown);
    if (!self)
        co_return false;
    // Removes the entry of a page that never asked for its controller; otherwise there is nothing
    // left to remove.
    m_edits.remove(key);
    // The shell's back step pops the page without a result: what the page changed counts.
    const bool changed = result.isValid() ? result.toBool() : *changedOnPage;
    // A page popped without a result after a change still publishes, since the flag is true; one
    // that returns false does not, whatever the flag says.
    if (changed && m_in.events)
        m_in.events->publish(LibraryFoldersChangedEvent{});
    co_return changed;
}

QCoro::Task<bool> LibraryScreens::pushLibraryFolderContentAdd(
    NavigationContext context, QString dataType, qint64 folderId)
{
    if (!m_in.folders)
        co_return false;
    QPointer self(this);
    RoutePage page = pageFor(ContentAddPage, this);
    const int key = page.key;
    // Filed before the push for the same reason as an edit request. Here the type keeps the case
    // it came in.
    m_contentAdds.insert(key,
        ContentAddRequest{
            .router = context.router, .type = std::move(dataType), .folderId = folderId});
    QCoro::Task<QVariant> shown = pushShellPage(std::move(context), std::move(page));
    const QVariant result = co_await std::move(shown);
    // The map is a member and needs a living object, but result is local and can be returned in
    // either case.
    if (self)
        m_contentAdds.remove(key);
    // A page that closes without a result gives an invalid QVariant, which reads as false.
    co_return result.toBool();
}

} // namespace orvia

#include "moc_library_screens.cpp"
