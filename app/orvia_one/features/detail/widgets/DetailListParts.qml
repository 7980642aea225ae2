import QtQuick
import Orvia.Features.Detail

// Unbound: Qt 6.4 makes a list's header and footer only from an unbound component.

// A detail page's rows with the page's blocks above and below them.
DetailList {
    header: DetailBodyHeader {}
    footer: DetailBodyFooter {}
}
