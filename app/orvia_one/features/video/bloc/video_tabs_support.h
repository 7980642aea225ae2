#pragma once

// What the video tabs ask of the app around them: the member whose favourites they show, and
// the content lists, the shown branch and the tap's play mode. The composition root implements
// both.

#include "models/queue_play_mode.h"

#include <QString>

#include <memory>

namespace orvia {

class ContentAllBloc;
struct ContentAllSource;

// The member of the maker's cloud the favourites tab is of.
class VideoTabsAccount
{
public:
    virtual ~VideoTabsAccount() = default;

    [[nodiscard]] virtual bool isSignedIn() const = 0;
    // The signed-in member's id; another member makes the favourites anew.
    [[nodiscard]] virtual QString memberId() const = 0;

protected:
    VideoTabsAccount() = default;
};

// The content lists the grids show, the shell's shown branch, and how a tap plays.
class VideoTabsSupport
{
public:
    virtual ~VideoTabsSupport() = default;

    // A content list over the video library for `source`, wired as the root wires every list;
    // null: the grid stays empty.
    [[nodiscard]] virtual std::unique_ptr<ContentAllBloc> makeList(ContentAllSource source) = 0;
    // The shell's current branch.
    [[nodiscard]] virtual int currentBranch() const = 0;
    // The queue mode of a tap that plays.
    [[nodiscard]] virtual QueuePlayMode tapMode() const = 0;

protected:
    VideoTabsSupport() = default;
};

} // namespace orvia
