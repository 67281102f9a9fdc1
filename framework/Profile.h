// A private profile file bound to one section: integer reads and writes, each opening,
// reading or writing and closing the file.
#pragma once

#include <cstdint>
#include <string>

class TProfile {
  public:
    // The file name is resolved once, here: an existing file of that name beside the program
    // wins, otherwise the user's configuration folder.
    TProfile(const char* section, const char* fileName);

    int16_t GetInt(const char* key, int defaultValue = 0) const;
    bool WriteInt(const char* key, int value);

    const std::string& Section() const { return section_; }
    const std::string& FileName() const { return fileName_; }
    // Tests point the profile at a file of their own.
    void SetFileName(const std::string& path) { fileName_ = path; }

  private:
    std::string section_;
    std::string fileName_;
};
