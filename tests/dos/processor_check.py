#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The processor check at qotview.com's entry, read from the linked image.

Usage: processor_check.py BUILD_DIR

DOSBox emulates no processor older than the 386, so the entry code is judged
from its disassembly instead (objdump, 16-bit):

- _start is the image's first byte, where DOS enters it;
- every instruction from _start to processor_checked, and on the refusal
  path from old_processor to its exit call, is one an 8086 runs: no operand
  or address size prefix, no FS or GS, no opcode the 186, 286 or 386 added;
  every jump there stays inside those two stretches;
- run on a small model of the 8086, the 286 and the 386 (the FLAGS bits
  12-15 each keeps), the stub reaches old_processor on the first two and
  processor_checked on the 386;
- the refusal writes its line through DOS function 09h and ends through
  4Ch with exit code 1.

dos_runs.py runs copies of the image whose branches into old_processor are
made unconditional, which is how an older PC would go, in DOSBox.
"""
import pathlib
import re
import subprocess
import sys

from e2e import Failures

LOAD_ADDRESS = 0x100  # a .COM image starts at offset 100h of its segment
REFUSAL_TEXT = b"qotview needs a 386 or later\r\n$"

# First opcode bytes (after any segment, repeat or lock prefix) that an 8086
# does not have or runs as something else: 0Fh (the 286's and 386's two-byte
# opcodes; POP CS on an 8086), 60h-6Fh (PUSHA, POPA, BOUND, ARPL, the FS, GS,
# operand and address size prefixes, PUSH and IMUL with an immediate, INS,
# OUTS), C0h/C1h (shifts by an immediate count), C8h/C9h (ENTER, LEAVE).
NOT_8086 = {0x0F, *range(0x60, 0x70), 0xC0, 0xC1, 0xC8, 0xC9}
PREFIXES = {0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3}
REGISTERS_386 = re.compile(r"%(e[abcd]x|e[sd]i|e[sb]p|[fg]s|cr\d|dr\d)\b")


class Instruction:
    def __init__(self, address, code, text):
        self.address, self.code, self.text = address, code, text
        self.mnemonic, _, operands = text.partition(" ")
        self.operands = [o.strip() for o in operands.strip().split(",")] if operands.strip() else []

    def opcode(self):
        return next(b for b in self.code if b not in PREFIXES)

    def target(self):
        """Where a jump or call goes, or None."""
        if self.mnemonic.startswith(("j", "call", "loop")) and self.operands:
            match = re.fullmatch(r"0x([0-9a-f]+)", self.operands[0])
            return int(match.group(1), 16) if match else None
        return None

    def __str__(self):
        return f"{self.address:04x}: {self.code.hex(' ')}  {self.text}"


def symbols(elf):
    """The addresses of the image's symbols, local labels included."""
    out = subprocess.run(["nm", str(elf)], capture_output=True, text=True, check=True).stdout
    return {name: int(value, 16) for value, _, name in (line.split() for line in out.splitlines() if line[:1] != " ")}


def disassemble(com, start, stop):
    """The instructions of the image from address `start` up to `stop` (not included), as an 8086 decodes them."""
    out = subprocess.run(["objdump", "-D", "-b", "binary", "-m", "i8086", f"--adjust-vma={LOAD_ADDRESS:#x}",
                          f"--start-address={start:#x}", f"--stop-address={stop:#x}", str(com)],
                         capture_output=True, text=True, check=True).stdout
    instructions = []
    for line in out.splitlines():
        match = re.match(r"\s*([0-9a-f]+):\t([0-9a-f ]+?)\s*\t(.*)", line)
        if match:
            text = re.sub(r"\s+", " ", match.group(3).split("#")[0]).strip()
            instructions.append(Instruction(int(match.group(1), 16), bytes.fromhex(match.group(2)), text))
        elif re.match(r"\s*([0-9a-f]+):\t([0-9a-f ]+)$", line):  # an instruction's bytes running on
            instructions[-1].code += bytes.fromhex(line.split("\t")[1])
    return instructions


class EntryCode:
    """The two stretches of entry code that must run on any PC."""

    def __init__(self, build_dir):
        self.com = build_dir / "qotview.com"
        addresses = symbols(build_dir / "src" / "platform" / "dos" / "qotview.elf")
        self.start, self.checked = addresses["_start"], addresses["processor_checked"]
        self.refusal = addresses["old_processor"]
        refusal = disassemble(self.com, self.refusal, self.refusal + 32)
        ends = [n for n, i in enumerate(refusal) if i.text == "int $0x21"]
        self.refusal_path = refusal[:ends[1] + 1] if len(ends) > 1 else refusal
        self.check = disassemble(self.com, self.start, self.checked)

    def instructions(self):
        return self.check + self.refusal_path

    def branches_to_refusal(self):
        return [i for i in self.check if i.target() == self.refusal]


def check_8086_only(entry, failures):
    for i in entry.instructions():
        failures.check(i.opcode() not in NOT_8086 and not REGISTERS_386.search(i.text),
                       f"not an 8086 instruction before the processor check ends: {i}")
        target = i.target()
        if target is not None:
            inside = entry.start <= target <= entry.checked or target == entry.refusal
            failures.check(inside, f"a jump leaves the processor check: {i}")


# FLAGS bits 12-15 as each processor keeps them in real mode: (forced to 1, forced to 0).
PROCESSORS = {"8086": (0xF000, 0), "286": (0, 0xF000), "386": (0, 0x8000)}


class ProcessorModel:
    """Just enough of a 16-bit processor to run the check: the instructions
    it uses, on AX-DX, the stack and FLAGS, whose bits 12-15 the processor
    forces as PROCESSORS says; only the zero flag of the results is kept."""

    def __init__(self, processor):
        self.ones, self.zeros = PROCESSORS[processor]
        self.registers = {"%ax": 0, "%bx": 0, "%cx": 0, "%dx": 0}
        self.flags, self.zero, self.stack = 0x0002, False, []

    def value(self, operand):
        return int(operand[1:], 16) if operand.startswith("$") else self.registers[operand]

    def result(self, word):
        self.zero = word & 0xFFFF == 0
        return word & 0xFFFF

    def step(self, i):
        """Runs one instruction: the address of the next. KeyError for one the model lacks."""
        op, args, r = i.mnemonic, i.operands, self.registers
        if op == "pushf":
            self.stack.append((self.flags | self.ones) & ~self.zeros & 0xFFFF)
        elif op == "popf":
            self.flags = (self.stack.pop() | self.ones) & ~self.zeros & 0xFFFF
        elif op == "push":
            self.stack.append(r[args[0]])
        elif op == "pop":
            r[args[0]] = self.stack.pop()
        elif op == "mov":
            r[args[1]] = self.value(args[0])
        elif op == "and":
            r[args[1]] = self.result(self.value(args[0]) & r[args[1]])
        elif op == "or":
            r[args[1]] = self.result(self.value(args[0]) | r[args[1]])
        elif op == "cmp":
            self.result(r[args[1]] - self.value(args[0]))
        elif op == "test":
            self.result(self.value(args[0]) & r[args[1]])
        elif op in ("je", "jne") and self.zero == (op == "je"):
            return i.target()
        elif op not in ("cld", "je", "jne"):
            raise KeyError(op)
        return i.address + len(i.code)


def run_stub(entry, processor):
    """Runs the check on a model of `processor`: the address where it
    leaves the check (processor_checked or old_processor)."""
    model = ProcessorModel(processor)
    by_address = {i.address: i for i in entry.check}
    address = entry.start
    for _ in range(len(entry.check) + 1):
        if address in (entry.checked, entry.refusal):
            return address
        i = by_address[address]
        try:
            address = model.step(i)
        except (KeyError, IndexError):
            raise AssertionError(f"the model of the processors does not run {i}") from None
    raise AssertionError("the processor check does not end")


def check_models(entry, failures):
    for processor, expected in (("8086", entry.refusal), ("286", entry.refusal), ("386", entry.checked)):
        try:
            reached = run_stub(entry, processor)
        except AssertionError as error:
            failures.check(False, f"{processor}: {error}")
            continue
        name = {entry.refusal: "old_processor", entry.checked: "processor_checked"}
        failures.equal(name.get(reached, hex(reached)), name[expected], f"an {processor} goes to")


def check_refusal(entry, failures):
    """mov $text,%dx; mov $0x9,%ah; int $0x21; mov $0x4c01,%ax; int $0x21."""
    texts = [i.text for i in entry.refusal_path]
    failures.equal(texts[1:], ["mov $0x9,%ah", "int $0x21", "mov $0x4c01,%ax", "int $0x21"],
                   "the refusal: DOS function 09h, then 4Ch with exit code 1")
    text = re.fullmatch(r"mov \$0x([0-9a-f]+),%dx", texts[0]) if texts else None
    failures.check(text is not None, f"the refusal's first instruction loads the line's offset: {texts[:1]}")
    if text:
        image = entry.com.read_bytes()
        at = int(text.group(1), 16) - LOAD_ADDRESS
        failures.equal(image[at:at + len(REFUSAL_TEXT)], REFUSAL_TEXT, "the refusal's line")


def main():
    build_dir = pathlib.Path(sys.argv[1])
    built = subprocess.run(["cmake", "--build", str(build_dir), "--target", "qotview_com"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
    if built.returncode != 0:
        print(built.stdout[-4000:])
        print("FAILED: the DOS image could not be built")
        sys.exit(1)
    entry = EntryCode(build_dir)
    failures = Failures()
    # DOS starts a .COM image at its first byte: nothing may run before the check.
    failures.equal(hex(entry.start), hex(LOAD_ADDRESS), "_start, where DOS enters the image")
    failures.check(len(entry.branches_to_refusal()) == 2, "two branches into old_processor:\n"
                   + "\n".join(map(str, entry.branches_to_refusal())))
    check_8086_only(entry, failures)
    check_models(entry, failures)
    check_refusal(entry, failures)
    failures.finish()


if __name__ == "__main__":
    main()
