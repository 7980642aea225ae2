#pragma once

#include <QByteArray>
#include <QString>

namespace orvia {

enum class BuildType { Development, Production };

// The fixed build environment and the bases of the maker's cloud services, chosen by build
// type. The app runs with `Env::current()`, a production build; other build types exist so
// that their bases can be checked.
class Env
{
public:
    constexpr explicit Env(BuildType buildType = BuildType::Production) : m_buildType(buildType) { }

    [[nodiscard]] static const Env &current();

    [[nodiscard]] constexpr BuildType buildType() const { return m_buildType; }
    [[nodiscard]] constexpr bool isDevMode() const { return m_buildType == BuildType::Development; }

    // None of these end with "/" except rerovovePremiumUrl, which is a page address.
    [[nodiscard]] QString orviaApiBase() const;
    // The maker's firmware-update server (the amplifier's firmware).
    [[nodiscard]] QString firmwareServerBase() const;
    [[nodiscard]] QString vuruzIridoApiBase() const;
    [[nodiscard]] QString ziruzIruzWebBase() const;
    [[nodiscard]] QString vuruzIridoRestApiBase() const;
    [[nodiscard]] QString rerovovePremiumUrl() const;
    [[nodiscard]] QString rerovovePremiumDeviceRegisterApiBase() const;
    // The store page of the maker's mobile controller, for the models this app does not
    // control.
    [[nodiscard]] QString mobileControllerStoreUrl() const;

    // The amplifier network key (16 bytes, the same for every build type) as the build was
    // configured with it; empty when it was configured without one. It is the maker's secret
    // and never part of the sources: see ORVIA_AMP_NETWORK_KEY in app/CMakeLists.txt.
    [[nodiscard]] QByteArray ampNetworkKey() const;

private:
    BuildType m_buildType;
};

} // namespace orvia
