// SPDX-License-Identifier: MIT
// The quote file search. The name as the user wrote it is tried in every
// directory before its DOS form is tried in any, so a long name in the
// user's directory wins over a DOS name it happens to be cut to elsewhere.
#include "platform/host/quote_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "codepage/cp437.h"
#include "platform/devices/dos_file_names.h"
#include "platform/host/dos_names.h"

namespace host {
namespace {

constexpr std::string_view Extension = ".qot";

std::string WithSlash(std::string_view directory) {
  std::string path(directory);
  if (!path.ends_with('/')) path += '/';
  return path;
}

bool EndsWithExtension(std::string_view name) {
  if (name.size() < Extension.size()) return false;
  const std::string_view end = name.substr(name.size() - Extension.size());
  for (std::size_t i = 0; i < end.size(); ++i)
    if ((end[i] | 0x20) != Extension[i]) return false;
  return true;
}

// Each colon-separated non-empty entry of `list`, as given.
std::vector<std::string_view> Entries(std::string_view list) {
  std::vector<std::string_view> entries;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    if (colon != 0) entries.push_back(list.substr(0, colon));
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return entries;
}

void AddOnce(std::vector<std::string>& directories, std::string directory) {
  if (std::ranges::find(directories, directory) == directories.end())
    directories.push_back(std::move(directory));
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;  // a link to nothing names nothing
}

// The entry of `directory` that `fits`: the exact spelling `exact` first
// (one stat, no listing, in the usual case), else the first in byte order,
// so the choice never depends on the directory's order. "." and ".." never
// fit.
template <typename Fits>
std::optional<std::string> EntryIn(const std::string& directory, std::string_view exact,
                                   Fits fits) {
  if (!exact.empty() && Exists(directory + std::string(exact))) return std::string(exact);
  std::vector<std::string> names;
  ForEachEntry(directory, [&](std::string_view name) {
    if (name != "." && name != ".." && fits(std::string(name))) names.emplace_back(name);
    return true;
  });
  std::ranges::sort(names);
  for (const std::string& name : names)
    if (Exists(directory + name)) return name;
  return std::nullopt;
}

// The path of the first entry that `fits` in the first directory holding one.
template <typename Fits>
std::optional<std::string> FirstIn(const std::vector<std::string>& directories,
                                   std::string_view exact, Fits fits) {
  for (const std::string& directory : directories)
    if (const auto entry = EntryIn(directory, exact, fits)) return directory + *entry;
  return std::nullopt;
}

// The 8.3 name DOS would use for `form` (an 11-character entry form).
std::string ShortName(const std::string& form) {
  const auto trimmed = [](std::string_view part) {
    return std::string(part.substr(0, part.find_last_not_of(' ') + 1));
  };
  std::string name = trimmed(std::string_view(form).substr(0, 8));
  const std::string extension = trimmed(std::string_view(form).substr(8));
  if (!extension.empty()) name += "." + extension;
  return name;
}

}  // namespace

// Each UTF-8 character that has a glyph in code page 437 becomes that byte,
// so the user's spelling shows as typed; any other byte is shown as its own
// glyph.
std::string ConsoleSpelling(std::string_view name) {
  std::string shown;
  while (!name.empty()) {
    std::size_t length = 1;
    const std::optional<char32_t> character = codepage::DecodeUtf8(name, length);
    const std::optional<std::uint8_t> glyph =
        character && length > 1 ? codepage::UnicodeToCp437(*character) : std::nullopt;
    if (glyph) {
      shown += static_cast<char>(*glyph);
    } else {
      shown.append(name.substr(0, length));
    }
    name.remove_prefix(length);
  }
  return shown;
}

namespace {

// NAME for the console, ".QOT" added unless it ends in .qot.
std::string ShownName(std::string_view name) {
  std::string shown = ConsoleSpelling(name);
  if (!EndsWithExtension(shown)) shown += ".QOT";
  return shown;
}

std::optional<CommandLineQuote> CommandLine;
std::optional<std::string> Located;
bool Searched = false;

}  // namespace

std::vector<std::string> SearchDirectories(const EnvironmentLookup& environment,
                                           std::string_view installedDirectory,
                                           SearchScope scope) {
  const auto value = [&](const char* variable) {
    const char* text = environment(variable);
    return std::string_view(text ? text : "");
  };
  std::vector<std::string> directories;
  // QOTPATH may name any directory, one another user can write included.
  if (scope == SearchScope::Everywhere)
    for (std::string_view entry : Entries(value("QOTPATH"))) AddOnce(directories, WithSlash(entry));

  // Relative XDG entries are ignored, as the XDG base directory rules ask.
  if (const std::string_view home = value("XDG_DATA_HOME"); home.starts_with('/'))
    AddOnce(directories, WithSlash(home) + "qotview/");
  else if (const std::string_view userHome = value("HOME"); !userHome.empty())
    AddOnce(directories, WithSlash(userHome) + ".local/share/qotview/");

  std::string_view dataDirs = value("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share/:/usr/share/";
  for (std::string_view entry : Entries(dataDirs))
    if (entry.starts_with('/')) AddOnce(directories, WithSlash(entry) + "qotview/");

  if (!installedDirectory.empty()) AddOnce(directories, WithSlash(installedDirectory));
  return directories;
}

std::vector<std::string> SearchDirectoriesNow(SearchScope scope) {
  return SearchDirectories([](const char* variable) { return std::getenv(variable); },
                           InstalledDataDirectory(), scope);
}

namespace {

// Whether this process may not search `directory` ("" the current one),
// which exists; the effective IDs count, as for the search itself.
bool SearchDenied(const std::string& directory) {
  const char* path = directory.empty() ? "." : directory.c_str();
  return ::faccessat(AT_FDCWD, path, X_OK, AT_EACCESS) != 0 && errno == EACCES;
}

}  // namespace

std::vector<std::string> BareNameDirectories(SearchScope scope) {
  std::vector<std::string> directories;
  // The current directory may be one another user can write (/tmp).
  if (scope == SearchScope::Everywhere) directories.emplace_back();
  for (std::string& directory : SearchDirectoriesNow(scope))
    directories.push_back(std::move(directory));
  return directories;
}

std::optional<std::string> UnsearchableDirectory(std::string_view name, SearchScope scope) {
  const DosName parts = SplitDosName(name);
  std::vector<std::string> directories;
  if (parts.directory.empty()) {
    directories = BareNameDirectories(scope);
  } else {
    // Each directory along the way, as written: "/", "/home/", "/home/u/", ...
    for (std::size_t slash = parts.directory.find('/'); slash != std::string::npos;
         slash = parts.directory.find('/', slash + 1))
      directories.push_back(parts.directory.substr(0, slash + 1));
  }
  for (const std::string& directory : directories)
    if (SearchDenied(directory)) return directory.empty() ? "." : directory;
  return std::nullopt;
}

std::optional<std::string> FindQuoteFile(std::string_view name, SearchScope scope) {
  const DosName parts = SplitDosName(name);
  std::vector<std::string> directories;
  if (parts.directory.empty()) {
    directories = BareNameDirectories(scope);
  } else if (scope == SearchScope::DataDirectories) {
    return std::nullopt;
  } else {
    std::string resolved;
    if (ResolveDirectory(parts.directory, resolved) != 0) return std::nullopt;
    directories.push_back(std::move(resolved));
  }

  std::string fileName = parts.name;
  if (!EndsWithExtension(fileName)) fileName += Extension;
  const std::string dosForm = parts.name.substr(0, parts.name.find('.')) + std::string(Extension);

  if (auto found = FirstIn(directories, fileName, [&](const std::string& entry) {
        return devices::EqualIgnoringCase(entry, fileName);
      }))
    return found;
  return FirstIn(directories, "",
                 [&](const std::string& entry) { return devices::DosSearchFinds(dosForm, entry); });
}

std::vector<std::string> QuoteNames(SearchScope scope) {
  std::vector<std::string> names;
  for (const std::string& directory : BareNameDirectories(scope)) {
    std::vector<std::string> here;
    ForEachEntry(directory, [&](std::string_view entry) {
      const bool control = std::ranges::any_of(
          entry, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
      if (entry.size() > Extension.size() && EndsWithExtension(entry) && !control &&
          Exists(directory + std::string(entry)))
        here.emplace_back(entry.substr(0, entry.size() - Extension.size()));
      return true;
    });
    std::ranges::sort(here);
    for (std::string& name : here) AddOnce(names, std::move(name));
  }
  return names;
}

void SetCommandLineQuoteFile(std::string_view name) {
  const DosName parts = SplitDosName(name);
  const std::string dosForm = parts.name.substr(0, parts.name.find('.')) + std::string(Extension);
  CommandLine = CommandLineQuote{std::string(name), ShortName(devices::DosEntryForm(dosForm)),
                                 name.empty() ? std::string() : ShownName(name)};
  Located.reset();
  Searched = false;
}

const std::optional<CommandLineQuote>& CommandLineQuoteFile() { return CommandLine; }

std::optional<std::string> LocatedCommandLineQuoteFile(bool fresh) {
  if (!CommandLine) return std::nullopt;
  if (fresh || !Searched) {
    Located = FindQuoteFile(CommandLine->name);
    Searched = true;
  }
  return Located;
}

}  // namespace host
