# What `cmake --install` puts in place and the Debian package CPack makes of
# it (scripts/package.sh): the program, its desktop entry, its AppStream
# entry, its icons (rendered by src/app_icon) and the package's documents.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CORVANTA_ICON_NAME corvanta)
set(CORVANTA_PACKAGE_MAINTAINER "Velmaron Works <packages@velmaronworks.com>" CACHE STRING
  "The Debian package's maintainer field")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CORVANTA_PACKAGE_MAINTAINER})
execute_process(COMMAND date -u -R -d ${CORVANTA_RELEASE_DATE}
  OUTPUT_VARIABLE CORVANTA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(data ${PROJECT_SOURCE_DIR}/data)
set(made ${PROJECT_BINARY_DIR}/data)
configure_file(${data}/corvanta.desktop.in ${made}/corvanta.desktop @ONLY)
configure_file(${data}/app.velmaronworks.corVanta.metainfo.xml.in ${made}/app.velmaronworks.corVanta.metainfo.xml @ONLY)
configure_file(${data}/changelog.in ${made}/changelog @ONLY)
add_custom_command(OUTPUT ${made}/changelog.gz
  COMMAND gzip -9nkf ${made}/changelog
  DEPENDS ${made}/changelog VERBATIM)
add_custom_target(corvanta_package_documents ALL DEPENDS ${made}/changelog.gz)

install(TARGETS corvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${made}/corvanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${made}/app.velmaronworks.corVanta.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/copyright ${made}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvanta)
get_property(icon_files GLOBAL PROPERTY CORVANTA_ICON_FILES)
foreach(icon IN LISTS icon_files)
  get_filename_component(stem ${icon} NAME_WE)
  get_filename_component(extension ${icon} LAST_EXT)
  if(extension STREQUAL ".svg")
    set(theme_folder scalable)
  else()
    set(theme_folder ${stem}x${stem})
  endif()
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${theme_folder}/apps
    RENAME ${CORVANTA_ICON_NAME}${extension})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvanta)
set(CPACK_PACKAGE_VENDOR "Velmaron Works")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "clipboard history and snippet organiser
Corvanta keeps every text and image you copy as searchable history, and
keeps saved clips (links, paths, code, forms, templates, shell commands, web
requests and scrapers) in collections, tabs, boards and a menu tree. It
pastes them into the application you are working in from its windows, a
quick-paste popup, the tray and global hotkeys.")
# The libraries it links are found by dpkg-shlibdeps; the media engine's
# plugins (the audio player), the libraries of the modules it carries (the
# network module, src/services/http, the conversion module,
# src/services/conversion, the regex module, src/services/requests, and the
# language detection module, src/services/language_detection) and those it
# opens on first use (libsodium, libcrypt and gumbo,
# support/library_on_demand.hpp) are loaded at run time and named here, as
# are the fonts the pages fall back to for CJK text and emoji.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, libcurl4, libtomlplusplus3, libpugixml1v5, libcmark-gfm0.29.0.gfm.6, libcmark-gfm-extensions0.29.0.gfm.6, libre2-9, libsodium23, libcrypt1, libgumbo1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
