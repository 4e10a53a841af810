/* SPDX-License-Identifier: MIT */
/* The .COM image: one segment, loaded at offset 100h after the program
   prefix. Code first (the entry at 100h), then constant data, constructors
   and data; .bss follows the file's end and is zeroed by the entry; the heap
   runs from __heap_start up to the stack reserve below SP. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.startup))
    *(.text .text.*)
  }
  .rodata : {
    *(.rodata .rodata.*)
    *(.data.rel.ro .data.rel.ro.*)
  }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  .data : {
    *(.data .data.*)
  }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(4);
    __bss_end = .;
  }
  __heap_start = .;
  /* The stack's share of the segment: the deepest call chain measured takes
     under 2 KiB, the rest is room for interrupt handlers. The heap must hold
     a full-screen window (4,000 saved bytes and its record) when DOS gives
     the whole segment. */
  __stack_reserve = 0x1000;
  ASSERT(__heap_start + __stack_reserve + 4096 <= 0xFFFE,
         "the program's data leave no room for a full-screen window in its segment")

  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array .dtors) *(.debug*)
  }
}
