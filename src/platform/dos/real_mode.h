// SPDX-License-Identifier: MIT
#pragma once
// Real-mode building blocks of the DOS backend: software interrupts with a
// register set, far loads and stores through ES, and near offsets of
// pointers. The program is a .COM image, so CS = DS = ES = SS throughout;
// every block here that touches ES, BP or the direction flag puts it back,
// because the compiler's own string instructions rely on ES = DS.

#include <cstdint>

namespace dos {

/// The general registers an interrupt service takes and gives back.
struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
};

/// Raises software interrupt `Vector` with `r`; gives the registers back as
/// the service leaves them and returns the carry flag (set: the call failed).
template <std::uint8_t Vector>
inline bool Interrupt(Registers& r) {
  bool carry;
  asm volatile(
      "pushl %%ebp\n\t"
      "push %%es\n\t"
      "int %[vector]\n\t"
      "pop %%es\n\t"
      "popl %%ebp\n\t"
      "cld"
      : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di), "=@ccc"(carry)
      : [vector] "i"(Vector)
      : "memory");
  return carry;
}

/// Raises interrupt `Vector` with the four registers of `set` (any struct
/// with ax, bx, cx, dx) and writes them back as the service leaves them.
template <std::uint8_t Vector, class RegisterSet>
inline void InterruptWithFour(RegisterSet& set) {
  Registers r;
  r.ax = set.ax;
  r.bx = set.bx;
  r.cx = set.cx;
  r.dx = set.dx;
  Interrupt<Vector>(r);
  set.ax = r.ax;
  set.bx = r.bx;
  set.cx = r.cx;
  set.dx = r.dx;
}

/// Builds AX from its two halves.
constexpr std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}
constexpr std::uint8_t High(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
constexpr std::uint8_t Low(std::uint16_t word) { return static_cast<std::uint8_t>(word); }

/// The offset of a near pointer within the program's segment.
inline std::uint16_t NearOffset(const volatile void* pointer) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

/// One byte at segment:offset.
inline std::uint8_t FarLoadByte(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value;
  asm volatile("push %%es\n\tmov %[seg], %%es\n\tmovb %%es:(%%di), %[val]\n\tpop %%es"
               : [val] "=q"(value)
               : [seg] "r"(segment), "D"(offset)
               : "memory");
  return value;
}

/// One word at segment:offset, low byte at the lower address.
inline std::uint16_t FarLoadWord(std::uint16_t segment, std::uint16_t offset) {
  std::uint16_t value;
  asm volatile("push %%es\n\tmov %[seg], %%es\n\tmovw %%es:(%%di), %[val]\n\tpop %%es"
               : [val] "=r"(value)
               : [seg] "r"(segment), "D"(offset)
               : "memory");
  return value;
}

/// Stores one byte at segment:offset.
inline void FarStoreByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  asm volatile("push %%es\n\tmov %[seg], %%es\n\tmovb %[val], %%es:(%%di)\n\tpop %%es"
               :
               : [seg] "r"(segment), "D"(offset), [val] "q"(value)
               : "memory");
}

/// Stores one word at segment:offset.
inline void FarStoreWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
  asm volatile("push %%es\n\tmov %[seg], %%es\n\tmovw %[val], %%es:(%%di)\n\tpop %%es"
               :
               : [seg] "r"(segment), "D"(offset), [val] "r"(value)
               : "memory");
}

}  // namespace dos
