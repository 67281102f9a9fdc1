// The profile files' text: lines, sections, keys, encodings and edits. The files themselves
// are reached through ProfileFiles.h alone.
#include "platform/profile/PrivateProfile.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/profile/ProfileFiles.h"
#include "platform/text/Utf8.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One line of the file: [start, contentEnd) is its text, [contentEnd, end) its line break.
struct Line {
    size_t start;
    size_t contentEnd;
    size_t end;
};

enum class Kind { Other, Blank, Section, Key };

struct Parsed {
    std::string_view text;  // the whole file, byte-order mark included
    std::vector<Line> lines;
    std::string_view eol;  // the file's own line ending

    std::string_view Content(const Line& l) const {
        return text.substr(l.start, l.contentEnd - l.start);
    }
};

// Lines end in LF, CR LF or a lone CR; the first line break tells the file's own.
Parsed Parse(std::string_view text) {
    Parsed p{text, {}, "\n"};
    size_t at = text.substr(0, 3) == kBom ? 3 : 0;
    bool eolSeen = false;
    while (at < text.size()) {
        const size_t brk = text.find_first_of("\r\n", at);
        if (brk == std::string_view::npos) {
            p.lines.push_back({at, text.size(), text.size()});
            break;
        }
        const bool crlf = text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n';
        const size_t end = brk + (crlf ? 2 : 1);
        if (!eolSeen) {
            p.eol = text.substr(brk, end - brk);
            eolSeen = true;
        }
        p.lines.push_back({at, brk, end});
        at = end;
    }
    return p;
}

// What a line is; for a section header its name, for a key line its key and value.
Kind Classify(std::string_view content, std::string_view* name, std::string_view* value) {
    std::string_view t = Trim(content);
    if (t.empty()) return Kind::Blank;
    if (t.front() == ';') return Kind::Other;  // a comment
    if (t.front() == '[') {
        size_t close = t.find(']');
        *name =
            Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return Kind::Section;
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return Kind::Other;
    *name = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return name->empty() ? Kind::Other : Kind::Key;
}

// Where a section and a key were found: line indices, or -1.
struct Location {
    long header = -1;
    long key = -1;
    long lastKey = -1;  // the section's last key line
    std::string_view value;
};

Location Locate(const Parsed& p, std::string_view section, std::string_view key) {
    Location loc;
    bool inside = false;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        std::string_view name, value;
        Kind kind = Classify(p.Content(p.lines[i]), &name, &value);
        if (kind == Kind::Section) {
            if (inside) break;  // the first section of that name is the one that counts
            if (SameName(name, section)) {
                inside = true;
                loc.header = static_cast<long>(i);
            }
        } else if (kind == Kind::Key && inside) {
            loc.lastKey = static_cast<long>(i);
            if (loc.key < 0 && SameName(name, key)) {
                loc.key = static_cast<long>(i);
                loc.value = value;
            }
        }
    }
    return loc;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool NamesRefused(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    return section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
           HasLineBreak(value) || key.find('=') != std::string_view::npos ||
           section.find(']') != std::string_view::npos || key.front() == '[' || key.front() == ';';
}

// A file's bytes as text to parse and edit: UTF-8 for a UTF-16 file, the bytes themselves for
// any other.
enum class Encoding { Bytes, Utf16Le, Utf16Be };
struct Decoded {
    Encoding encoding = Encoding::Bytes;
    std::string text;
};

// Nothing for a UTF-16 file with an odd number of bytes or an unpaired surrogate, nor for one
// without its byte-order mark: bytes that hold a NUL are no text of single bytes.
std::optional<Decoded> Decode(std::string_view bytes) {
    Decoded d;
    if (bytes.substr(0, 2) == "\xFF\xFE")
        d.encoding = Encoding::Utf16Le;
    else if (bytes.substr(0, 2) == "\xFE\xFF")
        d.encoding = Encoding::Utf16Be;
    else if (bytes.find('\0') != std::string_view::npos)
        return std::nullopt;
    else
        return Decoded{Encoding::Bytes, std::string(bytes)};
    if (bytes.size() % 2 != 0) return std::nullopt;
    const bool little = d.encoding == Encoding::Utf16Le;
    const auto unit = [&](size_t i) -> uint32_t {
        const auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
        return little ? (a | (b << 8u)) : ((a << 8u) | b);
    };
    for (size_t i = 2; i < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size()) return std::nullopt;
            const uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        text::AppendUtf8(d.text, c);
    }
    return d;
}

// The file's bytes again; nothing when an edit put text in a UTF-16 file that is not UTF-8.
std::optional<std::string> Encode(const Decoded& d) {
    if (d.encoding == Encoding::Bytes) return d.text;
    const bool little = d.encoding == Encoding::Utf16Le;
    std::string out;
    const auto put = [&](uint32_t unit) {
        const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
        out += little ? lo : hi;
        out += little ? hi : lo;
    };
    put(0xFEFF);
    for (size_t at = 0; at < d.text.size();) {
        const std::optional<char32_t> c = text::DecodeUtf8(d.text, at);
        if (!c) return std::nullopt;
        if (*c < 0x10000) {
            put(*c);
        } else {
            put(0xD800 + ((*c - 0x10000) >> 10));
            put(0xDC00 + ((*c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// Sets key=value in the text, whose names have been checked.
void Edit(std::string& out, std::string_view section, std::string_view key,
          std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    const Parsed p = Parse(out);
    const Location loc = Locate(p, section, key);
    const std::string eol(p.eol);  // p's views go with the first change to out
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    if (loc.key >= 0) {
        const Line& l = p.lines[static_cast<size_t>(loc.key)];
        out.replace(l.start, l.contentEnd - l.start, keyLine);
        return;
    }
    if (loc.header >= 0) {
        const Line& after =
            p.lines[static_cast<size_t>(loc.lastKey >= 0 ? loc.lastKey : loc.header)];
        std::string insert;
        if (after.contentEnd == after.end) insert += eol;  // the last line had no line break
        insert += keyLine;
        insert += eol;
        out.insert(after.end, insert);
        return;
    }
    if (!out.empty() && out.back() != '\n' && out.back() != '\r' && out != kBom) out += eol;
    out += "[" + std::string(section) + "]";
    out += eol;
    out += keyLine;
    out += eol;
}

// The value of the key in the file at path, when the file may be used and holds it.
std::optional<std::string> ReadValue(std::string_view section, std::string_view key,
                                     const std::string& path) {
    const profile_files::FileBytes file = profile_files::ReadSettingsFile(path, kMaxProfileBytes);
    if (file.state != profile_files::FileState::Read) return std::nullopt;
    return ParseProfileValue(file.bytes, section, key);
}

}  // namespace

int ProfileIntFromText(std::string_view value) {
    value = Trim(value);
    long result = 0;
    size_t i = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        result = result * 10 + (value[i] - '0');
        if (result > 32767) return 32767;
    }
    return static_cast<int>(result);
}

std::optional<std::string> ParseProfileValue(std::string_view bytes, std::string_view section,
                                             std::string_view key) {
    const std::optional<Decoded> decoded = Decode(bytes);
    if (!decoded) return std::nullopt;
    Parsed p = Parse(decoded->text);
    Location loc = Locate(p, Trim(section), Trim(key));
    if (loc.key < 0) return std::nullopt;
    return std::string(loc.value);
}

std::optional<std::string> EditProfile(std::string_view bytes, std::string_view section,
                                       std::span<const ProfileWrite> writes) {
    for (const ProfileWrite& w : writes)
        if (NamesRefused(section, w.key, w.value)) return std::nullopt;
    std::optional<Decoded> decoded = Decode(bytes);
    if (!decoded) return std::nullopt;
    for (const ProfileWrite& w : writes) Edit(decoded->text, section, w.key, w.value);
    return Encode(*decoded);
}

std::optional<std::string> EditProfile(std::string_view bytes, std::string_view section,
                                       std::string_view key, std::string_view value) {
    const ProfileWrite write{key, std::string(value)};
    return EditProfile(bytes, section, std::span(&write, 1));
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path) {
    const std::optional<std::string> value = ReadValue(section, key, path);
    return value ? ProfileIntFromText(*value) : defaultValue;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& path) {
    std::optional<std::string> value = ReadValue(section, key, path);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool WritePrivateProfileStrings(std::string_view section, std::span<const ProfileWrite> writes,
                                const std::string& path) {
    if (writes.empty()) return true;
    // Refused names are told before anything on the disk is touched.
    for (const ProfileWrite& w : writes)
        if (NamesRefused(section, w.key, w.value)) return false;
    return profile_files::ReplaceSettingsFile(path, kMaxProfileBytes,
                                              [&](const profile_files::FileBytes& old) {
                                                  return EditProfile(old.bytes, section, writes);
                                              });
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& path) {
    const ProfileWrite write{key, std::string(value)};
    return WritePrivateProfileStrings(section, std::span(&write, 1), path);
}

std::string ResolveSettingsPath(std::string_view fileName, const std::string& exeDir,
                                std::string_view folderName) {
    const fs::path beside = PathFromUtf8(exeDir) / PathFromUtf8(fileName);
    if (folderName.empty() || profile_files::TrustedBesideProgram(Utf8FromPath(beside)))
        return Utf8FromPath(beside);
    const std::string config = profile_files::UserConfigFolder();
    if (config.empty()) return {};
    return Utf8FromPath(PathFromUtf8(config) / PathFromUtf8(folderName) / PathFromUtf8(fileName));
}

}  // namespace plat
