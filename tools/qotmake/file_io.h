// SPDX-License-Identifier: MIT
#pragma once
// Writing an output file without harming what the output path names, or
// any input.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qotmake {

/// The output name that stands for standard output.
inline constexpr std::string_view StandardOutputName = "-";

/// Writes `bytes` as the contents of the output `path` ("-" is standard
/// output, written as it stands). Symbolic links are followed as
/// ResolveOutputPath allows, so a link's target is written and the link
/// stays. A regular file, or a name that does not exist yet, is replaced
/// through a temporary file in the same directory and a rename, so it is
/// never seen half written; an existing file keeps its owner, group and
/// permission bits as far as this process may set them, a new one gets 0666
/// less the umask. A device, FIFO or socket is opened and written in place.
/// Throws Diagnostic naming `path` on any failure or short write, with no
/// temporary file left behind; a regular file is then as it was.
void WriteOutputFile(const std::string& path, const std::string& bytes);
/// As above, the file's bytes given as `pieces` one after another.
void WriteOutputFile(const std::string& path, std::initializer_list<std::string_view> pieces);

/// `path` with every symbolic link in it followed, up to the first name that
/// does not exist (kept as written from there on). A link in a sticky
/// directory that everyone may write is followed only when it belongs to
/// this process's user or to the directory's owner; any other throws
/// Diagnostic naming `path`, the link and its directory. Throws too for a
/// loop of links.
std::string ResolveOutputPath(const std::string& path);

/// Throws as ResolveOutputPath does when the output `path` ("-" never) leads
/// through a link that may not be followed. Call it before reading any input.
void RefuseForeignOutputLink(const std::string& path);

/// Flushes standard output (std::cout and the C stream under it) and closes
/// its descriptor: the errno of the first write or close that failed, or 0
/// when everything written went out. A standard output that was closed
/// from the start and never written to is no failure.
int CloseStandardOutput();

/// Throws Diagnostic naming `output` when it is one of `inputs` ("-" is
/// standard input): by name, or, for an existing regular file, the same file
/// through a hard or symbolic link. Call it before reading any input.
void RefuseOutputAmongInputs(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace qotmake
