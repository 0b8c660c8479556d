# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
# Each becomes an imported target named dep::<name>.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)

# GModule's flags export every symbol of a program that links GTK, for
# GtkBuilder's signal look-up by name; nothing here looks symbols up so, and
# the table (thousands of names) is loaded with the program in every run.
macro(corvanta_pkg name)
  pkg_check_modules(${name} REQUIRED IMPORTED_TARGET GLOBAL ${ARGN})
  get_target_property(corvanta_link_options PkgConfig::${name} INTERFACE_LINK_OPTIONS)
  if(corvanta_link_options)
    list(REMOVE_ITEM corvanta_link_options "-Wl,--export-dynamic")
    set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_LINK_OPTIONS "${corvanta_link_options}")
  endif()
  add_library(dep::${name} ALIAS PkgConfig::${name})
endmacro()

corvanta_pkg(sqlite3 sqlite3)
corvanta_pkg(re2 re2)
corvanta_pkg(icu icu-uc icu-i18n)
corvanta_pkg(curl libcurl)
corvanta_pkg(gumbo gumbo)
corvanta_pkg(yaml_cpp yaml-cpp)
corvanta_pkg(tomlplusplus tomlplusplus)
corvanta_pkg(pugixml pugixml)
corvanta_pkg(zlib zlib)
corvanta_pkg(zstd libzstd)
corvanta_pkg(openssl libcrypto libssl)
corvanta_pkg(sodium libsodium)
corvanta_pkg(crypt libcrypt)
corvanta_pkg(glib glib-2.0 gobject-2.0 gio-2.0 gio-unix-2.0)
corvanta_pkg(secret libsecret-1)
corvanta_pkg(webp libwebp)

# Libraries that only rare features need are opened on first use
# (support/library_on_demand.hpp), not linked: their code sees the headers
# alone, through dep::<name>_headers.
foreach(name IN ITEMS gumbo sodium crypt)
  add_library(dep::${name}_headers INTERFACE IMPORTED GLOBAL)
  foreach(property IN ITEMS INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(corvanta_header_value PkgConfig::${name} ${property})
    if(corvanta_header_value)
      set_target_properties(dep::${name}_headers PROPERTIES ${property} "${corvanta_header_value}")
    endif()
  endforeach()
endforeach()

# cmark-gfm and bzip2 ship no pkg-config files in Debian 12.
find_library(CMARK_GFM_LIB cmark-gfm REQUIRED)
find_library(CMARK_GFM_EXT_LIB cmark-gfm-extensions REQUIRED)
add_library(dep::cmark_gfm INTERFACE IMPORTED GLOBAL)
target_link_libraries(dep::cmark_gfm INTERFACE ${CMARK_GFM_EXT_LIB} ${CMARK_GFM_LIB})
find_package(BZip2 REQUIRED)
add_library(dep::bzip2 ALIAS BZip2::BZip2)

if(CORVANTA_BUILD_SHELL)
  corvanta_pkg(gtk gtk+-3.0)
  corvanta_pkg(webkit webkit2gtk-4.1)
  corvanta_pkg(x11 x11 xfixes xres xtst)
  corvanta_pkg(xkb xkbcommon xkbcommon-x11 xcb xcb-xkb)
  corvanta_pkg(dbusmenu dbusmenu-glib-0.4)
endif()

if(CORVANTA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  include(GoogleTest)
endif()
