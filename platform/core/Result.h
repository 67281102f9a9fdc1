// What every reader of outside bytes (bitmaps, sounds, the help file, the facts) returns: the
// value it read, or the first thing wrong with the bytes. A reader never aborts and never
// reports; whoever asked for the bytes decides what the error means and reports it once.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace plat {

struct ReadError {
    std::string message;
    int line = 0;  // the line of a text it is about, from 1; 0 when it is about no line

    // "line 12: link to unknown topic \"scores\"", or the message alone.
    std::string ToString() const {
        return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
    }
};

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(ReadError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // The value; only when Ok().
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }

    // Why there is no value; only when !Ok().
    const ReadError& Error() const { return std::get<1>(state_); }

  private:
    std::variant<T, ReadError> state_;
};

// A failed read: `return Fail("the image has no data chunk");`.
inline ReadError Fail(std::string message, int line = 0) {
    return {std::move(message), line};
}

}  // namespace plat
