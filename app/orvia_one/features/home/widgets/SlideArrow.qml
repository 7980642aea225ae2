pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The previous or next arrow of a post's picture pager.
ViewerSlideArrow {
    objectName: forward ? "carouselForward" : "carouselBack"
    size: Theme.socialFeed.arrowSize
}
