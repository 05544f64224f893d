; primes.s - the primes below 100 on the terminal.
; Needs: terminal on line
;
; For each n from 2 to 99 the program tries the divisors d = 2, 3, ... while
; d * d <= n; a remainder n - d * INT(n / d) of zero means n is not prime.
; A prime is written as three characters: a blank and its two digits, the
; tens digit blank below 10. The digits come from MOV X,R10, which puts the
; integer digits of X into R10 as tetrads: with X = 2030 + n + 90t
; (+ 1000 when the tens digit t is not 0) R10 holds the character codes
; "20 3u" or "3t 3u" in its bytes S4 and S5.
;
; Number registers: C1 n, C2 d, C3 1, C4 100, C5 10, C6 2030, C7 90, C8 1000.
; Put the terminal on line (Display view, F5) before starting.

        ORG 0
        BR main
putc:   MARK 1                  ; writes S3 on the terminal (device S2)
out:    OUTOWS
        BR out                  ; not ready: try again
        RTS

main:   MOV #0xF1,S2            ; device 241: the terminal
        DIG 1
        MOV X,C3
        DIG 2
        MOV X,C1
        DIG 1
        DIG 0
        MOV X,C5
        DIG 1
        DIG 0
        DIG 0
        MOV X,C4
        DIG 9
        DIG 0
        MOV X,C7
        DIG 1
        DIG 0
        DIG 0
        DIG 0
        MOV X,C8
        DIG 2
        DIG 0
        DIG 3
        DIG 0
        MOV X,C6

number: MARK 2                  ; the next n
        DIG 2
        MOV X,C2                ; d = 2
trial:  MOV C2,X
        MOV X,Y
        MUL X,Y                 ; Y = d * d
        MOV Y,X
        MOV C1,Y                ; Y = n
        BLT Y,X                 ; n < d * d: prime
        BR divide
        BR prime
divide: MOV C2,X
        DIV X,Y                 ; Y = n / d
        MOV Y,X
        INT
        MOV X,Y
        MOV C2,X
        MUL X,Y                 ; Y = d * INT(n / d)
        MOV Y,X
        MOV C1,Y
        SUB X,Y                 ; Y = remainder
        BEQZ Y                  ; zero: not prime
        BR nextd
        BR next
nextd:  MOV C3,X
        ADD X,C2                ; d = d + 1
        BR trial

prime:  MOV C1,Y
        MOV C5,X
        DIV X,Y
        MOV Y,X
        INT                     ; X = t, the tens digit
        MOV X,Y
        MOV C7,X
        MUL X,Y                 ; Y = 90t
        BEQZ Y                  ; t = 0: a blank for the tens
        BR tens
        BR digits
tens:   MOV C8,X
        ADD X,Y
digits: MOV C6,X
        ADD X,Y
        MOV C1,X
        ADD X,Y
        MOV Y,X
        MOV X,R10               ; S4, S5 = the two characters
        MOV #0x20,S3
        JSM putc
        MOV S04,S03
        JSM putc
        MOV S05,S03
        JSM putc

next:   MOV C3,X
        ADD X,C1                ; n = n + 1
        MOV C1,Y
        MOV C4,X
        BLT Y,X                 ; n < 100: go on
        BR finish
        JMM number
finish: END
