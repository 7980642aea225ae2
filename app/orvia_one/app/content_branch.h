#pragma once

// The content pages' part of the app object: the view-all lists, the genre pages and the
// detail pages every branch opens, and what their track rows and module sections are handed.

#include "orvia_one/app/content_list_wiring.h"
#include "orvia_one/app/detail_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"

#include <QString>

#include <functional>
#include <memory>

namespace orvia {

class AppPlaylistSyncSupport;
class ContentListScreens;
class ContentMoreSheet;
class ContentRowMarks;
class ContentSectionServices;
class DetailCoverProbe;
class DetailScreens;
class FavoriteRatings;
class OrviaAuthIdentity;
class UserProfileOpener;

// Makes and keeps the list and detail screens' makers for the app object, which names their
// pages at once and calls the set-ups below in order as what they read is made. Everything it
// is handed outlives it.
class ContentBranch
{
public:
    ContentBranch();
    ~ContentBranch();
    ContentBranch(const ContentBranch &) = delete;
    ContentBranch &operator=(const ContentBranch &) = delete;

    // What every track row is handed as its marks; `identity` is the signed-in member's.
    void setUpRowMarks(const AppScope &app, OrviaAuthIdentity &identity);
    // What the module sections of every screen share; a section's more button opens the sheet
    // `sheet` answers when tapped (null: none yet).
    void setUpSections(const AppScope &app, std::function<ContentMoreSheet *()> sheet);
    // The member's star ratings as the favourite hearts take them.
    void setUpRatings(const AppScope &app);
    // The view-all lists' and the genre pages' inputs: `wiring` completed with the app's scope,
    // the row marks and the ratings.
    void setUpListScreens(const AppScope &app, ContentListWiring wiring);
    // The detail pages' inputs: `wiring` completed with the app's scope, the row marks, the
    // sections, the library covers' probe and what every page's playlist sync host shares
    // (none without an event bus); the owner rows read `memberId`, the owners' pages open
    // through `profiles`.
    void setUpDetailScreens(const AppScope &app, DetailScreenWiring wiring,
        std::function<QString()> memberId, UserProfileOpener *profiles);

    [[nodiscard]] ContentListScreens &listScreens() const { return *m_contentListScreens; }
    [[nodiscard]] DetailScreens &detailScreens() const { return *m_detailScreens; }
    // Null before their set-up.
    [[nodiscard]] ContentRowMarks *rowMarks() const { return m_contentRowMarks.get(); }
    [[nodiscard]] ContentSectionServices *sections() const { return m_contentSections.get(); }
    [[nodiscard]] FavoriteRatings *ratings() const { return m_favoriteRatings.get(); }

private:
    // What the detail pages' playlist sync hosts share; it outlives the pages.
    std::unique_ptr<AppPlaylistSyncSupport> m_playlistSync;
    // What the list screens ask of the root's sources; made before the screens' inputs.
    std::unique_ptr<AppContentListSupport> m_contentListSupport;
    std::unique_ptr<ContentListScreens> m_contentListScreens;
    // The library covers' probe outlives the pages that use it.
    std::unique_ptr<DetailCoverProbe> m_detailCoverProbe;
    // What the detail pages ask of the app; made before the screens' inputs.
    std::unique_ptr<AppDetailSupport> m_detailSupport;
    std::unique_ptr<DetailScreens> m_detailScreens;
    std::unique_ptr<ContentRowMarks> m_contentRowMarks;
    std::unique_ptr<ContentSectionServices> m_contentSections;
    std::unique_ptr<FavoriteRatings> m_favoriteRatings;
};

} // namespace orvia
