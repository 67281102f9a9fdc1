/*
 * Writes a surface as a PNG held entirely in memory before it reaches the disk, and reads such a
 * file back into a surface. Writing turns pixels into filtered rows, wraps these in an
 * uncompressed zlib stream, and puts that stream into a single IDAT chunk. Reading undoes the
 * layers in the opposite order, checking the chunk CRCs, block lengths, the Adler-32 and the pixel
 * count before a surface is made. The first failed check ends the read with a reason.
 */
#include "tests/support/Png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace test {

namespace {

// Returns the running CRC without the final inversion, so both callers XOR the result with
// 0xFFFFFFFF themselves. The table is built once, on the first call, and holds the effect of eight
// single-bit steps for each byte value.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the CRC covers type and data, hence the joined body. An
// empty IEND therefore takes 12 bytes: length 0, four letters, CRC. type must have at least four
// characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

bool WritePng(const std::string& path, const plat::Surface& s) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < s.Height(); ++y) {
        // Each row starts with its filter type; 0 means the bytes are stored as they are.
        raw.push_back(0);
        const uint32_t* row = s.Row(y);
        for (int x = 0; x < s.Width(); ++x) {
            // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The top byte
            // is dropped, so it doesn't survive a round trip.
            raw.push_back(static_cast<uint8_t>(row[x] >> 16));
            raw.push_back(static_cast<uint8_t>(row[x] >> 8));
            raw.push_back(static_cast<uint8_t>(row[x]));
        }
    }
    // The two bytes read as one big-endian number must be a multiple of 31: 0x7801 is 30721, or 31
    // * 991.
    std::vector<uint8_t> z{0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length has 16 bits, so longer data is split: 70000 bytes become blocks of
    // 65535 and 4465, the second headed 01 71 11 8E EE. The pos == 0 case still writes one final
    // block when there are no rows.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos),
                 raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (last) break;
    }
    Put32(z, (b << 16) | a);
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(s.Width()));
    Put32(ihdr, static_cast<uint32_t>(s.Height()));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace test

namespace test {

namespace {

// The bytes are widened before shifting, since a plain uint8_t would become a signed int and a
// high byte could reach its sign bit.
uint32_t Get32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

std::optional<plat::Surface> Fail(std::string* error, const std::string& path,
                                  const std::string& why) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
}

}  // namespace

std::optional<plat::Surface> ReadPng(const std::string& path, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return Fail(error, path, "cannot be opened");
    std::vector<uint8_t> in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (in.size() < 8 || !std::equal(kSignature, kSignature + 8, in.begin()))
        return Fail(error, path, "is not a PNG file");
    uint32_t width = 0, height = 0;
    bool header = false, end = false;
    std::vector<uint8_t> z;
    // pos never passes the end of the input, because both size checks come before it advances; the
    // unsigned subtractions rely on that.
    for (size_t pos = 8; !end;) {
        if (in.size() - pos < 12) return Fail(error, path, "ends inside a chunk");
        uint32_t n = Get32(&in[pos]);
        if (n > in.size() - pos - 12) return Fail(error, path, "has a chunk longer than the file");
        const uint8_t* type = &in[pos + 4];
        const uint8_t* data = type + 4;
        if ((Crc(type, n + 4) ^ 0xFFFFFFFFu) != Get32(data + n))
            return Fail(error, path, "has a damaged chunk (CRC)");
        std::string name(reinterpret_cast<const char*>(type), 4);
        if (name == "IHDR") {
            if (n != 13) return Fail(error, path, "has a malformed header");
            width = Get32(data);
            height = Get32(data + 4);
            if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return Fail(error, path, "is not 8-bit RGB without interlace");
            if (width == 0 || height == 0 || width > 16384 || height > 16384)
                return Fail(error, path, "has an unreasonable size");
            header = true;
        } else if (name == "IDAT") {
            // The zlib stream may be split over several IDAT chunks, so their data is joined
            // before any of it is decoded.
            z.insert(z.end(), data, data + n);
        } else if (name == "IEND") {
            end = true;
        } else if (!(type[0] & 0x20)) {
            // A capital first letter marks a chunk that can't be ignored. PLTE stops the read,
            // while tEXt has bit 0x20 set and is skipped once its CRC has matched.
            return Fail(error, path, "has a critical chunk " + name + " this reader does not know");
        }
        pos += 12 + n;
    }
    if (!header) return Fail(error, path, "has no header");
    // The zlib stream: a header, stored blocks only, the Adler-32 of the data.
    if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0)
        return Fail(error, path, "has no zlib stream");
    std::vector<uint8_t> raw;
    size_t pos = 2;
    for (bool last = false; !last;) {
        if (z.size() - pos < 5) return Fail(error, path, "ends inside the compressed data");
        uint8_t b = z[pos];
        last = b & 1;
        // Bits 1 and 2 give the block type, 0 for stored; the padding bits above them must be zero
        // here too.
        if ((b >> 1) != 0) return Fail(error, path, "uses compression this reader does not know");
        uint16_t len = static_cast<uint16_t>(z[pos + 1] | (z[pos + 2] << 8));
        uint16_t nlen = static_cast<uint16_t>(z[pos + 3] | (z[pos + 4] << 8));
        // The complement is cut back to 16 bits because ~ works on an int: for len 3 it gives -4,
        // which must compare as 0xFFFC.
        if (static_cast<uint16_t>(~len) != nlen) return Fail(error, path, "has a damaged block");
        pos += 5;
        if (z.size() - pos < len) return Fail(error, path, "ends inside a block");
        raw.insert(raw.end(), z.begin() + static_cast<long>(pos),
                   z.begin() + static_cast<long>(pos + len));
        pos += len;
    }
    if (z.size() - pos < 4) return Fail(error, path, "has no checksum");
    uint32_t a = 1, s = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        s = (s + a) % 65521;
    }
    if (((s << 16) | a) != Get32(&z[pos])) return Fail(error, path, "has a damaged checksum");
    size_t stride = size_t{width} * 3 + 1;
    // With this exact match every row access below stays inside raw. A 2 by 2 picture needs stride
    // 7 and 14 bytes.
    if (raw.size() != stride * height) return Fail(error, path, "holds the wrong number of pixels");
    plat::Surface out(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* line = &raw[y * stride];
        if (line[0] != 0) return Fail(error, path, "uses a row filter this reader does not know");
        uint32_t* row = out.Row(static_cast<int>(y));
        for (uint32_t x = 0; x < width; ++x)
            row[x] = (uint32_t{line[1 + 3 * x]} << 16) | (uint32_t{line[2 + 3 * x]} << 8) |
                     line[3 + 3 * x];
    }
    return out;
}

}  // namespace test
