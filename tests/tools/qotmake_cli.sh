#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks of the qotmake program as a user runs it.
# Usage: qotmake_cli.sh QOTMAKE CHECK [ARGS...]; exit 77 means skipped.
set -u
qotmake=$1
case $qotmake in /*) ;; *) qotmake=$(pwd)/$qotmake ;; esac
check=$2
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/qotmake-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# FILE holds text a terminal only shows: valid UTF-8 without C0 controls
# (line feeds aside), DEL or C1 controls.
inert() { # FILE
  python3 - "$1" <<'PY' || fail "control bytes in messages: $(od -c "$1" | head -20)"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-8")
bad = [c for c in text if (ord(c) < 0x20 and c != "\n") or 0x7F <= ord(c) < 0xA0]
sys.exit(1 if bad else 0)
PY
}

# Runs qotmake ARGS with standard input a terminal on which TEXT (lines, each
# ending in \n) is typed and then Ctrl-D once, standard output into
# OUTPUT; its exit code, or 124 when it still waits for input 15 s later.
typed() { # OUTPUT TEXT ARGS...
  python3 - "$qotmake" "$@" <<'PY'
import os, select, subprocess, sys, time
output, text, command = sys.argv[2], sys.argv[3], sys.argv[1:2] + sys.argv[4:]
master, slave = os.openpty()
with open(output, "wb") as sink:
    program = subprocess.Popen(command, stdin=slave, stdout=sink)
os.close(slave)
os.write(master, text.replace("\\n", "\n").encode() + b"\x04")
deadline = time.monotonic() + 15
while program.poll() is None and time.monotonic() < deadline:
    if select.select([master], [], [], 0.1)[0]:
        try:
            os.read(master, 4096)  # the echo
        except OSError:
            pass
if program.poll() is None:
    program.kill()
    program.wait()
    sys.exit(124)
sys.exit(program.returncode)
PY
}

# dump, build the dump, compare: identical bytes.
round_trip() { # FILE.qot
  "$qotmake" dump "$1" >"$work/rt.txt" || fail "dump $1"
  "$qotmake" build "$work/rt.txt" -o "$work/rt.qot" || fail "build of the dump of $1"
  cmp -s "$1" "$work/rt.qot" || fail "round trip changed $1"
}

case $check in
round-trip)
  for file in "$@"; do round_trip "$file"; done
  ;;
fortunes)
  # Every fortune file builds with --wrap --translit --skip-bad, checks clean and round-trips.
  dir=${1:-/usr/share/games/fortunes}
  # Skipped without fortune files, unless QOT_REQUIRE_FORTUNES is set (CI installs them).
  skip=77
  [ -z "${QOT_REQUIRE_FORTUNES:-}" ] || skip=1
  [ -d "$dir" ] || { echo "no fortune files in $dir" >&2; exit $skip; }
  count=0
  for source in "$dir"/*; do
    case $source in *.dat | *.u8) continue ;; esac
    [ -f "$source" ] || continue
    name=$(basename "$source")
    "$qotmake" build "$source" --wrap --translit --skip-bad -o "$work/$name.qot" 2>"$work/err" ||
      fail "$name does not build: $(tail -n 3 "$work/err")"
    "$qotmake" check "$work/$name.qot" || fail "check finds problems in the build of $name"
    round_trip "$work/$name.qot"
    count=$((count + 1))
  done
  [ "$count" -gt 0 ] || { echo "no fortune files in $dir" >&2; exit $skip; }
  echo "$count fortune files built and round-tripped"
  # Every file of the directory, binary indexes too: their bytes come out inert.
  "$qotmake" build "$dir"/* --wrap --translit --skip-bad -o "$work/glob.qot" 2>"$work/err"
  inert "$work/err"
  ;;
build-error)
  # A bad character: FILE:LINE:COLUMN, exit 1, no output file, an old one kept.
  printf 'title: T\n%%\nfine\n%%\nbad \342\231\202 here\n' >"$work/bad.txt"
  echo old >"$work/out.qot"
  "$qotmake" build "$work/bad.txt" -o "$work/out.qot" 2>"$work/err"
  [ $? -eq 1 ] || fail "exit code is not 1"
  grep -q "^$work/bad.txt:5:5: error: " "$work/err" || fail "no located error: $(cat "$work/err")"
  [ "$(cat "$work/out.qot")" = old ] || fail "the old output was touched"
  [ -z "$(find "$work" -name '.qotmake-*')" ] || fail "a temporary file was left behind"
  # --skip-bad writes the rest and says what it skipped.
  "$qotmake" build "$work/bad.txt" --skip-bad -o "$work/out.qot" 2>"$work/err" || fail "--skip-bad failed"
  grep -q "1 quote written, 1 skipped" "$work/err" || fail "no summary: $(cat "$work/err")"
  grep -q "bad.txt:5:5: warning: quote skipped" "$work/err" || fail "no reason: $(cat "$work/err")"
  # Nothing left to write: an error after the summary, and no file.
  printf '\342\231\202\n' >"$work/allbad.txt"
  "$qotmake" build "$work/allbad.txt" --skip-bad -o "$work/none.qot" 2>"$work/err"
  [ $? -eq 1 ] || fail "a build with no quotes left did not fail"
  grep -q "0 quotes written, 1 skipped" "$work/err" || fail "no summary: $(cat "$work/err")"
  grep -q "error: no quotes to write" "$work/err" || fail "no error: $(cat "$work/err")"
  [ ! -e "$work/none.qot" ] || fail "a file without quotes was written"
  ;;
merge)
  # Quote files are inputs too: their quotes, and their headers as a source's.
  printf 'title: A\nframe: 14,1\n%%\none\n%%\ntwo\n  -- said\n' >"$work/a.txt"
  printf 'title: B\n%%\ntwo\n  -- said\n%%\nthree\n' >"$work/b.txt"
  printf 'four\n%%\none\n' >"$work/more.txt"
  "$qotmake" build "$work/a.txt" -o "$work/a.qot" || fail "build a"
  "$qotmake" build "$work/b.txt" -o "$work/b.qot" || fail "build b"
  "$qotmake" build "$work/a.qot" "$work/b.qot" "$work/more.txt" -o "$work/all.qot" 2>"$work/err" ||
    fail "merge: $(cat "$work/err")"
  "$qotmake" dump "$work/all.qot" >"$work/all.txt" || fail "dump of the merge"
  [ "$(grep -c '^%$' "$work/all.txt")" -eq 7 ] || fail "the merge does not hold 6 quotes: $(cat "$work/all.txt")"
  # The first input's header is kept; the later one's differing title is said to be dropped.
  grep -q '^title: A$' "$work/all.txt" || fail "the first file's title was not kept"
  grep -q '^frame: yellow on blue$' "$work/all.txt" || fail "the first file's frame was not kept"
  grep -q "b.qot:1: warning: the output keeps the header of $work/a.qot; this title \"B\" and frame light-cyan on blue are dropped" \
    "$work/err" || fail "no warning for the dropped header: $(cat "$work/err")"
  [ "$(grep -c warning "$work/err")" -eq 1 ] || fail "more than one warning: $(cat "$work/err")"
  # Options override every input's header, and what they override is not warned about.
  "$qotmake" build "$work/a.qot" "$work/b.qot" --title C --frame 15,4 -o "$work/opt.qot" 2>"$work/err" ||
    fail "merge with options"
  "$qotmake" dump "$work/opt.qot" | grep -q '^title: C$' || fail "--title did not win"
  [ ! -s "$work/err" ] || fail "warnings under options: $(cat "$work/err")"
  # A merged quote file's problems name its own lines and stored bytes, not lines of a dump.
  printf 'title: W\n%%\nfirst\n%%\n%s\n' "$(printf 'abcdefghij %.0s' 1 2 3 4 5 6 7 8 9)" >"$work/wide.txt"
  "$qotmake" build "$work/wide.txt" --wrap -o "$work/wide.qot" || fail "build wide"
  "$qotmake" build "$work/wide.qot" --wrap=5 -o "$work/narrow.qot" 2>"$work/err"
  grep -q "^$work/wide.qot:3:56: error: quote has 18 lines when refilled" "$work/err" ||
    fail "a merged file's place: $(cat "$work/err")"
  "$qotmake" build "$work/a.qot" "$work/b.qot" "$work/more.txt" --unique -o "$work/u.qot" 2>"$work/err" ||
    fail "merge --unique"
  grep -q "4 quotes written, 0 skipped" "$work/err" || fail "--unique summary: $(cat "$work/err")"
  grep -q "2 repeated quotes dropped" "$work/err" || fail "--unique count: $(cat "$work/err")"
  "$qotmake" dump "$work/u.qot" | grep -q '^four$' || fail "a source after quote files"
  round_trip "$work/u.qot"
  # Standard input, plain text and quote files alike.
  "$qotmake" dump "$work/u.qot" | "$qotmake" build - -o "$work/stdin.qot" || fail "build - of a dump"
  cmp -s "$work/u.qot" "$work/stdin.qot" || fail "build - changed the file"
  "$qotmake" build - -o "$work/stdin2.qot" <"$work/u.qot" || fail "build - of a quote file"
  cmp -s "$work/u.qot" "$work/stdin2.qot" || fail "a quote file through standard input changed"
  ;;
control-bytes)
  # Every control byte of the source, in UTF-8 and raw, comes out in messages visible and inert.
  python3 - "$work/ctl.txt" <<'PY' || fail "python3"
import sys
# NUL aside: a source that holds one is binary data, refused whole (see "binary").
quotes = [bytes([b]) for b in list(range(0x20)) + [0x7F] if b not in (0x00, 0x0A, 0x0D)]
quotes += [chr(c).encode() for c in range(0x80, 0xA0)] + [bytes([b]) for b in range(0x80, 0xA0)]
quotes.append(b"\x1b]2;pwned\x07\x1b[31mRED")
# Each beside a character that makes its quote bad, so that the quote is shown.
open(sys.argv[1], "wb").write(b"%\n".join(b"x" + q + "\u2642".encode() + b"\n" for q in quotes))
PY
  "$qotmake" build "$work/ctl.txt" --skip-bad -o "$work/ctl.qot" 2>"$work/err"
  [ $? -eq 1 ] || fail "a build with every quote bad did not fail"
  inert "$work/err"
  [ "$(grep -c 'in the quote: ' "$work/err")" -eq 95 ] || fail "not every quote shown: $(cat "$work/err")"
  grep -q 'in the quote: x\\x1b\]2;pwned\\x07\\x1b\[31mRED' "$work/err" || fail "no escaped quote: $(cat "$work/err")"
  grep -q 'in the quote: x\\u{009b}' "$work/err" || fail "no escaped C1: $(cat "$work/err")"
  # A file name with control bytes and a line feed: one line, escaped.
  name=$(printf 'a\033]2;x\007\nb\233')
  "$qotmake" build "$work/$name" -o "$work/$name.out" 2>"$work/err"
  [ $? -eq 1 ] || fail "a missing source did not fail"
  inert "$work/err"
  grep -q 'a\\x1b]2;x\\x07\\x0ab\\x9b: error: ' "$work/err" || fail "file name: $(cat "$work/err")"
  # The error, the warning about the output's name (not ending in .qot), the summary.
  [ "$(wc -l <"$work/err")" -eq 3 ] || fail "a file name broke a message's line: $(cat "$work/err")"
  "$qotmake" check "$work/$name" 2>"$work/err"
  inert "$work/err"
  "$qotmake" list "$work/ctl.txt" --match "$name" >/dev/null 2>"$work/err"
  inert "$work/err"
  ;;
inputs)
  # What cannot be read is said in plain words; a FIFO is read as a stream.
  printf 'one\n' >"$work/ok.txt"
  expect_error() { # MESSAGE ARGS...
    message=$1
    shift
    "$qotmake" build "$@" -o "$work/x.qot" 2>"$work/err"
    [ $? -eq 1 ] || fail "build $* did not fail"
    grep -q "$message" "$work/err" || fail "build $*: $(cat "$work/err")"
    [ ! -e "$work/x.qot" ] || fail "build $* wrote a file"
  }
  expect_error ": error: no such file" "$work/ok.txt" "$work/missing.txt"
  expect_error "$work: error: it is a directory" "$work"
  expect_error "/dev/null: error: it is a device, not a text" /dev/null
  if [ "$(id -u)" -ne 0 ]; then
    printf 'x\n' >"$work/secret.txt" && chmod 000 "$work/secret.txt"
    expect_error ": error: permission denied" "$work/secret.txt"
  fi
  mkfifo "$work/fifo"
  printf 'from a pipe\n%%\nsecond\n' >"$work/fifo" &
  "$qotmake" build "$work/fifo" -o "$work/fifo.qot" 2>"$work/err" || fail "FIFO: $(cat "$work/err")"
  wait
  "$qotmake" dump "$work/fifo.qot" | grep -q '^from a pipe$' || fail "the FIFO's quotes"
  # Standard input at a terminal is read up to one Ctrl-D, also when standard output is
  # not a terminal and takes the quote file.
  typed "$work/none" 'title: Typed\n%\nAt a terminal\n' build - -o "$work/tty.qot" 2>"$work/err"
  status=$?
  [ $status -ne 124 ] || fail "build - -o FILE at a terminal waits for a second Ctrl-D"
  [ $status -eq 0 ] || fail "build - -o FILE at a terminal: exit $status: $(cat "$work/err")"
  "$qotmake" dump "$work/tty.qot" | grep -q '^At a terminal$' || fail "the terminal's quote"
  typed "$work/stdout.qot" 'title: Typed\n%\nAt a terminal\n' build - -o - 2>"$work/err" ||
    fail "build - -o - at a terminal: exit $?: $(cat "$work/err")"
  cmp -s "$work/tty.qot" "$work/stdout.qot" || fail "build - -o - at a terminal wrote other bytes"
  # A 4 MB line is refused at once, without being held, and the rest is built.
  { printf 'before\n%%\n'; head -c 4194304 /dev/zero | tr '\0' 'w'; printf '\n%%\nafter\n'; } >"$work/long.txt"
  "$qotmake" build "$work/long.txt" --wrap --skip-bad -o "$work/long.qot" 2>"$work/err" ||
    fail "long line: $(cat "$work/err")"
  grep -q "long.txt:3:1: warning: quote skipped: quote is 4194305 bytes long" "$work/err" ||
    fail "long line message: $(cat "$work/err")"
  grep -q "2 quotes written, 1 skipped" "$work/err" || fail "long line summary: $(cat "$work/err")"
  ;;
warnings)
  # Accepted, but said: a mistyped key, a colour the viewer shows otherwise, a name it cannot open.
  printf 'titel: Mine\ntext: 30,1\n%%\nq\n' >"$work/w.txt"
  "$qotmake" build "$work/w.txt" -o "$work/My Quotes.txt" 2>"$work/err" || fail "build with warnings"
  grep -q "w.txt:1:1: warning: 'titel:' is not a header key" "$work/err" || fail "key: $(cat "$work/err")"
  grep -q "text colours 30 on 1 are not all in 0..15: the viewer shows yellow on blue" "$work/err" ||
    fail "colour: $(cat "$work/err")"
  grep -q "My Quotes.txt: warning: .* looks for My Quotes.txt.qot, then MY QUOTE.QOT" "$work/err" ||
    fail "name: $(cat "$work/err")"
  "$qotmake" build "$work/w.txt" -o "$work/My Quotes.qot" 2>"$work/err" || fail "build, a long name"
  ! grep -q "the viewer cannot open" "$work/err" || fail "a long name the viewer opens: $(cat "$work/err")"
  # ... but the DOS program does not: it is said, and the file is written all the same.
  grep -q "My Quotes.qot: warning: the DOS program cannot open this file by its name: on DOS 'qotview /ZQ My Quotes' opens MY.QOT instead" \
    "$work/err" || fail "DOS name: $(cat "$work/err")"
  [ -s "$work/My Quotes.qot" ] || fail "a long name was not written"
  # A bright background blinks on DOS.
  "$qotmake" build "$work/w.txt" --frame black,light-cyan -o "$work/bright.qot" 2>"$work/err" ||
    fail "build with a bright background"
  grep -q "^--frame: warning: frame colours black on light-cyan: the DOS program shows black, blinking, on cyan, where a terminal shows a steady light-cyan background" \
    "$work/err" || fail "bright background: $(cat "$work/err")"
  ;;
dos-text)
  # A text written on DOS: code page 437, CR LF, a trailing Ctrl-Z; and its UTF-8 twin.
  printf 'title: Caf\202\r\nfooter:\r\nframe: light-cyan on blue\r\ntext: white on blue\r\n%%\r\n\311\315\273 cr\212me \001\r\n    \304\277 corner\r\n%%\r\nlast\r\n%%\r\n\032' >"$work/dos.txt"
  printf 'title: Caf\303\251\nfooter:\nframe: light-cyan on blue\ntext: white on blue\n%%\n\342\225\224\342\225\220\342\225\227 cr\303\250me \342\230\272\n    \342\224\200\342\224\220 corner\n%%\nlast\n%%\n' >"$work/utf8.txt"
  "$qotmake" build --encoding=CP437 "$work/dos.txt" -o "$work/dos.qot" 2>"$work/err" ||
    fail "build --encoding=CP437: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "messages for a good DOS text: $(cat "$work/err")"
  "$qotmake" build "$work/utf8.txt" -o "$work/utf8.qot" || fail "build of the UTF-8 twin"
  cmp -s "$work/dos.qot" "$work/utf8.qot" || fail "the DOS text and its UTF-8 twin build different files"
  # Back to DOS: the same bytes, the end mark aside.
  "$qotmake" dump --encoding=CP437 --crlf "$work/dos.qot" -o "$work/back.txt" || fail "dump --encoding=CP437 --crlf"
  head -c -1 "$work/dos.txt" | cmp -s - "$work/back.txt" || fail "the dump is not the DOS text: $(od -c "$work/back.txt" | head)"
  "$qotmake" dump "$work/dos.qot" | cmp -s - "$work/utf8.txt" || fail "the plain dump is not UTF-8 with LF"
  "$qotmake" dump --encoding=windows-1252 "$work/dos.qot" >/dev/null 2>"$work/err"
  [ $? -eq 1 ] || fail "a dump into a character set without box drawing succeeded"
  grep -q "dos.qot: error: line 6 of the text: '.*' has no form in windows-1252" "$work/err" ||
    fail "unwritable character: $(cat "$work/err")"
  # Without --encoding: the file is not UTF-8; --encoding is named and --translit is not.
  "$qotmake" build "$work/dos.txt" -o "$work/x.qot" 2>"$work/err"
  [ $? -eq 1 ] || fail "a DOS text built as UTF-8"
  grep -q "dos.txt: note: this is probably not UTF-8 text: name its character set with --encoding=NAME (--encoding=CP437" \
    "$work/err" || fail "no --encoding hint: $(cat "$work/err")"
  ! grep -q -- "--translit" "$work/err" || fail "--translit suggested for a text that is not UTF-8: $(cat "$work/err")"
  # Box drawing that happens to be valid UTF-8, with DOS line ends: CP437 is named before --translit.
  printf 'Frame \315\273 and \304\277 corner\r\n' >"$work/tl.txt"
  "$qotmake" build "$work/tl.txt" -o "$work/tl.qot" 2>"$work/err"
  [ $? -eq 1 ] || fail "U+037B was stored"
  hint=$(grep "tl.txt: note: " "$work/err") || fail "no hint: $(cat "$work/err")"
  case $hint in *--encoding=CP437*--translit*) ;; *) fail "CP437 not named before --translit: $hint" ;; esac
  "$qotmake" build --encoding=CP437 "$work/tl.txt" -o "$work/tl.qot" || fail "the hint does not work"
  "$qotmake" list "$work/tl.qot" | grep -q '1: Frame ═╗ and ─┐ corner' || fail "box drawing lost: $("$qotmake" list "$work/tl.qot")"
  # An unknown character set is a usage error naming it.
  "$qotmake" build --encoding=klingon "$work/tl.txt" -o "$work/k.qot" 2>"$work/err"
  [ $? -eq 2 ] || fail "an unknown character set is not a usage error"
  grep -q "'klingon' is not a character set" "$work/err" || fail "unnamed: $(cat "$work/err")"
  "$qotmake" dump --encoding=klingon "$work/tl.qot" 2>/dev/null
  [ $? -eq 2 ] || fail "dump: an unknown character set is not a usage error"
  ;;
output-safety)
  # -o follows a link to its target, writes nodes in place, never leaves a temporary file.
  printf '%%\nOne\n%%\n' >"$work/q.txt"
  "$qotmake" build "$work/q.txt" -o "$work/q.qot" || fail "build"
  mkdir "$work/out"
  echo old >"$work/out/target.qot"
  ln -s target.qot "$work/out/link.qot"
  "$qotmake" build "$work/q.txt" -o "$work/out/link.qot" || fail "build through a link"
  [ -L "$work/out/link.qot" ] || fail "the link was replaced"
  cmp -s "$work/q.qot" "$work/out/target.qot" || fail "the link's target was not written"
  "$qotmake" dump "$work/q.qot" -o "$work/out/link.qot" || fail "dump through a link"
  [ -L "$work/out/link.qot" ] && grep -q '^One$' "$work/out/target.qot" || fail "dump -o a link"
  mkfifo "$work/out/fifo"
  cat "$work/out/fifo" >"$work/from-fifo" &
  "$qotmake" build "$work/q.txt" -o "$work/out/fifo" || fail "build into a FIFO"
  wait
  [ -p "$work/out/fifo" ] || fail "the FIFO was replaced"
  cmp -s "$work/q.qot" "$work/from-fifo" || fail "the FIFO did not carry the file"
  # A link to this process's standard output, as /dev/stdout is: the output goes down the pipe.
  ln -s /proc/self/fd/1 "$work/out/stdout"
  "$qotmake" dump "$work/q.qot" -o "$work/out/stdout" | grep -q '^One$' || fail "dump -o a link to stdout"
  [ -L "$work/out/stdout" ] || fail "the link to stdout was replaced"
  # Device nodes of our own: the system's are never at stake.
  if mknod "$work/out/null" c 1 3 2>/dev/null && mknod "$work/out/full" c 1 7 2>/dev/null; then
    "$qotmake" build "$work/q.txt" -o "$work/out/null" || fail "build into a null device"
    [ -c "$work/out/null" ] || fail "the null device was replaced"
    for command in "build $work/q.txt" "dump $work/q.qot"; do
      # shellcheck disable=SC2086
      "$qotmake" $command -o "$work/out/full" 2>"$work/err"
      [ $? -eq 1 ] || fail "$command -o a full device did not exit 1"
      grep -q "out/full: error: cannot write: no space left on device" "$work/err" ||
        fail "$command: $(cat "$work/err")"
      [ -c "$work/out/full" ] || fail "$command replaced the full device"
    done
  fi
  # A write cut short by the file size limit: exit 1, the old file kept.
  awk 'BEGIN { print "%"; for (i = 0; i < 3000; i++) print "quote number " i "\n%" }' >"$work/many.txt"
  (ulimit -f 8 && "$qotmake" build "$work/many.txt" -o "$work/out/target.qot" 2>"$work/err")
  [ $? -eq 1 ] || fail "a build over the file size limit did not exit 1"
  grep -q "error: cannot write: file too large" "$work/err" || fail "size limit: $(cat "$work/err")"
  grep -q '^One$' "$work/out/target.qot" || fail "the old file was lost"
  "$qotmake" build "$work/q.txt" -o "$work/out" 2>/dev/null; [ $? -eq 1 ] || fail "-o a directory"
  [ -z "$(find "$work" -name '.qotmake-*')" ] || fail "a temporary file was left behind"
  ;;
shared-links)
  # A link another user planted in a sticky directory everyone can write is not followed
  # (exit 2, one line naming it, nothing written); the caller's own is, and the file it
  # replaces keeps its owner, group and mode.
  [ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to plant a link of another user" >&2; exit 77; }
  printf '%%\nOne\n%%\n' >"$work/q.txt"
  "$qotmake" build "$work/q.txt" -o "$work/q.qot" || fail "build"
  mkdir -m 1777 "$work/shared" && mkdir -m 700 "$work/home" || fail "mkdir"
  echo victim >"$work/home/victim"
  chown 0:65534 "$work/home/victim" && chmod 640 "$work/home/victim" || fail "chown"
  ln -s "$work/home/victim" "$work/shared/out.qot"
  chown -h 65534 "$work/shared/out.qot" || fail "chown -h"
  for command in "build $work/q.txt" "dump $work/q.qot"; do
    # shellcheck disable=SC2086
    "$qotmake" $command -o "$work/shared/out.qot" 2>"$work/err"
    [ $? -eq 2 ] || fail "$command through another user's link did not exit 2"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$command: not one line: $(cat "$work/err")"
    grep -q "^$work/shared/out.qot: error: refusing to follow the symbolic link $work/shared/out.qot: it belongs to another user" \
      "$work/err" || fail "$command: $(cat "$work/err")"
    [ "$(cat "$work/home/victim")" = victim ] || fail "$command wrote through the link"
  done
  chown -h 0 "$work/shared/out.qot"
  "$qotmake" build "$work/q.txt" -o "$work/shared/out.qot" || fail "build through the caller's own link"
  [ -L "$work/shared/out.qot" ] || fail "the link was replaced"
  cmp -s "$work/q.qot" "$work/home/victim" || fail "the caller's own link was not followed"
  [ "$(stat -c '%u:%g %a' "$work/home/victim")" = "0:65534 640" ] ||
    fail "the replaced file's owner, group or mode: $(stat -c '%u:%g %a' "$work/home/victim")"
  [ -z "$(find "$work" -name '.qotmake-*')" ] || fail "a temporary file was left behind"
  ;;
same-file)
  # An output that is one of the inputs is refused before anything is read, the input intact.
  printf 'title: T\n%%\nOne\n' >"$work/src.txt"
  cp "$work/src.txt" "$work/orig.txt"
  ln "$work/src.txt" "$work/hard.txt"
  ln -s src.txt "$work/soft.txt"
  for pair in src.txt:src.txt src.txt:hard.txt src.txt:soft.txt soft.txt:src.txt hard.txt:src.txt; do
    input=${pair%:*} output=${pair#*:}
    "$qotmake" build "$work/$input" -o "$work/$output" 2>"$work/err"
    [ $? -eq 2 ] || fail "$input -o $output did not exit 2"
    grep -qx "$work/$output: error: the output is also an input ($work/$input); nothing was read or written" \
      "$work/err" || fail "$input -o $output: $(cat "$work/err")"
    cmp -s "$work/orig.txt" "$work/src.txt" || fail "$input -o $output changed the input"
  done
  "$qotmake" build - -o "$work/src.txt" <"$work/src.txt" 2>"$work/err"
  [ $? -eq 2 ] || fail "standard input as the output did not exit 2"
  cmp -s "$work/orig.txt" "$work/src.txt" || fail "standard input as the output changed it"
  "$qotmake" build "$work/src.txt" -o "$work/q.qot" || fail "build"
  cp "$work/q.qot" "$work/orig.qot"
  "$qotmake" dump "$work/q.qot" -o "$work/q.qot" 2>"$work/err"
  [ $? -eq 2 ] || fail "dump -o its input did not exit 2"
  cmp -s "$work/orig.qot" "$work/q.qot" || fail "dump -o its input changed it"
  # -o - writes standard output and creates no file named -.
  qotmake=$(realpath "$qotmake")
  (cd "$work" && "$qotmake" build src.txt -o - >"$work/stdout.qot") || fail "build -o -"
  cmp -s "$work/q.qot" "$work/stdout.qot" || fail "build -o - wrote other bytes"
  [ ! -e "$work/-" ] || fail "build -o - created a file named -"
  (cd "$work" && "$qotmake" dump q.qot -o - >"$work/stdout.txt") || fail "dump -o -"
  grep -q '^One$' "$work/stdout.txt" || fail "dump -o - wrote: $(cat "$work/stdout.txt")"
  if command -v script >/dev/null 2>&1; then
    script -qec "'$qotmake' build '$work/src.txt' -o -" /dev/null </dev/null >"$work/tty"
    grep -q "standard output: error: it is a terminal" "$work/tty" || fail "build -o - to a terminal: $(cat "$work/tty")"
  fi
  "$qotmake" build "$work/src.txt" -o - >/dev/full 2>"$work/err"
  [ $? -eq 1 ] || fail "build -o - to a full device did not exit 1"
  grep -q "^standard output: error: cannot write: no space left on device" "$work/err" ||
    fail "build -o - to a full device: $(cat "$work/err")"
  ;;
binary)
  # A binary input is one line that says what it is; --skip-bad skips it with that line.
  printf 'one\n%%\ntwo\n' >"$work/text"
  # An index as it sits beside a fortune file: version 2, 2 quotes, delimiter %, offsets.
  printf '\000\000\000\002\000\000\000\002\000\000\000\004\000\000\000\004\000\000\000\000%%\000\000\000' >"$work/text.dat"
  printf '\000\000\000\000\000\000\000\006\000\000\000\014' >>"$work/text.dat"
  printf 'a\000b\n%%\nc\n' >"$work/nul.bin"
  for input in text.dat nul.bin; do
    rm -f "$work/b.qot"
    "$qotmake" build "$work/text" "$work/$input" -o "$work/b.qot" 2>"$work/err"
    [ $? -eq 1 ] || fail "$input did not fail the build"
    [ "$(grep -c "$input" "$work/err")" -eq 1 ] || fail "$input: not one line: $(cat "$work/err")"
    [ ! -e "$work/b.qot" ] || fail "$input: a file was written"
    "$qotmake" build "$work/text" "$work/$input" --skip-bad -o "$work/b.qot" 2>"$work/err" ||
      fail "$input --skip-bad: $(cat "$work/err")"
    [ "$(grep -c "$input" "$work/err")" -eq 1 ] || fail "$input --skip-bad: not one line: $(cat "$work/err")"
  done
  "$qotmake" build "$work/text" "$work/text.dat" -o "$work/b.qot" 2>&1 |
    grep -qx "$work/text.dat: error: it is the binary index of a fortune file (NAME.dat), not text; name the text file beside it" ||
    fail "the index's message"
  "$qotmake" build "$work/text" "$work/nul.bin" --skip-bad -o "$work/b.qot" 2>&1 |
    grep -qx "$work/nul.bin: warning: skipped: it holds NUL bytes: binary data, not text" ||
    fail "the skipped binary's message"
  ;;
write-errors)
  # Standard output that cannot take the output: exit 1 and say so.
  printf '%%\nOne\n%%\n' >"$work/q.txt"
  "$qotmake" build "$work/q.txt" -o "$work/q.qot" || fail "build"
  awk 'BEGIN { print "%"; for (i = 0; i < 3000; i++) print "quote number " i "\n%" }' >"$work/many.txt"
  "$qotmake" build "$work/many.txt" -o "$work/many.qot" || fail "build of many"
  for command in "dump $work/q.qot" "dump $work/many.qot" "show $work/q.qot --quote 1" \
    "list $work/q.qot" "list $work/many.qot" "--help" "--version" "show --help"; do
    for target in full closed; do
      # shellcheck disable=SC2086
      if [ $target = full ]; then "$qotmake" $command >/dev/full 2>"$work/err"; else
        "$qotmake" $command >&- 2>"$work/err"; fi
      [ $? -eq 1 ] || fail "$command to a $target standard output did not exit 1"
      grep -q "^qotmake: write error: " "$work/err" || fail "$command, $target: $(cat "$work/err")"
    done
  done
  # Nothing to write: a closed standard output does not matter.
  "$qotmake" check "$work/q.qot" >&- || fail "check with standard output closed"
  "$qotmake" dump "$work/q.qot" -o "$work/q.dump" >&- || fail "dump -o with standard output closed"
  [ -z "$(find "$work" -name '.qotmake-*')" ] || fail "a temporary file was left behind"
  ;;
list)
  printf 'title: Hi\nfooter: There\nframe: 14,1\ntext: 15,4\n%%\nOne line\n%%\nFirst\n  second \342\231\252\n%%\nThird\n' \
    >"$work/l.txt"
  "$qotmake" build "$work/l.txt" -o "$work/l.qot" || fail "build"
  cat >"$work/expected" <<'LIST'
quotes: 3
title: Hi
footer: There
frame: yellow on blue
text: white on red
1: One line
2: First /   second ♪
3: Third
LIST
  "$qotmake" list "$work/l.qot" >"$work/out" || fail "list"
  cmp -s "$work/expected" "$work/out" || fail "list printed: $(cat "$work/out")"
  # --match keeps the header and the numbers of the quotes it keeps.
  "$qotmake" list "$work/l.qot" --match 'second|^Th' >"$work/out" || fail "list --match"
  sed '6d' "$work/expected" | cmp -s - "$work/out" || fail "list --match printed: $(cat "$work/out")"
  "$qotmake" list "$work/l.qot" --match '(' >/dev/null 2>"$work/err"; [ $? -eq 2 ] || fail "a bad --match"
  grep -q "^qotmake: --match '(' is not a regular expression" "$work/err" || fail "bad --match: $(cat "$work/err")"
  # The place of the faulty character, counted from 1 in characters.
  for case in 'abc):4' '*a:1' 'ab{x:4' '😀)x:2'; do
    pattern=${case%:*}
    "$qotmake" list "$work/l.qot" --match "$pattern" >/dev/null 2>"$work/err"
    [ "$(sed -n 's/^qotmake: --match .* is not a regular expression: .* at character \([0-9]*\)$/\1/p' \
      "$work/err")" = "${case##*:}" ] || fail "bad --match $pattern: $(cat "$work/err")"
  done
  # Counts and numbers past 32767, where a signed 16-bit count turns negative.
  awk 'BEGIN { for (i = 1; i <= 40000; i++) printf "%%\nq%d\n", i }' >"$work/many.txt"
  "$qotmake" build "$work/many.txt" -o "$work/many.qot" 2>/dev/null || fail "build of 40000 quotes"
  "$qotmake" list "$work/many.qot" >"$work/out" || fail "list of 40000 quotes"
  [ "$(head -n 1 "$work/out")" = "quotes: 40000" ] || fail "list of 40000: $(head -n 1 "$work/out")"
  [ "$(tail -n 1 "$work/out")" = "40000: q40000" ] || fail "list of 40000 ends: $(tail -n 1 "$work/out")"
  # Characters, not bytes; -i and (?i) match without regard to case; no match is exit 1.
  printf '%%\nDu Spürest nichts\n%%\nΓΘΣΦΩ στα\n%%\nplain\n' >"$work/u.txt"
  "$qotmake" build "$work/u.txt" -o "$work/u.qot" || fail "build u"
  for args in "Sp.rest" "-i sp.REST" "--ignore-case ^du" "(?i)SPÜREST" "-i γθσφω" "^.{5} σ" "-i ΣΤΑ\$"; do
    pattern=${args##* }
    case $args in -*) flag=${args%% *} ;; *) flag= ;; esac
    # shellcheck disable=SC2086
    "$qotmake" list "$work/u.qot" $flag --match "$pattern" >"$work/out" 2>"$work/err" || fail "list --match $args: exit $?"
    [ "$(grep -c '^[0-9]' "$work/out")" -eq 1 ] || fail "list --match $args printed: $(cat "$work/out")"
  done
  "$qotmake" list "$work/u.qot" --match 'SPÜREST' >"$work/out"; [ $? -eq 1 ] || fail "no match is not exit 1"
  [ "$(grep -c '^[0-9]' "$work/out")" -eq 0 ] || fail "a match without -i ignored case"
  "$qotmake" list "$work/l.txt" >/dev/null 2>&1; [ $? -eq 1 ] || fail "list of a non-quote file"
  ;;
check)
  # Glyphs whose stored form is a line feed: check finds nothing in build's output.
  printf 'footer: \342\227\231 end\n%%\nA \342\227\230 and \342\227\231\n%%\n' >"$work/lf.txt"
  "$qotmake" build "$work/lf.txt" -o "$work/lf.qot" || fail "build"
  "$qotmake" check "$work/lf.qot" || fail "check warns about build's output"
  # Line ends lost in a copy: the hint, and the dump rebuilds the file meant.
  printf 'title: T\n%%\nOne\n%%\nTwo\nlines\n' >"$work/plain.txt"
  "$qotmake" build "$work/plain.txt" -o "$work/plain.qot" || fail "build"
  tr -d '\r' <"$work/plain.qot" >"$work/copied.qot"
  "$qotmake" check "$work/copied.qot" 2>"$work/err"; [ $? -eq 1 ] || fail "check of line feed ends"
  grep -q "copied.qot:1: warning: lines end in line feeds alone.*qotmake dump .*copied.qot | qotmake build - -o .*copied.qot" \
    "$work/err" || fail "no rebuild hint: $(cat "$work/err")"
  "$qotmake" dump "$work/copied.qot" >"$work/copied.txt" || fail "dump of line feed ends"
  "$qotmake" build "$work/copied.txt" -o "$work/rebuilt.qot" || fail "build of the dump"
  cmp -s "$work/plain.qot" "$work/rebuilt.qot" || fail "the dump did not rebuild the file"
  # A quote typed in by hand, without the offset: a warning with the line.
  head -c 4 "$work/lf.qot" >"$work/typed.qot"
  printf '\0021\00214\0021\00215\0021\002T\002\r\nHello there world\r\n' >>"$work/typed.qot"
  "$qotmake" check "$work/typed.qot" 2>"$work/err"; [ $? -eq 1 ] || fail "check of a typed line"
  grep -q 'typed.qot:2: warning: quote 1 reads as plain text stored without the offset: "Hello there world"' \
    "$work/err" || fail "typed line: $(cat "$work/err")"
  ;;
exit-codes)
  "$qotmake" --help >/dev/null || fail "--help"
  "$qotmake" --version | grep -q '^qotmake [0-9]' || fail "--version"
  "$qotmake" build --help >/dev/null || fail "build --help"
  # Usage errors: exit 2, a first line that says what is wrong, then the usage.
  usage() { # FIRST-LINE USAGE-LINE ARGS...
    first=$1 usage_line=$2
    shift 2
    (cd "$work" && "$qotmake" "$@") >"$work/out" 2>"$work/err"
    [ $? -eq 2 ] || fail "qotmake $* did not exit 2"
    [ ! -s "$work/out" ] || fail "qotmake $* wrote to standard output"
    [ "$(head -n 1 "$work/err")" = "qotmake: $first" ] || fail "qotmake $*: $(cat "$work/err")"
    grep -q "^Usage: qotmake $usage_line" "$work/err" || fail "qotmake $*, no usage: $(cat "$work/err")"
    [ ! -e "$work/x.qot" ] || fail "qotmake $* wrote a file"
  }
  usage "a subcommand is required" "SUBCOMMAND" 
  grep -q "^  qotmake list FILE" "$work/err" || fail "bare qotmake does not list the subcommands"
  usage "unknown subcommand 'frobnicate'" "SUBCOMMAND" frobnicate
  usage "unknown option '--bogus'" "SUBCOMMAND" --bogus
  usage "unknown option '--bogus'" "build SOURCE" build --bogus x.txt -o x.qot
  usage "unexpected argument 'b.qot'" "dump FILE" dump a.qot b.qot
  usage "-o OUTPUT is required" "build SOURCE" build x.txt
  usage "FILE is required" "check FILE" check
  usage "--match needs a value" "list FILE" list x.qot --match
  usage "--wrap: the width '71' is not in 1..70" "build SOURCE" build x.txt --wrap=71 -o x.qot
  usage "no such file '40'; a width is written --wrap=40" "build SOURCE" build --wrap 40 x.txt -o x.qot
  usage "--quote: 'abc' is not a number" "show FILE" show x.qot --quote abc
  usage "--color: 'sometimes' is not auto, always or never" "show FILE" show x.qot --color=sometimes
  usage "unknown option '-x\\x1b[31m'" "check FILE" check a.qot -x"$(printf '\033')[31m"
  # A source that is named 40 is still read.
  printf 'forty\n' >"$work/40"
  (cd "$work" && "$qotmake" build --wrap 40 -o x.qot) || fail "a source named 40 after --wrap"
  rm -f "$work/x.qot"
  "$qotmake" check "$work/none.qot" >/dev/null 2>&1; [ $? -eq 1 ] || fail "a missing file is not exit 1"
  printf 'plain text\r\n' >"$work/text.qot"
  "$qotmake" check "$work/text.qot" 2>"$work/err"; [ $? -eq 1 ] || fail "check of a non-quote file"
  grep -q "text.qot: error: not a quote file" "$work/err" || fail "check message: $(cat "$work/err")"
  # One failure, one wording, whichever command reads the file.
  for command in check dump list show; do
    "$qotmake" $command "$work/text.qot" >/dev/null 2>"$work/err"
    [ $? -eq 1 ] || fail "$command of a non-quote file did not exit 1"
    grep -qx "$work/text.qot: error: not a quote file: the viewer needs more than 4 bytes opening with 03h 51h 9Ch 54h" \
      "$work/err" || fail "$command of a non-quote file: $(cat "$work/err")"
    "$qotmake" $command "$work/none.qot" >/dev/null 2>"$work/err"
    grep -qx "$work/none.qot: error: no such file" "$work/err" || fail "$command of a missing file: $(cat "$work/err")"
  done
  ;;
show)
  # The box of a known quote, as the viewer draws it, plain and in colour: in
  # a UTF-8 locale, and into a pipe with the 16 colours of no known terminal.
  export LC_ALL=C.UTF-8
  unset TERM
  printf 'title: Hi\nfooter: There\nframe: 14,1\ntext: 15,4\n%%\nOne line\n%%\nFirst\n  second longer line\n' \
    >"$work/s.txt"
  "$qotmake" build "$work/s.txt" -o "$work/s.qot" || fail "build"
  cat >"$work/expected" <<'BOX'
╔═════════ Hi ═════════╗
║                      ║
║ First                ║
║   second longer line ║
║                      ║
╚═══════ There ════════╝
BOX
  "$qotmake" show "$work/s.qot" --quote 2 --plain >"$work/plain" </dev/null || fail "show --plain"
  cmp -s "$work/expected" "$work/plain" || fail "show --plain printed: $(cat "$work/plain")"
  esc=$(printf '\033')
  "$qotmake" show "$work/s.qot" --quote 1 --color=always >"$work/colour" </dev/null || fail "show"
  line=$(sed -n 3p "$work/colour")
  [ "$line" = "${esc}[93m${esc}[44m║${esc}[97m${esc}[41m One line ${esc}[93m${esc}[44m║${esc}[0m" ] ||
    fail "colour row: $line"
  # Colour only on a terminal without NO_COLOR, unless asked; --plain wins.
  for run in "show" "show --color=auto" "show --color=never" "show --color=always --plain"; do
    # shellcheck disable=SC2086
    "$qotmake" $run "$work/s.qot" --quote 1 </dev/null | grep -q "$esc" && fail "$run coloured a pipe"
  done
  if command -v script >/dev/null 2>&1; then
    TERM=xterm-256color script -qec "'$qotmake' show '$work/s.qot' --quote 1" /dev/null </dev/null >"$work/tty"
    grep -q "$esc\[93m$esc\[44m" "$work/tty" || fail "no colour on a terminal"
    TERM=xterm-256color NO_COLOR=1 script -qec "'$qotmake' show '$work/s.qot' --quote 1" /dev/null </dev/null >"$work/tty"
    grep -q "$esc\[9" "$work/tty" && fail "colour on a terminal with NO_COLOR set"
  fi
  # A quote number outside 1..count is a usage error that names the range.
  for n in 0 3 -1 99999; do
    "$qotmake" show "$work/s.qot" --quote "$n" >"$work/out" 2>"$work/err"
    [ $? -eq 2 ] || fail "--quote $n did not exit 2"
    [ ! -s "$work/out" ] || fail "--quote $n printed a box"
    grep -q "s.qot: error: --quote $n is out of range: the quotes are 1..2" "$work/err" ||
      fail "--quote $n: $(cat "$work/err")"
  done
  # Picked at random: one of the two boxes, of 5 or 6 rows.
  rows=$("$qotmake" show "$work/s.qot" --plain </dev/null | wc -l)
  [ "$rows" -eq 5 ] || [ "$rows" -eq 6 ] || fail "a picked quote gave $rows rows"
  "$qotmake" show "$work/none.qot" 2>/dev/null; [ $? -eq 1 ] || fail "show of a missing file"
  ;;
limits)
  # The limits a quote is held to, at their edges: 10 lines, 70 characters.
  seq 1 10 >"$work/ten.txt"
  { cat "$work/ten.txt"; printf '%%\n'; seq 1 11; } >"$work/eleven.txt"
  "$qotmake" build "$work/ten.txt" -o "$work/ten.qot" 2>"$work/err" || fail "10 lines: $(cat "$work/err")"
  "$qotmake" check "$work/ten.qot" || fail "check refuses a 10-line quote"
  "$qotmake" build "$work/eleven.txt" -o "$work/eleven.qot" 2>"$work/err"
  [ $? -eq 1 ] || fail "11 lines were built"
  grep -q "eleven.txt:22:1: error: quote has 11 lines; at most 10 fit" "$work/err" || fail "11 lines: $(cat "$work/err")"
  "$qotmake" build "$work/eleven.txt" --skip-bad -o "$work/eleven.qot" 2>/dev/null || fail "--skip-bad"
  "$qotmake" dump "$work/eleven.qot" >"$work/out" || fail "dump"
  [ "$(grep -c '^[0-9]' "$work/out")" -eq 10 ] || fail "the 10-line quote was not kept: $(cat "$work/out")"
  long=$(printf '%070d' 7)
  printf '%s\n' "$long" >"$work/seventy.txt"
  "$qotmake" build "$work/seventy.txt" -o "$work/seventy.qot" || fail "a line of 70 characters"
  printf '%sx\n' "$long" >"$work/seventy-one.txt"
  "$qotmake" build "$work/seventy-one.txt" -o "$work/x.qot" 2>/dev/null
  [ $? -eq 1 ] || fail "a line of 71 characters was built"
  # --wrap=WIDTH leaves a paragraph whose lines all fit, a line of exactly WIDTH included,
  # while it refills the next one.
  printf 'short\na line of exactly 20\n\nthis line is longer than twenty\n' >"$work/w.txt"
  "$qotmake" build "$work/w.txt" --wrap=20 -o "$work/w.qot" || fail "--wrap=20"
  "$qotmake" dump "$work/w.qot" | grep -v "^%$" | tail -n 5 >"$work/out"
  printf 'short\na line of exactly 20\n\nthis line is longer\nthan twenty\n' | cmp -s - "$work/out" ||
    fail "--wrap=20 refilled: $(cat "$work/out")"
  printf 'short\na line of exactly 21.\n' >"$work/w.txt"
  "$qotmake" build "$work/w.txt" --wrap=20 -o "$work/w.qot" || fail "--wrap=20"
  "$qotmake" dump "$work/w.qot" | grep -v "^%$" | tail -n 2 >"$work/out"
  printf 'short a line of\nexactly 21.\n' | cmp -s - "$work/out" || fail "--wrap=20 did not refill: $(cat "$work/out")"
  # --translit spells the title and the footer too.
  printf 'title: T\342\202\254\nfooter: \342\200\224 end\n%%\nq \342\202\254\n' >"$work/t.txt"
  "$qotmake" build "$work/t.txt" -o "$work/t.qot" 2>"$work/err"
  [ $? -eq 1 ] || fail "a euro sign was built without --translit"
  [ "$(grep -c 'EURO SIGN' "$work/err")" -eq 2 ] || fail "the title's euro sign: $(cat "$work/err")"
  "$qotmake" build "$work/t.txt" --translit -o "$work/t.qot" 2>"$work/err" || fail "--translit: $(cat "$work/err")"
  "$qotmake" dump "$work/t.qot" >"$work/out" || fail "dump"
  grep -q '^title: TEUR$' "$work/out" && grep -q '^footer: - end$' "$work/out" && grep -q '^q EUR$' "$work/out" ||
    fail "--translit: $(cat "$work/out")"
  ;;
install)
  # cmake --install puts both programs, both manual pages and the sample in place.
  cmake --install "$1" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
  for file in bin/qotview bin/qotmake; do [ -x "$work/prefix/$file" ] || fail "$file not installed"; done
  for file in share/man/man1/qotview.1 share/man/man1/qotmake.1 share/qotview/famous.qot \
    share/qotview/famous.txt; do
    [ -f "$work/prefix/$file" ] || fail "$file not installed"
  done
  "$work/prefix/bin/qotmake" check "$work/prefix/share/qotview/famous.qot" || fail "installed sample"
  ;;
*)
  fail "unknown check $check"
  ;;
esac
exit 0
