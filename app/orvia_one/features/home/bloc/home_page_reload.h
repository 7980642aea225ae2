#pragma once

#include <functional>

class QObject;

namespace orvia {

class EventController;
class TabRefresh;

// What a page of the home branch tells of itself for its reload.
struct HomePageReload
{
    // The shell's current branch.
    std::function<int()> currentBranch;
    // The page is on display.
    std::function<bool()> shown;
    // The page's list is loaded.
    std::function<bool()> loaded;
    std::function<void()> reload;
};

// A page of the home branch loads again when the home tab is selected again while the page is
// shown, and when the app switches to another streamer: after another streamer always,
// otherwise only while its list is not loaded. The refresh is made a child of `page`.
TabRefresh *followHomeTabReselection(QObject *page, EventController &events, HomePageReload hooks);

} // namespace orvia
