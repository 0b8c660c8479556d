# Writes OUTPUT: the PNG files FOLDER/<size>.png of SIZES as byte arrays,
# with app_icon::png(size) and app_icon::carried_sizes() over them.
set(arrays "")
set(cases "")
set(sizes_list "")
foreach(size IN LISTS SIZES)
  file(READ ${FOLDER}/${size}.png hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const std::uint8_t png_${size}[] = {${bytes}};\n")
  string(APPEND cases "    if (size == ${size})\n        return png_${size};\n")
  string(APPEND sizes_list "${size}, ")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from the rendered icon; do not edit.
#include \"app_icon/app_icon.hpp\"

namespace corvanta::app_icon {

namespace {
${arrays}const std::uint32_t sizes[] = {${sizes_list}};
}

std::span<const std::uint8_t> png(std::uint32_t size)
{
${cases}    return {};
}

std::span<const std::uint32_t> carried_sizes() { return sizes; }

}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
