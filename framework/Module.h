// The module: the program's embedded resources, found by type and name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/resource/Resources.h"

class TModule {
  public:
    explicit TModule(const plat::Module& module) : module_(&module) {}
    virtual ~TModule() = default;
    TModule(const TModule&) = default;

    // The module of the program itself.
    static TModule& Program();

    std::optional<std::span<const uint8_t>> FindResource(std::string_view type,
                                                         std::string_view name) const;
    const plat::Module& Platform() const { return *module_; }

  private:
    const plat::Module* module_;
};
