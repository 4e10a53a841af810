# SPDX-License-Identifier: MIT
# KEYFEED.COM, the test's hand on the keyboard of the emulated PC.
#
#   KEYFEED E   stays resident; at the first key-waiting poll (interrupt 16h
#               service 01h or 11h) it saves the screen to BOX.BIN and puts
#               the Enter key into the keyboard buffer.
#   KEYFEED B   the same, but presses the break key instead: raises
#               interrupt 1Bh as the BIOS does and leaves key 0000h.
#   KEYFEED M   the same, but clicks the left mouse button instead: the
#               next position query (interrupt 33h function 03h) answers
#               with the left button down.
#   KEYFEED N   like E, and empties the interrupt 33h vector first: a
#               program that calls the mouse driver anyway hangs.
#   KEYFEED C   like E, but raises interrupt 23h, as DOS does on a Ctrl-C,
#               instead of feeding a key.
#   KEYFEED n   with a digit n: saves the screen to SCREENn.BIN and ends.
#   KEYFEED Hn  with a number n: stays resident holding all the memory DOS
#               gave it but n paragraphs and room for an environment like
#               its own, so that the next program of a name as long as
#               KEYFEED's is given exactly n paragraphs.
#
# A saved screen is the 4,000 bytes of the 80 x 25 text page (B000h in mode
# 7, else B800h), then the cursor position and the cursor shape words from
# the BIOS data area (0040:0050h and 0040:0060h), then the interrupt vectors
# 1Bh, 23h and 24h (four bytes each).

        .code16
        .text
        .globl _start
_start:
        jmp     install

old16:          .long 0
old33:          .long 0
armed:          .byte 0
click:          .byte 0
mode:           .byte 0
box_name:       .asciz "BOX.BIN"
screen_name:    .asciz "SCREEN?.BIN"

handler16:
        cmp     $0x01, %ah
        je      poll
        cmp     $0x11, %ah
        jne     chain
poll:
        cmpb    $0, %cs:armed
        je      chain
        movb    $0, %cs:armed
        pusha
        push    %ds
        push    %es
        push    %cs
        pop     %ds
        mov     $box_name, %dx
        call    save_screen
        cmpb    $'C', mode
        jne     1f
        int     $0x23
1:      cmpb    $'M', mode
        jne     1f
        movb    $1, click
        jmp     fed
1:      mov     $0x1C0D, %cx
        cmpb    $'B', mode
        jne     stuff
        int     $0x1B
        xor     %cx, %cx
stuff:
        mov     $0x05, %ah
        pushf
        lcall   *%cs:old16
fed:
        pop     %es
        pop     %ds
        popa
chain:
        ljmp    *%cs:old16

handler33:
        cmp     $0x0003, %ax
        jne     chain33
        cmpb    $0, %cs:click
        je      chain33
        movb    $0, %cs:click
        pushf
        lcall   *%cs:old33
        or      $1, %bx
        iret
chain33:
        ljmp    *%cs:old33

# Writes the screen and the cursor words to the new file named at DS:DX
# (DS = CS).
save_screen:
        mov     $0x3C, %ah
        xor     %cx, %cx
        int     $0x21
        jc      saved
        mov     %ax, %bx
        push    %ds
        mov     $0x40, %ax
        mov     %ax, %es
        mov     $0xB800, %ax
        cmpb    $7, %es:0x49
        jne     1f
        mov     $0xB000, %ax
1:      mov     %ax, %ds
        xor     %dx, %dx
        mov     $4000, %cx
        mov     $0x40, %ah
        int     $0x21
        mov     %es, %ax
        mov     %ax, %ds
        mov     $0x50, %dx
        mov     $2, %cx
        mov     $0x40, %ah
        int     $0x21
        mov     $0x60, %dx
        mov     $2, %cx
        mov     $0x40, %ah
        int     $0x21
        xor     %ax, %ax
        mov     %ax, %ds
        mov     $0x1B * 4, %dx
        mov     $4, %cx
        mov     $0x40, %ah
        int     $0x21
        mov     $0x23 * 4, %dx
        mov     $8, %cx
        mov     $0x40, %ah
        int     $0x21
        pop     %ds
        mov     $0x3E, %ah
        int     $0x21
saved:
        ret

# Everything from here on is dropped when the program stays resident.
install:
        mov     $0x81, %si
1:      lodsb
        cmp     $' ', %al
        je      1b
        cmp     $'0', %al
        jb      resident
        cmp     $'9', %al
        ja      resident
        mov     %al, screen_name + 6
        mov     $screen_name, %dx
        call    save_screen
        mov     $0x4C00, %ax
        int     $0x21

hold:
        xor     %bx, %bx
1:      lodsb
        sub     $'0', %al
        cmp     $9, %al
        ja      2f
        imul    $10, %bx, %bx
        cbw
        add     %ax, %bx
        jmp     1b
        # What stays: the memory up to the segment past it (PSP:02h) less
        # n, the free block's header, and the next program's environment
        # with its header (the size of this one's, from its header at
        # 0003h of the paragraph before it).
2:      mov     0x02, %dx
        mov     %cs, %ax
        sub     %ax, %dx
        sub     %bx, %dx
        dec     %dx
        mov     0x2C, %ax
        dec     %ax
        mov     %ax, %es
        sub     %es:3, %dx
        dec     %dx
        mov     $0x3100, %ax
        int     $0x21

resident:
        cmp     $'H', %al
        je      hold
        mov     %al, mode
        movb    $1, armed
        mov     $0x3516, %ax
        int     $0x21
        mov     %bx, old16
        mov     %es, old16 + 2
        push    %cs
        pop     %es
        mov     $0x2516, %ax
        mov     $handler16, %dx
        int     $0x21
        cmpb    $'M', mode
        jne     1f
        mov     $0x3533, %ax
        int     $0x21
        mov     %bx, old33
        mov     %es, old33 + 2
        push    %cs
        pop     %es
        mov     $0x2533, %ax
        mov     $handler33, %dx
        int     $0x21
1:      cmpb    $'N', mode
        jne     2f
        xor     %ax, %ax
        mov     %ax, %es
        cli
        mov     %ax, %es:0xCC
        mov     %ax, %es:0xCE
        sti
        push    %cs
        pop     %es
2:
        mov     $install + 15, %dx
        shr     $4, %dx
        mov     $0x3100, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
