/* The background photograph, byte for byte, in the baseline's read-only
   data: where the utility keeps it too (inside its layout data). */
    .section .rdata,"dr"
    .balign 4
    .globl _BaselinePhoto
    .globl _BaselinePhotoEnd
_BaselinePhoto:
    .incbin QORVANE_PHOTO_FILE
_BaselinePhotoEnd:
