; conversation.s - asks for a name on the terminal and greets its owner.
; Needs: terminal on line
;
; The texts are sent as blocks with OUTS and the typed name is read with
; INPS: both take the byte count from S9 and the buffer address from R10
; (plus BD, which the program first sets to 0). <label and >label are the
; low and high byte of a label's address. TEXT gives KOI-7 codes, so the
; Cyrillic letters show on the terminal as they are written here.
; Put the terminal on line (Display view, F5), start, then type four letters.

        ORG 0
        BR main
ask:    TEXT "YOUR NAME (4 LETTERS)? "      ; 23 bytes
hello:  BYTE 13                             ; CR: a new line (CR is new line after reset)
        TEXT "ПРИВЕТ, "                     ; 1 + 8 bytes
name:   BYTE 0, 0, 0, 0                     ; the typed name
bye:    TEXT "! ДО СВИДАНИЯ."              ; 14 bytes

main:   CLR R10
        MOV R10,BD              ; BD = 0: buffers are where R10 points
        MOV #>ask,S4
        MOV #<ask,S5
        MOV #23,S9
        OUTS 1501               ; the question
        MOV #>name,S4
        MOV #<name,S5
        MOV #4,S9
        INPS 1501               ; waits for four keys
        MOV #>hello,S4
        MOV #<hello,S5
        MOV #27,S9
        OUTS 1501               ; new line, greeting, the name and the rest
        END
