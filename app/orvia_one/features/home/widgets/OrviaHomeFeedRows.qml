import QtQuick
import Ui.Kit

// Unbound: Qt 6.4 makes a list's header only from an unbound component.

// The home feed's sections with the feed's header attached (OrviaHomeFeedHeader, which reads
// the feed set as `headerSource`).
FeedListBody {
    header: OrviaHomeFeedHeader {}
}
