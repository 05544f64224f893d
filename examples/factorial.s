; factorial.s - 10! on the indicator lines.
; Needs: nothing
;
; The program multiplies 1 * 2 * ... * 10 in the number register C10 and
; stops with n = 10 in Y (upper indicator line) and n! = 3628800 in X
; (lower line). R8 counts the rounds down; SOBZ leaves the loop at zero.

        ORG 0
        DIG 1
        MOV X,C10               ; C10 = product, starts at 1
        MOV X,C11               ; C11 = k, starts at 1
        MOV X,C12               ; C12 = 1, the step
        MOV #0,S0
        MOV #10,S1              ; R8 = 10 rounds
loop:   MOV C11,X               ; X = k
        MUL X,C10               ; product = product * k
        MOV C12,X
        ADD X,C11               ; k = k + 1
        SOBZ R08 done           ; R8 = R8 - 1; at zero skip to done
        BR loop
done:   MOV C11,X               ; k went one past n: n = k - 1
        MOV X,Y
        MOV C12,X
        SUB X,Y                 ; Y = n
        MOV C10,X               ; X = n!
        END
