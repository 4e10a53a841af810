# SPDX-License-Identifier: MIT
# Entry of the .COM image and the three interrupt handlers that must run
# without any assumption about the registers they are entered with.
#
# DOS loads the image at offset 100h with CS = DS = ES = SS = the program
# prefix segment and SP at the top of the memory it gave (FFFEh when a whole
# 64 KiB segment was free). The compiled code addresses the stack through the
# full ESP and uses 32-bit calls, so ESP's upper half is cleared and C++ is
# entered with calll.

        .code16

        .section .startup, "ax"
        .globl _start
_start:
        cld
        # Everything up to processor_checked runs on an 8086 too: no 186,
        # 286 or 386 instruction, so that an older PC gets a message instead
        # of an invalid opcode. FLAGS bits 12-15 tell the processors apart:
        # an 8086 keeps them all set, a 286 in real mode keeps them all
        # clear, a 386 lets a program change them.
        pushf
        pop     %bx
        mov     %bx, %ax
        and     $0x0FFF, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xF000, %ax
        cmp     $0xF000, %ax
        je      old_processor
        mov     %bx, %ax
        or      $0xF000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        push    %bx
        popf
        test    $0xF000, %ax
        jz      old_processor
processor_checked:
        # DOS leaves SP at FFFEh only when it gave a whole segment, but some
        # (DOSBox among them) do so whatever they gave: the prefix's word at
        # 02h, the segment just past the memory given, says where it ends,
        # and the stack starts below that end.
        mov     0x02, %ax
        mov     %cs, %dx
        sub     %dx, %ax
        cmp     $0x1000, %ax
        jae     memory_known
        shl     $4, %ax
        sub     $2, %ax
        cmp     %sp, %ax
        jae     memory_known
        mov     %ax, %sp
memory_known:
        # The image, its zeroed data and the stack reserve (qotview.ld) must
        # all fit below SP; with less memory the run ends with DOS's error 8.
        mov     $__heap_start, %ax
        add     $__stack_reserve, %ax
        jc      no_room
        cmp     %ax, %sp
        jb      no_room
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        mov     %sp, DosStackTop
        mov     %sp, %ax
        sub     $__stack_reserve, %ax
        mov     %ax, DosHeapEnd
        movzwl  %sp, %esp
        xor     %ebp, %ebp
        calll   DosMain
no_room:
        mov     $no_room_text, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4C08, %ax
        int     $0x21
# An 8086, 8088, 186 or 286: one line through DOS and exit code 1.
old_processor:
        mov     $old_processor_text, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

        .text
# Interrupt 1Bh, the BIOS's break key: only notes the press for the key reader.
        .globl DosBreakKeyHandler
DosBreakKeyHandler:
        movb    $1, %cs:DosBreakFlag
        iret

# Interrupt 24h, a device error: notes the device's error code and asks DOS
# to fail the call, so the file service returns an error instead of asking
# the user Abort, Retry, Ignore.
        .globl DosDeviceErrorHandler
DosDeviceErrorHandler:
        push    %di
        and     $0x00FF, %di
        mov     %di, %cs:DosDeviceError
        movb    $1, %cs:DosDeviceErrorPending
        pop     %di
        mov     $3, %al
        iret

# Interrupt 23h, a Ctrl-C that DOS reports: ends the run with code 255.
        .globl DosCtrlCHandler
DosCtrlCHandler:
        cli
        mov     %cs, %ax
        mov     %ax, %ds
        mov     %ax, %es
        mov     %ax, %ss
        mov     DosStackTop, %sp
        sti
        cld
        movzwl  %sp, %esp
        xor     %ebp, %ebp
        calll   DosCtrlCExit

        .section .rodata
no_room_text:
        .ascii  "Not enough memory\r\n$"
old_processor_text:
        .ascii  "qotview needs a 386 or later\r\n$"

        .data
        .globl DosHeapEnd, DosStackTop, DosBreakFlag, DosDeviceErrorPending, DosDeviceError
        .balign 2
DosHeapEnd:             .word 0
DosStackTop:            .word 0
DosDeviceError:         .word 0
DosBreakFlag:           .byte 0
DosDeviceErrorPending:  .byte 0

        .section .note.GNU-stack, "", @progbits
