# What `cmake --install` puts under the prefix on Linux, and the Debian package CPack makes of it
# (scripts/package-deb): the program as bin/vesk-tv, its menu entry, icons at the usual sizes and
# AppStream metadata. Qt's QML modules and libmpv come from Debian's packages, named as dependencies:
# the program loads both while it runs, so no linker sees them.
include(GNUInstallDirs)

set(VESK_APP_ID "app.vesktv.VeskTV")
set(linux_dir "${CMAKE_SOURCE_DIR}/packaging/linux")

install(PROGRAMS "$<TARGET_FILE:VeskTV>" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME vesk-tv)
# The package ships the program without its symbol tables (CPack strips only what install(TARGETS) names).
install(CODE "execute_process(COMMAND strip --strip-unneeded --remove-section=.comment --remove-section=.note
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vesk-tv\" COMMAND_ERROR_IS_FATAL ANY)")
install(FILES "${linux_dir}/${VESK_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${linux_dir}/${VESK_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/assets/svg-source/logo.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${VESK_APP_ID}.svg")

# The icon drawn at each size from the logo's drawing, at build time.
find_program(VESK_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_files)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon "${CMAKE_BINARY_DIR}/icons/${size}/${VESK_APP_ID}.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}"
    COMMAND "${VESK_RSVG_CONVERT}" -w ${size} -h ${size} -o "${icon}" "${CMAKE_SOURCE_DIR}/assets/svg-source/logo.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/assets/svg-source/logo.svg"
    VERBATIM)
  list(APPEND icon_files "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(vesk_linux_icons ALL DEPENDS ${icon_files})

# Debian wants its copyright file and a compressed changelog beside every package's documentation.
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/vesk-tv")
install(FILES "${linux_dir}/copyright" "${CMAKE_SOURCE_DIR}/packaging/THIRD-PARTY.txt" DESTINATION "${doc_dir}")
set(changelog "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${changelog}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/packaging"
  COMMAND gzip -9nc "${linux_dir}/changelog" > "${changelog}"
  DEPENDS "${linux_dir}/changelog"
  VERBATIM)
set(manual "${CMAKE_BINARY_DIR}/packaging/vesk-tv.1.gz")
add_custom_command(OUTPUT "${manual}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/packaging"
  COMMAND gzip -9nc "${linux_dir}/vesk-tv.1" > "${manual}"
  DEPENDS "${linux_dir}/vesk-tv.1"
  VERBATIM)
add_custom_target(vesk_linux_changelog ALL DEPENDS "${changelog}" "${manual}")
install(FILES "${changelog}" DESTINATION "${doc_dir}")
install(FILES "${manual}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk-tv)
set(CPACK_PACKAGE_VERSION "${VESK_VERSION_NAME}+${VESK_BUILD_NUMBER}")
set(CPACK_PACKAGE_VENDOR "Vesk TV")
set(CPACK_PACKAGE_CONTACT "Vesk TV <support@vesktv.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-first player for your own TV service")
set(CPACK_PACKAGE_DESCRIPTION "Vesk TV plays the live channels, movies and series of a TV service you
bring yourself: a server that speaks the Xtream player API, or an M3U playlist
at a web address. It carries no content of its own. Every screen works with
the keyboard and with the mouse.")
set(CPACK_PACKAGE_FILE_NAME "vesk-tv_${CPACK_PACKAGE_VERSION}_amd64")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vesktv.app/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libmpv2, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtquick-templates, qml6-module-qtqml-workerscript, qml6-module-qtquick-shapes, qml6-module-qtqml, qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/packages")
include(CPack)
