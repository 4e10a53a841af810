// SPDX-License-Identifier: MIT
#pragma once
// A length-prefixed byte string of at most N characters, the text type every
// part of the program passes around. Assignment and appending cut silently at
// the capacity; nothing here allocates.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qot {

template <std::size_t N>
class ShortString {
  static_assert(N >= 1 && N <= 255, "a short string holds 1..255 characters");

 public:
  static constexpr std::size_t Capacity = N;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  constexpr ShortString() = default;
  /// Copies `text`, cut to the first N characters.
  constexpr ShortString(std::string_view text) {
    Assign(text);
  }  // NOLINT(google-explicit-constructor)
  /// Copies a zero-terminated text, cut to the first N characters.
  constexpr ShortString(const char* text) {  // NOLINT(google-explicit-constructor)
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    Assign(std::string_view(text, length));
  }
  /// Copies another short string, cut to the first N characters.
  template <std::size_t M>
  constexpr ShortString(const ShortString<M>& other) {  // NOLINT(google-explicit-constructor)
    Assign(other.View());
  }
  template <std::size_t M>
  constexpr ShortString& operator=(const ShortString<M>& other) {
    Assign(other.View());
    return *this;
  }
  constexpr ShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  /// Replaces the content with `text`, cut to N.
  constexpr void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    for (std::size_t i = 0; i < length_; ++i) chars_[i] = static_cast<std::uint8_t>(text[i]);
  }

  /// Adds one byte at the end; a full string stays unchanged.
  constexpr void Append(std::uint8_t byte) {
    if (length_ < N) chars_[length_++] = byte;
  }
  /// Adds the text at the end, as much of it as fits.
  constexpr void Append(std::string_view text) {
    for (char c : text) Append(static_cast<std::uint8_t>(c));
  }
  template <std::size_t M>
  constexpr void Append(const ShortString<M>& other) {
    Append(other.View());
  }

  /// Drops the first `count` characters (all of them when count >= length).
  constexpr void RemovePrefix(std::size_t count) {
    if (count >= length_) {
      length_ = 0;
      return;
    }
    for (std::size_t i = count; i < length_; ++i) chars_[i - count] = chars_[i];
    length_ = static_cast<std::uint8_t>(length_ - count);
  }
  constexpr void Clear() { length_ = 0; }

  /// 0-based index of the first `byte`, or npos.
  constexpr std::size_t Find(std::uint8_t byte) const {
    for (std::size_t i = 0; i < length_; ++i)
      if (chars_[i] == byte) return i;
    return npos;
  }

  constexpr std::size_t Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  /// 0-based byte access; the caller keeps i below Length().
  constexpr std::uint8_t operator[](std::size_t i) const { return chars_[i]; }
  constexpr std::uint8_t& operator[](std::size_t i) { return chars_[i]; }
  std::string_view View() const { return {reinterpret_cast<const char*>(chars_.data()), length_}; }

  template <std::size_t M>
  constexpr bool operator==(const ShortString<M>& other) const {
    if (length_ != other.Length()) return false;
    for (std::size_t i = 0; i < length_; ++i)
      if (chars_[i] != other[i]) return false;
    return true;
  }
  constexpr bool operator==(std::string_view text) const {
    if (length_ != text.size()) return false;
    for (std::size_t i = 0; i < length_; ++i)
      if (chars_[i] != static_cast<std::uint8_t>(text[i])) return false;
    return true;
  }

 private:
  std::uint8_t length_ = 0;
  std::array<std::uint8_t, N> chars_{};
};

}  // namespace qot
