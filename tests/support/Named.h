// Finding one of the map's areas by the name it shows.
#pragma once

#include <iterator>
#include <memory>
#include <string_view>

namespace test {

// The first area of that name among `areas`, an array of area pointers of any kind (the
// context's owning one among them), or null.
template <class Areas>
auto Named(const Areas& areas, std::string_view name) {
    using Area = decltype(std::to_address(*std::begin(areas)));
    for (const auto& a : areas)
        if (a && a->GetName() == name) return std::to_address(a);
    return Area{nullptr};
}

}  // namespace test
