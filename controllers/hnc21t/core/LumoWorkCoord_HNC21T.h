#pragma once
// The HNC-21T work coordinates: the shift common to all work systems, G54 to G59 and the second
// reference point (the target of G30), all in mm. The register file keeps them in this order.
#include <array>
#include <cstdint>

class CLumoWorkCoord_HNC21T {
public:
    using Triple = std::array<double, 3>;  // X, Y, Z
    static constexpr int kSystems = 7;     // entry 0 the common shift, entry n = G53 + n
    static constexpr int kReserved = 32;

    CLumoWorkCoord_HNC21T() = default;
    virtual ~CLumoWorkCoord_HNC21T() = default;
    CLumoWorkCoord_HNC21T(const CLumoWorkCoord_HNC21T&) = default;
    CLumoWorkCoord_HNC21T& operator=(const CLumoWorkCoord_HNC21T&) = default;

    std::array<Triple, kSystems> m_systems{};
    std::array<int32_t, kReserved> m_reserved{};
    Triple m_secondReference{};
};
