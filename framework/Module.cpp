/*
 * Passes resource lookups on to the platform's module, and finds dialog templates by scanning a
 * list of pointers that SetDialogTemplates stored, first match winning.
 */
#include "framework/Module.h"

TModule& TModule::Program() {
    static TModule program(plat::Module::Program());
    return program;
}

std::optional<std::span<const uint8_t>> TModule::FindResource(std::string_view type,
                                                              std::string_view name) const {
    return module_->Find(type, name);
}

const res::DialogTemplate* TModule::FindDialogTemplate(int id) const {
    for (const res::DialogTemplate* t : dialogs_)
        if (t->id == id) return t;
    return nullptr;
}
