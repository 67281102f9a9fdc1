// The module: the program's embedded resources, found by type and name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "framework/DialogTemplate.h"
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

    // The dialog templates the module carries, found by number; null when it has none of it.
    void SetDialogTemplates(std::span<const res::DialogTemplate* const> templates) {
        dialogs_ = templates;
    }
    const res::DialogTemplate* FindDialogTemplate(int id) const;

  private:
    const plat::Module* module_;
    std::span<const res::DialogTemplate* const> dialogs_;
};
