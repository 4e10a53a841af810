// SPDX-License-Identifier: MIT
#include "text/message_text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "codepage/cp437.h"

namespace qotmake {
namespace {

// Characters that a terminal or a text view acts on rather than shows: the
// line and paragraph separators and the bidirectional formatting codes,
// which can make a message read in another order than it is written.
bool Reorders(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  out += text;
}

struct ErrorWording {
  int error;
  const char* text;
};

// Where the system's own wording says less than a user needs.
constexpr ErrorWording ErrorWordings[] = {
    {ENOENT, "no such file"},
    {ENOTDIR, "a part of the path is not a directory"},
    {EACCES, "permission denied"},
    {EPERM, "permission denied"},
    {EISDIR, "it is a directory"},
    {ELOOP, "too many symbolic links (a loop?)"},
    {ENXIO, "nothing is there (a socket or a device that is not present)"},
    {EIO, "the device reported an input/output error"},
};

}  // namespace

std::string SystemErrorText(int error) {
  for (const ErrorWording& wording : ErrorWordings)
    if (wording.error == error) return wording.text;
  std::string text = std::strerror(error);
  if (text.size() > 1 && std::islower(static_cast<unsigned char>(text[1])) != 0)
    text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
  return text;
}

std::string InertText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        AppendEscape(out, "\\x%02x", byte);
      } else {
        out.push_back(static_cast<char>(byte));
      }
      ++pos;
      continue;
    }
    std::size_t length = 1;
    const auto c = codepage::DecodeUtf8(bytes.substr(pos), length);
    if (!c) {
      AppendEscape(out, "\\x%02x", byte);
    } else if (*c < 0xA0 || Reorders(*c)) {
      AppendEscape(out, "\\u{%04x}", static_cast<unsigned>(*c));
    } else {
      out.append(bytes.substr(pos, length));
    }
    pos += length;
  }
  return out;
}

}  // namespace qotmake
