#pragma once

namespace orvia::test {

// Runs events until every shown Qt Quick window has done the polish it has waiting: what a
// model's change lays out (a list view's delegates, a layout's sizes) is made in the window's
// next frame, which comes on a timer of its own, and late on a busy machine. A window whose
// frame comes and asks for another polish at once (an animation moving a view) is waited for
// one frame only.
void waitForPendingPolish();

// The QML fixtures' settle: runs what is posted (deferred deletes included), then the frame a
// shown window's polish waits for.
void settleScene();

} // namespace orvia::test
