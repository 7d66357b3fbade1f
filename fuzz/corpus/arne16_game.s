; Palette and level data
        section data,data_c
	include "hardware.i"
        move.w  #$0FFF,d0
palette:
        dc.w    $8000,$7999,$7fff,$4B23   ; greys and red
* the warm colours
	DC.W 0x9E78, 0X7432 , 2658,%1110111010000011

	.dc.w $1FE6,$A345,$3481,$2AC2
level:  dc.w $4123,$A058,$83AF,$3BDE;no blank before the comment
        even
tiles:  dc.w $FFFF,$0000,-1
        dc.l tiles
