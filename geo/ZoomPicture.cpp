#include "geo/ZoomPicture.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "framework/Gdi.h"
#include "framework/Module.h"
#include "platform/core/Types.h"

namespace {

constexpr size_t kHeaderSize = 10;

// The header's decimal fields; nothing when a character is not a digit.
std::optional<unsigned> Digits(const uint8_t* p, int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(p[i] - '0');
    }
    return value;
}

// Reads the packed stream of one drawing: 2-bit codes and 8-bit counts, most significant bit
// first. Past the packed bytes it answers 0 and stays put.
class BitReader {
  public:
    BitReader(const uint8_t* data, uint16_t length, size_t available)
        : data_(data), length_(length), available_(available) {}

    unsigned ReadBits(int count) {
        if (Position >= length_) return 0;
        const unsigned current = data_[Position];
        if (count == 2) {
            unsigned value = (current >> (6 - Offset)) & 3u;
            Offset += 2;
            if (Offset == 8) {
                Offset = 0;
                ++Position;
            }
            return value;
        }
        if (Offset == 0) {
            ++Position;
            return current;
        }
        // The count straddles into the next byte, which may be the first byte after the packed
        // data (zero in the resource's tail) but never one beyond the resource.
        const unsigned next =
            static_cast<size_t>(Position) + 1 < available_ ? data_[Position + 1] : 0u;
        ++Position;
        return ((current << Offset) | (next >> (8 - Offset))) & 0xFFu;
    }

    uint16_t Position = 0;  // byte position in the packed data
    int Offset = 0;         // bit offset in the current byte: 0, 2, 4 or 6

  private:
    const uint8_t* data_;
    uint16_t length_;
    size_t available_;
};

}  // namespace

cBitmap::cBitmap(const TModule* module, const char* name) : Name(name), Module(module) {}

void cBitmap::Load() {
    Handle = nullptr;
    Data = nullptr;
    Length = 0;
    WidthPx = HeightPx = 0;
    Available = 0;
    if (!Module || !Name) return;
    std::optional<std::span<const uint8_t>> found = Module->FindResource("RCDATA", Name);
    if (!found) return;  // Handle stays null: the next use looks again
    const std::span<const uint8_t> bytes = *found;
    Handle = bytes.data();
    if (bytes.size() < kHeaderSize || !Handle) return;
    std::optional<unsigned> width = Digits(Handle, 3);
    std::optional<unsigned> height = Digits(Handle + 3, 3);
    std::optional<unsigned> total = Digits(Handle + 6, 4);
    if (!width || !height || !total) return;
    if (*width == 0 || *height == 0 || *total < kHeaderSize || *total > bytes.size()) return;
    WidthPx = static_cast<uint16_t>(*width);
    HeightPx = static_cast<uint16_t>(*height);
    Data = Handle + kHeaderSize;
    Length = static_cast<uint16_t>(*total - kHeaderSize);
    Available = bytes.size() - kHeaderSize;
}

uint16_t cBitmap::Width() {
    if (!Handle) Load();
    return WidthPx;
}

uint16_t cBitmap::Height() {
    if (!Handle) Load();
    return HeightPx;
}

void cBitmap::Draw(TDC& dc, int x, int y) {
    if (!Handle) Load();
    if (WidthPx == 0 || HeightPx == 0 || Length == 0) return;

    constexpr plat::COLORREF kBlack = plat::RGB(0, 0, 0);
    constexpr plat::COLORREF kLightGrey = plat::RGB(192, 192, 192);
    constexpr plat::COLORREF kGreen = plat::RGB(0, 128, 0);
    // Colour codes 0 to 3; a run of code 3 is drawn green like code 2.
    const plat::COLORREF colours[4] = {kBlack, kLightGrey, kGreen, kGreen};
    const TPen pens[3] = {TPen(kBlack), TPen(kLightGrey), TPen(kGreen)};

    const int width = WidthPx;
    BitReader reader(Data, Length, Available);
    int column = 0;
    int row = y + HeightPx;  // the bottom row first
    // One line per row a run touches; a line does not paint its end point, so each goes to
    // one past its last pixel.
    auto line = [&dc](int from, int to, int r) {
        if (to <= from) return;
        dc.MoveTo(from, r);
        dc.LineTo(to, r);
    };

    while (reader.Position < Length) {
        const unsigned code = reader.ReadBits(2);
        if (code == 3) {
            const unsigned colour = reader.ReadBits(2);
            int count = static_cast<int>(reader.ReadBits(8));
            const plat::Pen previous = dc.SelectPen(pens[std::min(colour, 2u)].Platform());
            if (column + count <= width) {
                line(x + column, x + column + count, row);
                column += count;
            } else {
                // To the end of this row (nothing when a run closed it already), then row by
                // row upwards until the run is spent.
                line(x + column, x + width, row);
                count -= width - column;
                while (count > 0) {
                    --row;
                    const int part = std::min(count, width);
                    line(x, x + part, row);
                    count -= part;
                    column = part;
                }
            }
            dc.SelectPen(previous);
        } else {
            // A row is closed lazily: a run that filled it leaves the column at the width.
            if (column >= width) {
                column = 0;
                --row;
            }
            dc.SetPixel(x + column, row, colours[code]);
            ++column;
        }
    }
}
