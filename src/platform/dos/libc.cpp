// SPDX-License-Identifier: MIT
// The four memory routines the compiler may call on its own, plus the two
// string helpers the standard headers use. The copies and fills are string
// instructions: the compiler would turn a plain loop back into a call.
#include <cstddef>
#include <cstdint>

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
  void* d = destination;
  const void* s = source;
  asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
  return destination;
}

void* memmove(void* destination, const void* source, std::size_t count) {
  if (destination <= source || count == 0) return memcpy(destination, source, count);
  // Overlapping with the destination above: copy from the last byte down.
  void* d = static_cast<std::uint8_t*>(destination) + count - 1;
  const void* s = static_cast<const std::uint8_t*>(source) + count - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
  return destination;
}

void* memset(void* destination, int value, std::size_t count) {
  void* d = destination;
  asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
  return destination;
}

int memcmp(const void* left, const void* right, std::size_t count) {
  const auto* l = static_cast<const std::uint8_t*>(left);
  const auto* r = static_cast<const std::uint8_t*>(right);
  for (std::size_t i = 0; i < count; ++i)
    if (l[i] != r[i]) return l[i] < r[i] ? -1 : 1;
  return 0;
}

void* memchr(const void* block, int value, std::size_t count) {
  const auto* b = static_cast<const std::uint8_t*>(block);
  for (std::size_t i = 0; i < count; ++i)
    if (b[i] == static_cast<std::uint8_t>(value)) return const_cast<std::uint8_t*>(b + i);
  return nullptr;
}

std::size_t strlen(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

}  // extern "C"
