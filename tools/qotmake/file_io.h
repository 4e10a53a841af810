#pragma once
// Whole-file reads and atomic replacement of an output file.

#include <string>

namespace qotmake {

/// The bytes of file `path`. Throws InputError naming the file when it
/// cannot be read (missing, a directory, unreadable).
std::string ReadWholeFile(const std::string& path);

/// Writes `bytes` to `path` through a temporary file in the same directory
/// and a rename, so `path` is never seen half written; the new file gets the
/// usual permissions (0666 less the umask). Throws InputError on failure,
/// leaving `path` as it was.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace qotmake
