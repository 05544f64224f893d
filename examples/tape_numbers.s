; tape_numbers.s - saves numbers to the tape and reads them back.
; Needs: nothing
;
; The squares 1, 4, ..., 1024 of k = 1..32 are stored as packed numbers
; (8 cells each, MOV X,(R10)) in the cells 512..767. SAVER 10 writes those
; 256 cells to the tape as a LOAD-R block, right after the program's own
; record. The program then wipes the cells, rewinds, passes over its own
; record with FORW, reads the block back with LOADR 10 and adds the 32
; numbers up: it stops with 11440 in X. Open this tape file, press L and S.

        ORG 0
        BR main
buffer: MARK 1                  ; R10 = 512, R8 = 32
        MOV #0x02,S4
        MOV #0,S5
        MOV #0,S0
        MOV #32,S1
        RTS

main:   DIG 1
        MOV X,C1                ; C1 = k
        MOV X,C2                ; C2 = 1
        JSM buffer              ; R10 = 512, R8 = 32
fill:   MOV C1,X
        MOV X,Y
        MUL X,Y
        MOV Y,X                 ; X = k * k
        MOV X,(R10)
        ADD #08,R10             ; the next 8 cells
        MOV C2,X
        ADD X,C1
        SOBZ R08 save
        BR fill

save:   JSM buffer
        SAVER 10                ; cells 512..767 to the tape
        CLR X
wipe:   MOV X,(R10)             ; zeros over every number
        ADD #08,R10
        SOBZ R08 load
        BR wipe

load:   JSM buffer
        REW
        FORW                    ; over the program record
        LOADR 10                ; the block back into 512..767
        CLR X
        MOV X,C3                ; C3 = the sum
sum:    MOV (R10),X
        ADD X,C3
        ADD #08,R10
        SOBZ R08 show
        BR sum
show:   MOV C3,X
        END
