// SPDX-License-Identifier: MIT
// DOS file services through interrupt 21h. A failing device raises
// interrupt 24h, whose handler fails the call and notes the device's code;
// such a failure is reported as 150 + that code.
#include "platform/dos_files.h"

#include "platform/dos/dos_runtime.h"
#include "platform/dos/real_mode.h"

namespace {

constexpr std::size_t NameCapacity = 128;

// A name as DOS wants it: zero-terminated, cut to what a DOS path can hold.
struct AsciizName {
  char text[NameCapacity];
  explicit AsciizName(std::string_view name) {
    std::size_t length = name.size() < NameCapacity - 1 ? name.size() : NameCapacity - 1;
    for (std::size_t i = 0; i < length; ++i) text[i] = name[i];
    text[length] = '\0';
  }
};

// One file call: the DOS error number, or 0 when the carry came back clear.
platform::DosError FileCall(dos::Registers& r) {
  DosDeviceErrorPending = 0;
  const bool failed = dos::Interrupt<0x21>(r);
  if (!failed) return 0;
  if (DosDeviceErrorPending)
    return static_cast<platform::DosError>(platform::dos_error::DeviceErrorBase + DosDeviceError);
  return r.ax;
}

}  // namespace

namespace platform {

bool FindFirst(std::string_view pattern, std::uint8_t attributes) {
  // The search writes its result record into the disk transfer area, which
  // by default lies over the command tail; it gets a record of its own.
  static std::uint8_t searchRecord[43];
  dos::Registers r;
  r.ax = dos::Word(0x1A, 0);
  r.dx = dos::NearOffset(searchRecord);
  dos::Interrupt<0x21>(r);
  const AsciizName name(pattern);
  r = {};
  r.ax = dos::Word(0x4E, 0);
  r.cx = attributes;
  r.dx = dos::NearOffset(name.text);
  return FileCall(r) == 0;
}

DosError OpenFile(std::string_view name, OpenMode mode, FileHandle& handle) {
  const AsciizName asciiz(name);
  dos::Registers r;
  r.ax = dos::Word(0x3D, static_cast<std::uint8_t>(mode));
  r.dx = dos::NearOffset(asciiz.text);
  const DosError error = FileCall(r);
  if (error == 0) handle = r.ax;
  return error;
}

DosError SeekFile(FileHandle handle, SeekOrigin origin, std::int32_t distance,
                  std::uint32_t& position) {
  const auto raw = static_cast<std::uint32_t>(distance);
  dos::Registers r;
  r.ax = dos::Word(0x42, static_cast<std::uint8_t>(origin));
  r.bx = handle;
  r.cx = static_cast<std::uint16_t>(raw >> 16);
  r.dx = static_cast<std::uint16_t>(raw);
  const DosError error = FileCall(r);
  if (error == 0) position = static_cast<std::uint32_t>(r.dx) << 16 | r.ax;
  return error;
}

DosError ReadFile(FileHandle handle, void* buffer, std::uint16_t count, std::uint16_t& bytesRead) {
  dos::Registers r;
  r.ax = dos::Word(0x3F, 0);
  r.bx = handle;
  r.cx = count;
  r.dx = dos::NearOffset(buffer);
  const DosError error = FileCall(r);
  bytesRead = error == 0 ? r.ax : 0;
  return error;
}

DosError CloseFile(FileHandle handle) {
  dos::Registers r;
  r.ax = dos::Word(0x3E, 0);
  r.bx = handle;
  return FileCall(r);
}

// A few KiB: the program, its data, its stack and the window heap share one
// 64 KiB segment, and the heap must keep room for several full-screen windows.
ReadBuffer TextReadBuffer() {
  static std::uint8_t bytes[4096];
  return {bytes, sizeof bytes};
}

}  // namespace platform
