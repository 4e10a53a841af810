// SPDX-License-Identifier: MIT
#pragma once
// One table of DOS file requests with the answers DOS gives, run against each
// backend that answers them itself (the simulated PC and the terminal host):
// both must answer every request alike, so a viewer test that passes on the
// simulator holds on the terminal too. What only a disk does (holding files)
// each backend does its own way through a Disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace dos_file_requests {

enum class Request : std::uint8_t {
  FindFirst,  ///< 4Eh: `name` with attributes `value`; answer "found" or "none"
  Open,       ///< 3Dh: `name` in mode `value`; answer "ok" or "error N"; keeps the handle
  Read,       ///< 3Fh: `count` bytes from the handle; answer the bytes read or "error N"
  Seek,       ///< 42h: by `count` from origin `value`; answer "at N" or "error N"
  Close,      ///< 3Eh: the handle; answer "ok" or "error N"
};

struct Step {
  Request request;
  std::string name;
  std::uint8_t value = 0;
  std::int32_t count = 0;
  int handle = -1;  ///< -1: the handle the last open gave
  std::string answer;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

/// What a disk does, as one backend does it. Paths use `\` between
/// directories and are relative to the current directory.
struct Disk {
  std::function<void()> empty;  ///< no file, every handle closed
  std::function<void(const std::string& path, const std::string& bytes, bool readOnly)> addFile;
  std::function<void(const std::string& path)> addDirectory;
};

inline std::string Error(platform::DosError error) {
  return error == 0 ? "ok" : "error " + std::to_string(error);
}

inline Step Find(std::string name, std::uint8_t attributes, bool found) {
  return {Request::FindFirst, std::move(name), attributes, 0, -1, found ? "found" : "none"};
}
inline Step Open(std::string name, platform::OpenMode mode, platform::DosError error = 0) {
  return {Request::Open, std::move(name), static_cast<std::uint8_t>(mode), 0, -1, Error(error)};
}
inline Step Read(std::int32_t count, std::string bytes, int handle = -1) {
  return {Request::Read, "", 0, count, handle, "'" + bytes + "'"};
}
inline Step ReadFails(int handle, platform::DosError error) {
  return {Request::Read, "", 0, 1, handle, Error(error)};
}
inline Step Seek(platform::SeekOrigin origin, std::int32_t distance, std::uint32_t position) {
  return {Request::Seek, "", static_cast<std::uint8_t>(origin),
          distance,      -1, "at " + std::to_string(position)};
}
inline Step Close(platform::DosError error = 0, int handle = -1) {
  return {Request::Close, "", 0, 0, handle, Error(error)};
}

/// The answer the backend gives to `step`; `handle` is the last open's.
inline std::string Perform(const Step& step, platform::FileHandle& handle) {
  const platform::FileHandle target =
      step.handle < 0 ? handle : static_cast<platform::FileHandle>(step.handle);
  switch (step.request) {
    case Request::FindFirst:
      return platform::FindFirst(step.name, step.value) ? "found" : "none";
    case Request::Open:
      return Error(
          platform::OpenFile(step.name, static_cast<platform::OpenMode>(step.value), handle));
    case Request::Read: {
      std::string bytes(static_cast<std::size_t>(step.count), '\0');
      std::uint16_t got = 0;
      const platform::DosError error =
          platform::ReadFile(target, bytes.data(), static_cast<std::uint16_t>(step.count), got);
      return error != 0 ? Error(error) : "'" + bytes.substr(0, got) + "'";
    }
    case Request::Seek: {
      std::uint32_t position = 0;
      const platform::DosError error = platform::SeekFile(
          target, static_cast<platform::SeekOrigin>(step.value), step.count, position);
      return error != 0 ? Error(error) : "at " + std::to_string(position);
    }
    case Request::Close:
      return Error(platform::CloseFile(target));
  }
  return "?";
}

/// The disk every case starts from.
inline void Prepare(const Disk& disk) {
  disk.empty();
  disk.addFile("FAMOUS.QOT", "0123456789", false);
  disk.addFile("README", "r", false);
  disk.addFile("RO.QOT", "ro", true);
  disk.addFile("wisdom-of-ages.qot", "long", false);
  disk.addDirectory("D.QOT");
  disk.addDirectory("DATA");
  disk.addFile("DATA\\INNER.TXT", "inner", false);
}

inline std::vector<Case> Cases() {
  using platform::OpenMode;
  using platform::SeekOrigin;
  constexpr std::uint8_t Any = platform::AnyEntryAttribute;
  constexpr std::uint8_t Directories = platform::attribute::Directory;
  std::vector<Case> cases = {
      {"find first: names in any case, wildcards on the padded 8.3 form",
       {Find("famous.qot", 0, true), Find("FAMOUS.QOT", Any, true), Find("f?mous.qot", 0, true),
        Find("famous?.qot", 0, true), Find("*x.qot", 0, true), Find("*.qot", 0, true),
        Find("fam*", 0, false), Find("fam*.*", 0, true), Find("famous.q??", 0, true),
        Find("famous.q", 0, false), Find("?????.qot", 0, true) /* RO.QOT, padding and all */,
        Find("fam?.qot", 0, false), Find("read*", 0, true), Find("readme.*", 0, true),
        Find("missing.qot", Any, false)}},
      {"find first: a name is cut to 8.3 as DOS cuts it",
       {Find("famous.qotx", 0, true), Find("famousxyz.qot", 0, false)}},
      {"find first: a long entry answers to its own name only",
       {Find("WISDOM-OF-AGES.QOT", 0, true), Find("wisdom-o.qot", Any, false),
        Find("wisdom*.qot", Any, false)}},
      {"find first: directories only when asked for, paths followed",
       {Find("d.qot", 0, false), Find("d.qot", Directories, true), Find("d.qot", Any, true),
        Find("data", Any, true), Find("data\\inner.txt", 0, true), Find("DATA\\*.TXT", 0, true),
        Find("nodir\\famous.qot", Any, false), Find("data\\famous.qot", Any, false)}},
      {"open and read to the end and past it",
       {Open("famous.qot", OpenMode::ReadOnly), Read(4, "0123"), Read(100, "456789"), Read(8, ""),
        Read(1, ""), Close(), Close(platform::dos_error::InvalidHandle)}},
      {"seek: the size from the end, then read from a position",
       {Open("Famous.Qot", OpenMode::ReadOnly), Seek(SeekOrigin::Current, 0, 0),
        Seek(SeekOrigin::End, 0, 10), Seek(SeekOrigin::Start, 6, 6), Read(8, "6789"),
        Seek(SeekOrigin::Current, -3, 7), Read(2, "78"), Seek(SeekOrigin::End, 2, 12), Read(4, ""),
        Close()}},
      {"open modes: a read-only file opens for reading only",
       {Open("ro.qot", OpenMode::ReadWrite, platform::dos_error::AccessDenied),
        Open("RO.QOT", OpenMode::WriteOnly, platform::dos_error::AccessDenied),
        Open("ro.qot", OpenMode::ReadOnly), Read(10, "ro"), Close(),
        Open("famous.qot", OpenMode::ReadWrite), Close()}},
      {"open errors: wildcards, directories, missing names and paths",
       {Open("famous?.qot", OpenMode::ReadOnly, platform::dos_error::FileNotFound),
        Open("*x.qot", OpenMode::ReadOnly, platform::dos_error::FileNotFound),
        Open("d.qot", OpenMode::ReadOnly, platform::dos_error::AccessDenied),
        Open("missing.qot", OpenMode::ReadOnly, platform::dos_error::FileNotFound),
        Open("nodir\\famous.qot", OpenMode::ReadOnly, platform::dos_error::PathNotFound),
        Open("data\\inner.txt", OpenMode::ReadOnly), Read(9, "inner"), Close()}},
      {"open: a name is cut to 8.3; a long entry opens by its own name",
       {Open("famous.qotx", OpenMode::ReadOnly), Read(2, "01"), Close(),
        Open("Wisdom-Of-Ages.qot", OpenMode::ReadOnly), Read(9, "long"), Close(),
        Open("wisdom-o.qot", OpenMode::ReadOnly, platform::dos_error::FileNotFound)}},
      {"handles that are not open",
       {ReadFails(0, platform::dos_error::InvalidHandle),
        ReadFails(19, platform::dos_error::InvalidHandle),
        Close(platform::dos_error::InvalidHandle, 200)}},
  };
  Case full{"15 handles, then too many open files", {}};
  for (int i = 0; i < 15; ++i) full.steps.push_back(Open("famous.qot", OpenMode::ReadOnly));
  full.steps.push_back(
      Open("famous.qot", OpenMode::ReadOnly, platform::dos_error::TooManyOpenFiles));
  for (int handle = 5; handle < 20; ++handle) full.steps.push_back(Close(0, handle));
  cases.push_back(full);
  return cases;
}

/// Runs every case on `disk`'s backend, each from the same disk.
inline void ExpectDosAnswers(const Disk& disk) {
  for (const Case& c : Cases()) {
    Prepare(disk);
    platform::FileHandle handle = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      EXPECT_EQ(Perform(step, handle), step.answer)
          << c.name << ", step " << i + 1 << " (" << step.name << ")";
    }
  }
  disk.empty();
}

}  // namespace dos_file_requests
