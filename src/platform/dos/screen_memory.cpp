// SPDX-License-Identifier: MIT
// The text screen buffer on a real PC, reached by far loads and stores
// through ES, the colour adapter's status port and the processor's interrupt
// switch.
#include "platform/screen_memory.h"

#include "platform/dos/real_mode.h"

namespace platform {

std::uint8_t LoadScreenByte(ScreenAddress address) {
  return dos::FarLoadByte(address.segment, address.offset);
}

std::uint16_t LoadScreenWord(ScreenAddress address) {
  return dos::FarLoadWord(address.segment, address.offset);
}

void StoreScreenByte(ScreenAddress address, std::uint8_t value) {
  dos::FarStoreByte(address.segment, address.offset, value);
}

void StoreScreenWord(ScreenAddress address, std::uint16_t value) {
  dos::FarStoreWord(address.segment, address.offset, value);
}

void CopyWordsFromScreen(ScreenAddress source, std::uint16_t* destination, std::uint16_t count) {
  // DS points at the screen for the copy; nothing between the two moves of
  // DS touches memory through it but the string instruction.
  std::uint16_t from = source.offset;
  std::uint16_t to = dos::NearOffset(destination);
  asm volatile(
      "push %%ds\n\t"
      "mov %[seg], %%ds\n\t"
      "rep movsw\n\t"
      "pop %%ds"
      : "+S"(from), "+D"(to), "+c"(count)
      : [seg] "r"(source.segment)
      : "memory");
}

void CopyWordsToScreen(const std::uint16_t* source, ScreenAddress destination,
                       std::uint16_t count) {
  std::uint16_t from = dos::NearOffset(source);
  std::uint16_t to = destination.offset;
  asm volatile(
      "push %%es\n\t"
      "mov %[seg], %%es\n\t"
      "rep movsw\n\t"
      "pop %%es"
      : "+S"(from), "+D"(to), "+c"(count)
      : [seg] "r"(destination.segment)
      : "memory");
}

std::uint8_t ReadStatusPort() {
  std::uint8_t value;
  asm volatile("inb %%dx, %%al" : "=a"(value) : "d"(std::uint16_t{0x3DA}));
  return value;
}

void DisableInterrupts() { asm volatile("cli" ::: "memory"); }

void EnableInterrupts() { asm volatile("sti" ::: "memory"); }

}  // namespace platform
