// The resource embedder: reads the manifests (lines "TYPE NAME FILE", FILE relative to the
// manifest's folder, '#' starts a comment) and writes one C++ source that pulls every named
// file into the object with the assembler's .incbin, plus the table that finds them by type and
// name. Also writes a depfile naming every manifest and file, so the build runs it again when
// any of them changes.
//
// Usage: tw_embed [--form=elf|coff|wasm] OUT.cpp DEPFILE MANIFEST...
// The form is the object format's assembler dialect: elf (the default) keeps the bytes in
// .rodata; coff (Windows' PE/COFF) in .rdata, without symbol visibility, which it has not;
// wasm gives each its own data section with its size, as WebAssembly objects need.
// Exits 1 with "manifest:line: message" on a missing file, an unknown type, a malformed line or
// a duplicate TYPE+NAME; no output is left behind then.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string type;
    std::string name;
    std::string path;  // absolute
    std::uintmax_t size = 0;
};

const char* const kTypes[] = {"BITMAP", "RCDATA", "WAVE", "ICON", "FONT", "DIALOG"};

enum class Form { Elf, Coff, Wasm };

// Where the assembler's bytes go and how it is left again, by form.
const char* SectionOpen(Form form) {
    return form == Form::Elf    ? ".pushsection .rodata\n"
           : form == Form::Coff ? ".section .rdata,\"dr\"\n"
                                : "";
}
const char* SectionClose(Form form) {
    return form == Form::Elf ? ".popsection\n" : form == Form::Coff ? ".text\n" : "";
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A C++ string literal holding s.
std::string Literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A path inside the assembler's quoted .incbin operand, itself inside a C++ literal.
std::string AsmQuoted(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return "\"" + out + "\"";
}

// A path as make-style depfiles spell it.
std::string DepEscaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '\\' || c == '#') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

bool ReadManifest(const fs::path& manifest, std::vector<Entry>& entries,
                  std::map<std::string, std::string>& seen) {
    std::ifstream in(manifest, std::ios::binary);
    if (!in) {
        std::cerr << manifest.string() << ": cannot be read\n";
        return false;
    }
    const fs::path folder = fs::absolute(manifest).parent_path();
    bool ok = true;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = manifest.string() + ":" + std::to_string(number) + ": ";
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string type, name;
        words >> type >> name;
        std::string file;
        std::getline(words, file);
        file = Trim(file);
        if (type.empty() || name.empty() || file.empty()) {
            std::cerr << where << "expected TYPE NAME FILE, got '" << line << "'\n";
            ok = false;
            continue;
        }
        type = Upper(type);
        if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes)) {
            std::cerr << where << "unknown type '" << type
                      << "' (one of BITMAP, RCDATA, WAVE, ICON, FONT, DIALOG)\n";
            ok = false;
            continue;
        }
        const std::string key = type + " " + Upper(name);
        if (auto it = seen.find(key); it != seen.end()) {
            std::cerr << where << "duplicate resource " << type << " " << name
                      << " (first named at " << it->second << ")\n";
            ok = false;
            continue;
        }
        seen[key] = manifest.string() + ":" + std::to_string(number);
        const fs::path path = (folder / file).lexically_normal();
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            std::cerr << where << "file '" << file << "' not found (looked for " << path.string()
                      << ")\n";
            ok = false;
            continue;
        }
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec) {
            std::cerr << where << "file '" << file << "' cannot be read: " << ec.message() << "\n";
            ok = false;
            continue;
        }
        entries.push_back({type, name, path.string(), size});
    }
    return ok;
}

std::string Generate(const std::vector<Entry>& entries, Form form) {
    std::ostringstream out;
    out << "// Generated by tools/build/embed from the resource manifests; do not edit.\n"
           "#include \"platform/resource/Resources.h\"\n\n";
    if (!entries.empty()) {
        out << "asm(" << Literal(SectionOpen(form)) << "\n";
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string sym = "tarnwick_resource_" + std::to_string(i);
            if (form == Form::Wasm)
                out << "    " << Literal(".section .rodata." + sym + ",\"\",@\n") << "\n";
            out << "    " << Literal(".balign 16\n") << "\n"
                << "    " << Literal(".globl " + sym + "\n") << "\n";
            if (form != Form::Coff) out << "    " << Literal(".hidden " + sym + "\n") << "\n";
            out << "    " << Literal(sym + ":\n") << "\n"
                << "    " << Literal(".incbin " + AsmQuoted(entries[i].path) + "\n")
                << "\n"
                // One byte past the end, so that an empty file still has an address of its own.
                << "    " << Literal(".byte 0\n") << "\n";
            if (form == Form::Wasm)
                out << "    "
                    << Literal(".size " + sym + ", " + std::to_string(entries[i].size + 1) + "\n")
                    << "\n";
        }
        out << "    " << Literal(SectionClose(form)) << ");\n\n";
        for (size_t i = 0; i < entries.size(); ++i)
            out << "extern \"C\" const uint8_t tarnwick_resource_" << i << "[];\n";
        out << "\nnamespace {\nconst plat::ResourceEntry kTable[] = {\n";
        for (size_t i = 0; i < entries.size(); ++i)
            out << "    {" << Literal(entries[i].type) << ", " << Literal(entries[i].name)
                << ", tarnwick_resource_" << i << ", " << entries[i].size << "u},\n";
        out << "};\n}  // namespace\n\n"
               "const plat::ResourceEntry* const plat::detail::kProgramResources = kTable;\n"
               "const size_t plat::detail::kProgramResourceCount = sizeof kTable / sizeof "
               "kTable[0];\n";
    } else {
        out << "const plat::ResourceEntry* const plat::detail::kProgramResources = nullptr;\n"
               "const size_t plat::detail::kProgramResourceCount = 0;\n";
    }
    return out.str();
}

// Writes beside the target and renames, so a failed run never leaves half a file.
bool WriteFile(const fs::path& target, const std::string& text) {
    const fs::path temp = target.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << temp.string() << ": cannot be written\n";
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::cerr << target.string() << ": cannot be written: " << ec.message() << "\n";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Form form = Form::Elf;
    int first = 1;
    if (argc > 1 && std::string(argv[1]).rfind("--form=", 0) == 0) {
        const std::string name = std::string(argv[1]).substr(7);
        if (name == "wasm") {
            form = Form::Wasm;
        } else if (name == "coff") {
            form = Form::Coff;
        } else if (name != "elf") {
            std::cerr << "tw_embed: unknown form '" << name << "' (one of elf, coff, wasm)\n";
            return 2;
        }
        ++first;
    }
    if (argc - first < 2) {
        std::cerr << "usage: tw_embed [--form=elf|coff|wasm] OUT.cpp DEPFILE MANIFEST...\n";
        return 2;
    }
    const fs::path outPath = argv[first];
    const fs::path depPath = argv[first + 1];
    std::vector<fs::path> manifests(argv + first + 2, argv + argc);
    std::sort(manifests.begin(), manifests.end());

    std::vector<Entry> entries;
    std::map<std::string, std::string> seen;
    bool ok = true;
    for (const fs::path& m : manifests) ok = ReadManifest(m, entries, seen) && ok;
    if (!ok) {
        std::error_code ec;
        fs::remove(outPath, ec);
        std::cerr << "tw_embed: resources not embedded\n";
        return 1;
    }

    std::string deps = DepEscaped(fs::absolute(outPath).string()) + ":";
    for (const fs::path& m : manifests) deps += " \\\n  " + DepEscaped(fs::absolute(m).string());
    for (const Entry& e : entries) deps += " \\\n  " + DepEscaped(e.path);
    deps += "\n";

    if (!WriteFile(depPath, deps) || !WriteFile(outPath, Generate(entries, form))) return 1;
    return 0;
}
