// SPDX-License-Identifier: MIT
#pragma once
// The BIOS keyboard buffer and the break flag as the keyboard interrupt
// leaves them: key words in order of arrival, at most 15, the break key as
// the flag and a 0000h word.

#include <array>
#include <cstddef>
#include <cstdint>

namespace devices {

class KeyboardBuffer {
 public:
  /// Keys the BIOS buffer holds; a key arriving when it is full is lost.
  static constexpr std::size_t Capacity = 15;

  /// A key arrives (scan code high, character low); false when the buffer
  /// was full and the key was lost.
  bool Put(std::uint16_t key);
  /// The break key arrives: the flag goes up and 0000h joins the buffer.
  void PressBreak();

  std::size_t Count() const { return count_; }
  /// Takes the oldest key out; 0000h when none waits.
  std::uint16_t Take();
  /// Empties the buffer; the break flag stays.
  void Discard() { head_ = count_ = 0; }

  bool BreakFlag() const { return breakFlag_; }
  void ClearBreakFlag() { breakFlag_ = false; }

 private:
  std::array<std::uint16_t, Capacity> keys_{};
  std::size_t head_ = 0, count_ = 0;
  bool breakFlag_ = false;
};

}  // namespace devices
