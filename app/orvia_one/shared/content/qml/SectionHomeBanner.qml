pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The cloud home's banners: the home banner carousel as wide as the section (less 16 on either
// side without a gutter), 4 free above and 8 below. Nothing when the module is empty.
//
// Interface: `state` is the section's ContentModuleSectionState. bannerTapped() carries the
// position of the banner shown when it was tapped.
Item {
    id: root

    required property ContentModuleSectionState section

    signal bannerTapped(int position)

    implicitHeight: root.section.itemCount > 0
        ? carousel.implicitHeight + Theme.section.homeBannerTop + Theme.section.homeBannerBottom
        : 0

    OrviaHomeBannerCarousel {
        id: carousel

        objectName: "homeBanner"
        visible: root.section.itemCount > 0
        x: root.section.homeBannerInset(root.section.gutter)
        y: Theme.section.homeBannerTop
        imageUrls: root.section.bannerImageUrls
        bannerWidth: root.section.homeBannerWidth(root.width, root.section.gutter)
        bannerHeight: root.section.homeBannerHeight(root.width, root.section.gutter)
        onTapped: index => root.bannerTapped(index)
    }
}
