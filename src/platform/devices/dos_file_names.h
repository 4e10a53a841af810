// SPDX-License-Identifier: MIT
#pragma once
// How DOS matches file names, for the two PCs that answer DOS's file
// requests themselves (the simulated PC and the terminal host): a name is
// compared in its directory entry form, 8 characters of name and 3 of
// extension, so a longer name reaches the entry it is cut to, and a search
// pattern's wildcards work on that padded form. Where a directory holds
// names DOS could not (a POSIX directory), those are reached only by their
// own spelling, so `famous.qot~` never answers for FAMOUS.QOT.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devices {

/// The 11-character directory entry form of `name`: the part before its
/// first dot in 8 characters, the part after it in 3, each cut or padded with
/// spaces, a..z raised to A..Z. In a pattern `*` fills the rest of its part
/// with `?`, so whatever follows it there counts for nothing.
std::string DosEntryForm(std::string_view name);

/// True when `a` and `b` are equal with the case of ASCII letters ignored.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

/// True when `name` holds a wildcard, `*` or `?`.
bool HasDosWildcard(std::string_view name);

/// True when `name` holds a character DOS keeps out of file names: a
/// control character, a space, or one of " * + , / : ; < = > ? [ \ ] |.
bool HasCharacterDosForbids(std::string_view name);

/// True when `name` could be a DOS directory entry: 1..8 characters, then
/// optionally a dot and 1..3 more, no wildcard, no second dot.
bool IsDosName(std::string_view name);

/// True when a DOS directory search for `pattern` finds the entry `name`:
/// `name` is a DOS name and their entry forms agree wherever the pattern's
/// has no `?` (so "famous?.qot" and "*x.qot" find FAMOUS.QOT, "famous" only
/// a name without an extension); or, for a pattern without wildcards, `name`
/// equals it with ASCII case ignored.
bool DosSearchFinds(std::string_view pattern, std::string_view name);

/// The index in `names` (a directory's entries) of the entry an open of
/// `name` (no wildcards) reaches: the one spelt exactly so, else the first in
/// byte order that equals it with ASCII case ignored, else the first DOS name
/// in byte order with the same entry form. Nothing when none qualifies or
/// `name` is empty or holds a wildcard.
std::optional<std::size_t> EntryOpenedBy(std::string_view name,
                                         const std::vector<std::string>& names);

}  // namespace devices
