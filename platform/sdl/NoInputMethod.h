// How the desktop starts SDL without Xlib's input method, in a header of its own so that the
// bare window the program is measured against (bench/bare_window.cpp) starts SDL the same way.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace plat {

// Xlib's input method is no use to a program that takes keys, not text, and opening it is the
// dearest part of SDL's start: the locale's Compose table, half a megabyte, is read and parsed.
// SDL opens it while the video starts, with the modifiers XMODIFIERS names; naming an input
// method server that no server is gives no input method at all. The user's value is put back
// once the video has started.
class NoInputMethodWhileStarting {
  public:
    NoInputMethodWhileStarting() {
#ifdef __unix__
        if (const char* old = std::getenv("XMODIFIERS")) saved_ = old;
        setenv("XMODIFIERS", "@im=no-input-method", 1);
#endif
    }
    ~NoInputMethodWhileStarting() {
#ifdef __unix__
        if (saved_)
            setenv("XMODIFIERS", saved_->c_str(), 1);
        else
            unsetenv("XMODIFIERS");
#endif
    }
    NoInputMethodWhileStarting(const NoInputMethodWhileStarting&) = delete;
    NoInputMethodWhileStarting& operator=(const NoInputMethodWhileStarting&) = delete;

  private:
    std::optional<std::string> saved_;
};

}  // namespace plat
