// SPDX-License-Identifier: MIT
// DOS compares names in the form its directory entries hold them. The exact
// and case-blind steps come first so that where entries are longer than 8.3
// (a POSIX directory) the name asked for wins over another that only shares
// its cut form.
#include "platform/devices/dos_file_names.h"

namespace devices {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }

// `?` takes any one character of the padded form, the padding included, so
// "f?mous?.qot" finds FAMOUS.QOT as DOS finds it.
bool FormsMatch(std::string_view pattern, std::string_view name) {
  const std::string wanted = DosEntryForm(pattern);
  const std::string entry = DosEntryForm(name);
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (wanted[i] != '?' && wanted[i] != entry[i]) return false;
  return true;
}

// The first index in byte order of the names for which `fits` holds.
template <typename Fits>
std::optional<std::size_t> FirstInByteOrder(const std::vector<std::string>& names, Fits fits) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (fits(names[i]) && (!best || names[i] < names[*best])) best = i;
  return best;
}

}  // namespace

std::string DosEntryForm(std::string_view name) {
  std::string form;
  const auto addPart = [&form](std::string_view part, std::size_t width) {
    const std::size_t start = form.size();
    for (char c : part) {
      if (form.size() - start == width) break;
      if (c == '*') {
        form.resize(start + width, '?');
        break;
      }
      form += Upper(c);
    }
    form.resize(start + width, ' ');
  };
  const std::size_t dot = name.find('.');
  addPart(name.substr(0, dot), 8);
  addPart(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1), 3);
  return form;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool HasDosWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool HasCharacterDosForbids(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) <= ' ') return true;
  return name.find_first_of("\"*+,/:;<=>?[\\]|") != std::string_view::npos;
}

bool IsDosName(std::string_view name) {
  if (HasDosWildcard(name)) return false;
  const std::size_t dot = name.find('.');
  const std::size_t base = dot == std::string_view::npos ? name.size() : dot;
  if (base < 1 || base > 8) return false;
  if (dot == std::string_view::npos) return true;
  const std::string_view extension = name.substr(dot + 1);
  return !extension.empty() && extension.size() <= 3 &&
         extension.find('.') == std::string_view::npos;
}

bool DosSearchFinds(std::string_view pattern, std::string_view name) {
  if (!HasDosWildcard(pattern) && EqualIgnoringCase(pattern, name)) return true;
  return IsDosName(name) && FormsMatch(pattern, name);
}

std::optional<std::size_t> EntryOpenedBy(std::string_view name,
                                         const std::vector<std::string>& names) {
  if (name.empty() || HasDosWildcard(name)) return std::nullopt;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i;
  const auto sameName = [&](const std::string& n) { return EqualIgnoringCase(n, name); };
  if (const auto same = FirstInByteOrder(names, sameName)) return same;
  const std::string form = DosEntryForm(name);
  return FirstInByteOrder(
      names, [&](const std::string& n) { return IsDosName(n) && DosEntryForm(n) == form; });
}

}  // namespace devices
