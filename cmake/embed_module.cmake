# Writes OUTPUT: a source carrying the module file MODULE (already stripped)
# as the bytes between SYMBOL and SYMBOL_end, in the section ".carried" with
# the packed front end, apart from the read-only data the start reads. The
# content's hash is written into the source, so a compiler cache sees a
# changed module as a changed source.
file(SHA256 ${MODULE} hash)
get_filename_component(name ${MODULE} NAME)
file(WRITE ${OUTPUT}.new "// Generated from ${name}; content ${hash}; do not edit.
__asm__(\".section .carried,\\\"a\\\",@progbits\\n.balign 64\\n\"
        \".globl ${SYMBOL}\\n.hidden ${SYMBOL}\\n${SYMBOL}:\\n\"
        \".incbin \\\"${MODULE}\\\"\\n\"
        \".globl ${SYMBOL}_end\\n.hidden ${SYMBOL}_end\\n${SYMBOL}_end:\\n\"
        \".previous\\n\");
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
