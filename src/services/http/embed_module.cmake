# Writes OUTPUT: a source carrying the module file MODULE (already stripped)
# as the bytes between corvanta_network_module_image and its _end. The
# content's hash is written into the source, so a compiler cache sees a
# changed module as a changed source.
file(SHA256 ${MODULE} hash)
file(WRITE ${OUTPUT}.new "// Generated from the network module; content ${hash}; do not edit.
__asm__(\".section .rodata\\n.balign 64\\n\"
        \".globl corvanta_network_module_image\\n.hidden corvanta_network_module_image\\ncorvanta_network_module_image:\\n\"
        \".incbin \\\"${MODULE}\\\"\\n\"
        \".globl corvanta_network_module_image_end\\n.hidden corvanta_network_module_image_end\\ncorvanta_network_module_image_end:\\n\"
        \".previous\\n\");
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
