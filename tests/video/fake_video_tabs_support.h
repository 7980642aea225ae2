#pragma once

// The app around the video tabs in the tests: content lists over the test's source, another
// branch shown, and the member as the test sets it.

#include "orvia_one/features/video/bloc/video_tabs_support.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/content_all_source.h"

namespace orvia::test {

// Lists over `content` on the test's bus; the branch shown is `branch` (another one than the
// video tabs', so the tab changes of a test start no reloads that could outlive it); signed in
// while `signedIn`, with no member id; a tap plays directly.
class FakeVideoTabsSupport final : public VideoTabsAccount, public VideoTabsSupport
{
public:
    FakeVideoTabsSupport(ContentRepository &content, EventController *events)
        : m_content(content), m_events(events)
    { }

    [[nodiscard]] bool isSignedIn() const override { return signedIn; }
    [[nodiscard]] QString memberId() const override { return {}; }

    [[nodiscard]] std::unique_ptr<ContentAllBloc> makeList(ContentAllSource source) override
    {
        return std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{
            .repository = m_content, .source = std::move(source), .events = m_events});
    }
    [[nodiscard]] int currentBranch() const override { return branch; }
    [[nodiscard]] QueuePlayMode tapMode() const override { return QueuePlayMode::directAdd; }

    bool signedIn = false;
    int branch = ShellBranchIndex::Home;

private:
    ContentRepository &m_content;
    EventController *m_events;
};

} // namespace orvia::test
