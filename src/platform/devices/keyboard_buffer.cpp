// SPDX-License-Identifier: MIT
// The keyboard buffer as a ring of key words.
#include "platform/devices/keyboard_buffer.h"

namespace devices {

bool KeyboardBuffer::Put(std::uint16_t key) {
  if (count_ == Capacity) return false;
  keys_[(head_ + count_) % Capacity] = key;
  ++count_;
  return true;
}

void KeyboardBuffer::PressBreak() {
  breakFlag_ = true;
  Put(0x0000);
}

std::uint16_t KeyboardBuffer::Take() {
  if (count_ == 0) return 0;
  const std::uint16_t key = keys_[head_];
  head_ = (head_ + 1) % Capacity;
  --count_;
  return key;
}

}  // namespace devices
