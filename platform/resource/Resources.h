// The resources a module carries, found by type and name as the original platform found them:
// both compared without regard to case ("bitmap" finds a BITMAP).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace plat {

// One embedded resource. The bytes stay where the table points; nothing is copied.
struct ResourceEntry {
    std::string_view type;
    std::string_view name;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// A set of resources: the program's own (built from the manifests in resources/) or any table
// a caller supplies, such as a test's fixtures. The table must outlive the module.
class Module {
  public:
    explicit Module(std::span<const ResourceEntry> table) : table_(table) {}

    // The program's own resources, embedded at build time.
    static const Module& Program();

    // The bytes of the resource, or nothing when the module has none of that type and name.
    std::optional<std::span<const uint8_t>> Find(std::string_view type,
                                                 std::string_view name) const;

    std::span<const ResourceEntry> Entries() const { return table_; }

  private:
    std::span<const ResourceEntry> table_;
};

// Looks in the program's own module.
std::optional<std::span<const uint8_t>> FindResource(std::string_view type, std::string_view name);

// True when a and b differ at most in the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);

namespace detail {
// Defined by the generated table in tw_resources.
extern const ResourceEntry* const kProgramResources;
extern const size_t kProgramResourceCount;
}  // namespace detail

}  // namespace plat
