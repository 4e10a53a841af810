// SPDX-License-Identifier: MIT
// The simulated DOS file services: an in-memory tree of directories and
// files with DOS attributes, handles with positions, names matched without
// regard to case, and failures that a test injects into a chosen call.
#include "platform/dos_files.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices/dos_file_names.h"
#include "platform/sim/sim_dos.h"
#include "platform/sim/sim_log.h"

namespace sim {
namespace {

using namespace platform::dos_error;

// DOS hands out handles 5..19 to a program (0..4 are the standard devices).
constexpr platform::FileHandle FirstHandle = 5;
constexpr platform::FileHandle LastHandle = 19;

// A directory is held twice: as an entry here, so that searches meet it, and as a key in
// DosState::directories, so that Resolve can walk through it.
struct Entry {
  std::string directory;  // the key of the directory holding it
  std::string name;       // as written
  std::uint8_t attributes = ArchiveAttribute;
  std::string bytes;
};

// Shares ownership of the entry, so a handle goes on reading the old bytes after AddEntry puts a
// new entry in its place.
struct OpenFile {
  std::shared_ptr<Entry> entry;
  std::uint32_t position = 0;
};

constexpr std::uint16_t MaxTextReadBuffer = 32768;
// Stands outside DosState, so ResetDos restores the size on offer but leaves these bytes as they
// are.
std::uint8_t TextReadBytes[MaxTextReadBuffer];

struct DosState {
  std::vector<std::shared_ptr<Entry>> entries;
  std::vector<std::string> directories{"\\"};  // keys: upper case, "\" or "\A\B"
  std::string currentDirectory = "\\";
  std::map<platform::FileHandle, OpenFile> handles;
  // Keyed by service and call number; the first call after a reset is number 1.
  std::map<std::pair<DosFunction, int>, platform::DosError> failures;
  // Keyed by the number of the read call, on the same count that failures uses.
  std::map<int, std::uint16_t> shortReads;
  std::map<DosFunction, int> callCounts;
  std::uint16_t textReadBufferSize = MaxTextReadBuffer;
};

DosState& State() {
  static DosState state;
  return state;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }

std::string UpperCase(std::string text) {
  for (char& c : text) c = Upper(c);
  return text;
}

bool DirectoryExists(const std::string& key) {
  for (const std::string& d : State().directories)
    if (d == key) return true;
  return false;
}

// The root's key already ends in a backslash, so it gets no second one: "\" and "a" give "\A",
// "\A" and "b" give "\A\B".
std::string ChildKey(const std::string& directory, const std::string& name) {
  return directory == "\\" ? "\\" + UpperCase(name) : directory + "\\" + UpperCase(name);
}

// "\A\B" gives "\A"; "\A" and the root itself both give "\", so ".." at the root stays there. The
// key must hold a backslash, as every directory key does.
std::string ParentKey(const std::string& key) {
  const std::size_t cut = key.rfind('\\');
  return cut == 0 ? "\\" : key.substr(0, cut);
}

// A path split into the key of its directory and its last component. The
// directory is empty when the path names one that does not exist.
struct ResolvedPath {
  std::string directory;
  std::string name;
};

// Drops a drive prefix, then walks from the root or the current directory. With "\A" current,
// "..\b\f.txt" goes to "\", then "\B", and gives {"\B", "f.txt"}. The last component is not looked
// up, so callers must check both an empty directory and whether the name exists.
ResolvedPath Resolve(std::string path) {
  if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
  std::string directory = State().currentDirectory;
  if (!path.empty() && path[0] == '\\') {
    directory = "\\";
    path.erase(0, 1);
  }
  std::size_t start = 0;
  // Takes only components that a backslash follows; what stands after the last one is the name,
  // empty for a path ending in a backslash.
  for (std::size_t cut; (cut = path.find('\\', start)) != std::string::npos; start = cut + 1) {
    const std::string part = path.substr(start, cut - start);
    if (part.empty() || part == ".") continue;
    directory = part == ".." ? ParentKey(directory) : ChildKey(directory, part);
    if (!DirectoryExists(directory)) return {"", path.substr(cut + 1)};
  }
  return {directory, path.substr(start)};
}

// What a search attribute admits: plain files always, hidden, system and
// directory entries only when asked for, the volume label only with 08h.
bool Admitted(std::uint8_t entryAttributes, std::uint8_t searchAttributes) {
  // A label is settled by its own bit alone, before the other bits are looked at.
  if (entryAttributes & VolumeLabelAttribute) return (searchAttributes & VolumeLabelAttribute) != 0;
  const std::uint8_t special = HiddenAttribute | SystemAttribute | DirectoryAttribute;
  // Leaves the special bits the search did not ask for; one is enough to refuse. A hidden
  // directory searched for with DirectoryAttribute alone keeps its hidden bit and is passed over.
  // Read-only and archive bits never matter here.
  return (entryAttributes & special & ~searchAttributes) == 0;
}

// The entry an open of `name` in `directory` reaches, by DOS's rule.
std::shared_ptr<Entry> FindEntry(const std::string& directory, const std::string& name) {
  // Both lists grow in step, so the index chosen among the names also picks the entry.
  std::vector<std::shared_ptr<Entry>> held;
  std::vector<std::string> names;
  for (const auto& e : State().entries)
    if (e->directory == directory) {
      held.push_back(e);
      names.push_back(e->name);
    }
  const std::optional<std::size_t> opened = devices::EntryOpenedBy(name, names);
  return opened ? held[*opened] : nullptr;
}

// Counts the call and gives the failure injected into it, 0 when none.
platform::DosError InjectedFailure(DosFunction function) {
  DosState& s = State();
  // A service not called before starts from the map's zero, so its first call is number 1. The
  // services ask here before checking their arguments, so calls that fail count too.
  const int nth = ++s.callCounts[function];
  const auto found = s.failures.find({function, nth});
  return found == s.failures.end() ? 0 : found->second;
}

// Hands the error back, so that a service can record its outcome and return it in one statement.
platform::DosError Log(DosFunction function, std::uint32_t b, platform::DosError error,
                       std::uint32_t d = 0) {
  Record({EventKind::DosCall, static_cast<std::uint32_t>(function), b, error, d});
  return error;
}

void AddEntry(const std::string& path, std::uint8_t attributes, const std::string& bytes) {
  const ResolvedPath where = Resolve(path);
  if (where.directory.empty() || where.name.empty()) return;
  auto& entries = State().entries;
  for (auto& e : entries)
    if (e->directory == where.directory && UpperCase(e->name) == UpperCase(where.name)) {
      // A new object replaces the old one instead of being written over it, which keeps the
      // contents seen through open handles unchanged.
      e = std::make_shared<Entry>(Entry{where.directory, where.name, attributes, bytes});
      return;
    }
  entries.push_back(std::make_shared<Entry>(Entry{where.directory, where.name, attributes, bytes}));
}

}  // namespace

void ResetDos() {
  State() = DosState{};
  SetTimeOfDay({0, 0, 0, 0});
}

void AddFile(const std::string& path, const std::string& bytes, std::uint8_t attributes) {
  // The directory bit is masked out because an entry added this way gets no key in directories.
  AddEntry(path, static_cast<std::uint8_t>(attributes & ~DirectoryAttribute), bytes);
}

// Parents must be added first: "\A\B" does nothing while "\A" is missing. Adding a directory again
// replaces its entry but keeps the single key.
void AddDirectory(const std::string& path, std::uint8_t extraAttributes) {
  const ResolvedPath where = Resolve(path);
  if (where.directory.empty() || where.name.empty()) return;
  AddEntry(path, static_cast<std::uint8_t>(DirectoryAttribute | extraAttributes), "");
  const std::string key = ChildKey(where.directory, where.name);
  if (!DirectoryExists(key)) State().directories.push_back(key);
}

void AddVolumeLabel(const std::string& label) {
  // Goes straight into the root without Resolve, so the label's text is never split as a path.
  State().entries.push_back(std::make_shared<Entry>(Entry{"\\", label, VolumeLabelAttribute, ""}));
}

void SetCurrentDirectory(const std::string& path) {
  // The added backslash turns the last component into one that Resolve walks and checks: "\A"
  // becomes "\A\" and gives {"\A", ""}. An unknown path leaves the current directory as it was.
  const ResolvedPath where = Resolve(path + "\\");
  if (!where.directory.empty()) State().currentDirectory = where.directory;
}

// The number counts from the last reset, not from this call: after two opens, the next one is
// number 3. A second failure for the same call replaces the first.
void FailCall(DosFunction function, int nth, platform::DosError error) {
  State().failures[{function, nth}] = error;
}

void FailWithDeviceError(DosFunction function, int nth, std::uint8_t deviceCode) {
  FailCall(function, nth, platform::DeviceError(deviceCode));
}

void ShortenRead(int nth, std::uint16_t maxBytes) { State().shortReads[nth] = maxBytes; }

void SetTextReadBufferSize(std::uint16_t size) {
  // Keeps the size within the array and above zero: 0 becomes 1, and 40000 becomes 32768.
  State().textReadBufferSize = std::clamp<std::uint16_t>(size, 1, MaxTextReadBuffer);
}

int OpenHandleCount() { return static_cast<int>(State().handles.size()); }

}  // namespace sim

namespace platform {

using sim::DosFunction;

bool FindFirst(std::string_view pattern, std::uint8_t attributes) {
  // Comparing the logged error with 0 gives the answer, so each way out is recorded as well.
  if (const DosError failure = sim::InjectedFailure(DosFunction::FindFirst))
    return sim::Log(DosFunction::FindFirst, attributes, failure) == 0;
  const sim::ResolvedPath where = sim::Resolve(std::string(pattern));
  if (where.directory.empty())
    return sim::Log(DosFunction::FindFirst, attributes, sim::PathNotFound) == 0;
  for (const auto& e : sim::State().entries)
    if (e->directory == where.directory && sim::Admitted(e->attributes, attributes) &&
        devices::DosSearchFinds(where.name, e->name))
      return sim::Log(DosFunction::FindFirst, attributes, 0) == 0;
  return sim::Log(DosFunction::FindFirst, attributes, sim::NoMoreFiles) == 0;
}

DosError OpenFile(std::string_view name, OpenMode mode, FileHandle& handle) {
  const auto modeCode = static_cast<std::uint32_t>(mode);
  if (const DosError failure = sim::InjectedFailure(DosFunction::Open))
    return sim::Log(DosFunction::Open, modeCode, failure);
  const sim::ResolvedPath where = sim::Resolve(std::string(name));
  if (where.directory.empty()) return sim::Log(DosFunction::Open, modeCode, sim::PathNotFound);
  // Wildcards are refused before the lookup, so a pattern never opens a file.
  if (devices::HasDosWildcard(where.name))
    return sim::Log(DosFunction::Open, modeCode, sim::FileNotFound);
  const auto entry = sim::FindEntry(where.directory, where.name);
  if (!entry) return sim::Log(DosFunction::Open, modeCode, sim::FileNotFound);
  const bool writing = mode != OpenMode::ReadOnly;
  if ((entry->attributes & (sim::DirectoryAttribute | sim::VolumeLabelAttribute)) ||
      (writing && (entry->attributes & sim::ReadOnlyAttribute)))
    return sim::Log(DosFunction::Open, modeCode, sim::AccessDenied);
  auto& handles = sim::State().handles;
  // The lowest free number is taken, so a closed handle is the first to be reused. With all 15
  // taken the open fails and the caller's handle is left untouched.
  for (FileHandle h = sim::FirstHandle; h <= sim::LastHandle; ++h)
    if (!handles.contains(h)) {
      handles[h] = {entry, 0};
      handle = h;
      return sim::Log(DosFunction::Open, modeCode, 0);
    }
  return sim::Log(DosFunction::Open, modeCode, sim::TooManyOpenFiles);
}

DosError SeekFile(FileHandle handle, SeekOrigin origin, std::int32_t distance,
                  std::uint32_t& position) {
  const auto originCode = static_cast<std::uint32_t>(origin);
  if (const DosError failure = sim::InjectedFailure(DosFunction::Seek))
    return sim::Log(DosFunction::Seek, handle, failure, originCode);
  const auto open = sim::State().handles.find(handle);
  if (open == sim::State().handles.end())
    return sim::Log(DosFunction::Seek, handle, sim::InvalidHandle, originCode);
  // Stays 0 for an origin that is neither Current nor End, counting from the start of the file.
  std::int64_t base = 0;
  if (origin == SeekOrigin::Current) base = open->second.position;
  if (origin == SeekOrigin::End) base = static_cast<std::int64_t>(open->second.entry->bytes.size());
  // Worked out in 64 bits so that a target before the start shows as negative: 128 back from the
  // end of a 100-byte file is -28, an error that leaves the position alone. A target past the end
  // is accepted.
  const std::int64_t target = base + distance;
  if (target < 0) return sim::Log(DosFunction::Seek, handle, sim::SeekError, originCode);
  open->second.position = static_cast<std::uint32_t>(target);
  position = open->second.position;
  return sim::Log(DosFunction::Seek, handle, 0, originCode);
}

DosError ReadFile(FileHandle handle, void* buffer, std::uint16_t count, std::uint16_t& bytesRead) {
  if (const DosError failure = sim::InjectedFailure(DosFunction::Read))
    return sim::Log(DosFunction::Read, handle, failure, count);
  const auto open = sim::State().handles.find(handle);
  if (open == sim::State().handles.end())
    return sim::Log(DosFunction::Read, handle, sim::InvalidHandle, count);
  std::size_t wanted = count;
  // InjectedFailure has just counted this read, so the count is this call's own number.
  const auto shortRead = sim::State().shortReads.find(sim::State().callCounts[DosFunction::Read]);
  if (shortRead != sim::State().shortReads.end() && shortRead->second < wanted)
    wanted = shortRead->second;
  const std::string& bytes = open->second.entry->bytes;
  const std::size_t position = open->second.position;
  // After a seek past the end the plain difference would wrap round to a huge size; this gives 0,
  // and the read succeeds with no bytes.
  const std::size_t available = position < bytes.size() ? bytes.size() - position : 0;
  const std::size_t delivered = wanted < available ? wanted : available;
  if (delivered > 0) bytes.copy(static_cast<char*>(buffer), delivered, position);
  open->second.position += static_cast<std::uint32_t>(delivered);
  bytesRead = static_cast<std::uint16_t>(delivered);
  return sim::Log(DosFunction::Read, handle, 0, count);
}

DosError CloseFile(FileHandle handle) {
  // An injected failure returns before the handle is erased, so it stays open and OpenHandleCount
  // still includes it.
  if (const DosError failure = sim::InjectedFailure(DosFunction::Close))
    return sim::Log(DosFunction::Close, handle, failure);
  if (sim::State().handles.erase(handle) == 0)
    return sim::Log(DosFunction::Close, handle, sim::InvalidHandle);
  return sim::Log(DosFunction::Close, handle, 0);
}

ReadBuffer TextReadBuffer() { return {sim::TextReadBytes, sim::State().textReadBufferSize}; }

}  // namespace platform
