#pragma once
// Whole-file reads, and writing an output file without harming what the
// output path names.

#include <initializer_list>
#include <string>
#include <string_view>

namespace qotmake {

/// The bytes of file `path`. Throws InputError naming the file when it
/// cannot be read (missing, a directory, unreadable).
std::string ReadWholeFile(const std::string& path);

/// Writes `bytes` as the contents of the output `path`. Symbolic links are
/// followed, so a link's target is written and the link stays. A regular
/// file, or a name that does not exist yet, is replaced through a temporary
/// file in the same directory and a rename, so it is never seen half
/// written; an existing file keeps its permission bits, a new one gets
/// 0666 less the umask. A device, FIFO or socket is opened and written in
/// place. Throws InputError naming `path` on any failure or short write,
/// with no temporary file left behind; a regular file is then as it was.
void WriteOutputFile(const std::string& path, const std::string& bytes);
/// As above, the file's bytes given as `pieces` one after another.
void WriteOutputFile(const std::string& path, std::initializer_list<std::string_view> pieces);

/// Flushes standard output (std::cout and the C stream under it) and closes
/// its descriptor: the errno of the first write or close that failed, or 0
/// when everything written went out. A standard output that was closed
/// from the start and never written to is no failure.
int CloseStandardOutput();

}  // namespace qotmake
