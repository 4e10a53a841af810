// SPDX-License-Identifier: MIT
// The little of the C++ runtime that qotview needs, so that the program
// loads no C++ runtime library at start: a quote of the day at every login
// pays for each shared library it maps and relocates. qotview's code is
// compiled without exceptions and run-time type information (see
// qot_without_cxx_runtime in CMake); what remains are the allocation
// functions, which the language lets a program replace, and the standard
// library's error hooks, which its containers call on a failed allocation or
// a misuse. qotview links with --as-needed: should its code come to need
// another piece of the runtime, the runtime library is loaded again, and the
// package test, which lists the libraries the program loads, says so.
//
// Measured with readelf -d on Debian bookworm, qotview loads only the C
// library and terminfo when built: with Debian's hardening flags at -O2 by
// GCC 12 (the package), with -D_GLIBCXX_ASSERTIONS, at -O0 (noopt), by
// clang 14, and cross-built for armhf (ARM EABI); these configurations are
// what the hooks below cover, and tests/distribution builds each of them.
// The sanitizers' build loads their runtimes, C++ libraries themselves.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

#include "platform/host/terminal_session.h"
#include "platform/host/write_all.h"

namespace {

// Without exceptions a failure cannot be handed back: the terminal is put
// back first, so that the message lands on the normal screen, and the abort
// then ends the run as any other crash does (its handler restores again,
// which does nothing the second time).
[[noreturn]] void Fail(std::initializer_list<const char*> what) {
  host::RestoreTerminal();
  host::WriteAll(STDERR_FILENO, "qotview: ", 9);
  for (const char* part : what) host::WriteAll(STDERR_FILENO, part, std::strlen(part));
  host::WriteAll(STDERR_FILENO, "\n", 1);
  std::abort();
}

[[noreturn]] void Fail(const char* what) { Fail({what}); }

}  // namespace

// AddressSanitizer brings its own allocation functions, which also check that
// each block goes back the way it came.
#if !defined(__SANITIZE_ADDRESS__)
namespace {

void* Allocate(std::size_t size) {
  // malloc(0) may answer null; an allocation of nothing must not.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) Fail("out of memory");
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
#endif

// The hooks through which the standard library's inline code reports; the
// library's own versions would throw. The library declares them noreturn in
// GNU's spelling, which alone may follow on a later declaration: clang
// refuses a standard [[noreturn]] that was not on the first one.
namespace std {
[[gnu::noreturn]] void __throw_bad_alloc() { Fail("out of memory"); }
[[gnu::noreturn]] void __throw_bad_array_new_length() { Fail("out of memory"); }
[[gnu::noreturn]] void __throw_length_error(const char* what) { Fail(what); }
[[gnu::noreturn]] void __throw_logic_error(const char* what) { Fail(what); }
[[gnu::noreturn]] void __throw_out_of_range_fmt(const char* format, ...) { Fail(format); }
[[gnu::noreturn]] void __throw_bad_function_call() { Fail("call through an empty function object"); }
// The checks that -D_GLIBCXX_ASSERTIONS (a hardening flag distributions use)
// adds to the containers' inline code report a broken precondition here.
[[gnu::noreturn]] void __glibcxx_assert_fail(const char* file, int line, const char* function,
                                        const char* condition) noexcept {
  char number[12];
  char* digit = number + sizeof number;
  *--digit = '\0';
  auto rest = static_cast<unsigned>(line);
  do {
    *--digit = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  Fail({file, ":", digit, ": ", function, ": assertion '", condition, "' failed"});
}
}  // namespace std

// The library declares its own instantiation of std::allocator<char>, so an
// unoptimised build (-O0, DEB_BUILD_OPTIONS=noopt), which does not inline
// the allocator's trivial members, would call the library's copies of them;
// the program instantiates them itself instead.
template class std::allocator<char>;

// ARM's C++ ABI registers the destructors of static objects through the
// runtime's __aeabi_atexit, which only reorders the arguments for the C
// library's __cxa_atexit.
#if defined(__ARM_EABI__)
extern "C" int __cxa_atexit(void (*destroy)(void*), void* object, void* dsoHandle);
extern "C" int __aeabi_atexit(void* object, void (*destroy)(void*), void* dsoHandle) {
  return __cxa_atexit(destroy, object, dsoHandle);
}
#endif
