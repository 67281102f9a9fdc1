#include "framework/Gdi.h"

#include <string>

#include "framework/Window.h"
#include "platform/bmp/Bmp.h"
#include "platform/core/Diagnostics.h"

int TFont::Height() const {
    return font_.Height();
}

TBitmap::TBitmap(const TModule& module, std::string_view resName, std::string_view type) {
    Load(module, type, resName);
}

TBitmap::TBitmap(const TModule& module, unsigned resId, std::string_view type) {
    Load(module, type, std::to_string(resId));
}

TBitmap::TBitmap(int width, int height) : bitmap_(width, height) {}

void TBitmap::Load(const TModule& module, std::string_view type, std::string_view name) {
    const std::string what = std::string(type) + " resource " + std::string(name);
    auto bytes = module.FindResource(type, name);
    if (!bytes) {
        plat::Report("bitmap", what + " not found");
        return;
    }
    // Palette pictures are drawn from their indices; the program's own resources stay where
    // they are embedded, another module's are copied.
    bool embedded = &module.Platform() == &plat::Module::Program();
    plat::Result<plat::BmpImage> image =
        plat::DecodeBmp(*bytes, embedded ? plat::BmpIndices::Borrow : plat::BmpIndices::Keep);
    if (!image) {
        plat::Report("bitmap", what + ": " + image.Error().message);
        return;
    }
    bitmap_ = plat::Bitmap(std::move(image->surface));
}

TClientDC::TClientDC(TWindow& window) {
    dc_ = std::make_unique<plat::DC>(*window.GetHandle());
}

namespace {
// A window's client area clipped to the area a paint request covers.
class PaintTarget : public plat::DrawTarget {
  public:
    PaintTarget(plat::Window& window, const plat::Rect& rect) : window_(window), rect_(rect) {}
    plat::Canvas GetCanvas() override { return window_.ClientCanvas(rect_); }

  private:
    plat::Window& window_;
    plat::Rect rect_;
};
}  // namespace

TPaintDC::TPaintDC(TWindow& window, const TRect& paintRect)
    : target_(std::make_unique<PaintTarget>(*window.GetHandle(), plat::Rect(paintRect))) {
    dc_ = std::make_unique<plat::DC>(*target_);
}

TMemoryDC::TMemoryDC() {
    dc_ = std::make_unique<plat::MemoryDC>();
}
TMemoryDC::TMemoryDC(const TDC&) : TMemoryDC() {}

void TMemoryDC::SelectObject(const TBitmap& bitmap) {
    static_cast<plat::MemoryDC&>(*dc_).SelectBitmap(bitmap.Platform());
}

void TMemoryDC::RestoreBitmap() {
    static_cast<plat::MemoryDC&>(*dc_).RestoreBitmap();
}
