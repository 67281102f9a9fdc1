// A private profile file bound to one section: integer reads and writes, each opening,
// reading or writing and closing the file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

class TProfile {
  public:
    // The file's place is found once, at the first read or write under a running platform: an
    // existing file of that name beside the program wins when it is the user's and no one
    // else's to change, otherwise the user's configuration folder of the program. Until then,
    // or without a configuration folder, reads answer the defaults and writes do nothing.
    TProfile(const char* section, const char* fileName);

    int16_t GetInt(const char* key, int defaultValue = 0) const;
    // The key's text without the blanks round it; the default when the key is missing.
    std::string GetString(const char* key, const char* defaultValue = "") const;
    bool WriteInt(const char* key, int value);
    bool WriteString(const char* key, const std::string& value);
    // Several keys at once, in their order, each written as WriteInt writes it, in one
    // replacement of the file: after a crash at any instant it holds all of them or none.
    struct Entry {
        const char* key;
        int value;
    };
    bool WriteInts(std::initializer_list<Entry> entries);

    const std::string& Section() const { return section_; }
    const std::string& FileName() const;
    // Tests point the profile at a file of their own.
    void SetFileName(const std::string& path);

  private:
    std::string section_;
    std::string name_;
    mutable std::string fileName_;
    mutable bool placed_ = false;
};
