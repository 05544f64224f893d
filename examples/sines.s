; sines.s - a table of sines for 0, 10, ..., 90 degrees on the printer.
; Needs: printer on
;
; PRINT w f formats X into the printer's line (w places before the point,
; f after it; digits are cut, not rounded); a line feed sent to device 224
; with OUTOWS prints the line. Switch printing on with Home before starting:
; the rows go into the printer file in the current folder.

        ORG 0
        MOV #0xE0,S2            ; device 224: the printer
        MOV #10,S3              ; the byte to send: line feed
        DIG 0
        MOV X,C1                ; C1 = angle in degrees
        DIG 1
        DIG 0
        MOV X,C2                ; C2 = 10, the step
        MOV #0,S0
        MOV #10,S1              ; R8 = 10 rows
row:    MOV C1,X
        PRINT 0200              ; the angle: three places, no point
        MOV C1,X
        RAD
        SIN
        PRINT 0104              ; the sine: four digits after the point
lf:     OUTOWS
        BR lf                   ; printer not ready: try again
        MOV C2,X
        ADD X,C1                ; next angle
        SOBZ R08 done
        BR row
done:   END
