# vesk_install_windows_program(target): what `cmake --install` puts into the Windows program folder.
#   VeskTV.exe                   the program; the application's QML, pictures and icons are inside it
#   Qt6*.dll, platforms/, ...    Qt's libraries and plug-ins, and qml/ with Qt's QML modules (windeployqt)
#   libmpv-2.dll                 loaded while the program runs (MpvLibrary), so it is named here
#   the rest                     every other DLL the program or libmpv-2.dll loads that is not part of
#                                Windows (FFmpeg's libraries; with MinGW also the C++ runtime)
# Call it from the CMakeLists.txt that creates the target, after include()-ing this file.
function(vesk_install_windows_program target)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VESK_INSTALL_MPV REQUIRED mpv)
  get_filename_component(compiler_dir "${CMAKE_CXX_COMPILER}" DIRECTORY)
  # DLLs live in bin/ next to lib/ in MSYS2 and vcpkg trees, or beside the import library in a
  # prebuilt libmpv archive.
  set(search_dirs "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${VESK_INSTALL_MPV_PREFIX}/bin" "${compiler_dir}")
  foreach(dir ${VESK_INSTALL_MPV_LIBRARY_DIRS})
    list(APPEND search_dirs "${dir}" "${dir}/../bin")
  endforeach()

  install(TARGETS ${target} RUNTIME_DEPENDENCY_SET vesk_program_dlls RUNTIME DESTINATION .)
  # The program's import table does not list libmpv: it is installed by name, and the DLLs it needs in
  # turn are found from it, with the program's own.
  find_file(VESK_LIBMPV_DLL libmpv-2.dll HINTS ${search_dirs} REQUIRED)
  add_library(vesk_libmpv SHARED IMPORTED)
  set_target_properties(vesk_libmpv PROPERTIES IMPORTED_LOCATION "${VESK_LIBMPV_DLL}")
  install(IMPORTED_RUNTIME_ARTIFACTS vesk_libmpv RUNTIME_DEPENDENCY_SET vesk_program_dlls RUNTIME DESTINATION .)
  install(RUNTIME_DEPENDENCY_SET vesk_program_dlls
    DESTINATION .
    # Windows' own libraries are never shipped.
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    POST_EXCLUDE_REGEXES "[/\\\\][Ss][Yy][Ss][Tt][Ee][Mm]32[/\\\\]" "[/\\\\][Ww][Ii][Nn][Dd][Oo][Ww][Ss][/\\\\]"
    DIRECTORIES ${search_dirs})

  find_program(VESK_WINDEPLOYQT NAMES windeployqt windeployqt6 windeployqt-qt6
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
  # Plug-ins and QML modules are loaded at run time, so no linker sees them: windeployqt reads the
  # program and the imports of its QML files. Runs at install time, inside the chosen prefix.
  install(CODE "
    execute_process(
      COMMAND \"${VESK_WINDEPLOYQT}\" --qmldir \"${CMAKE_SOURCE_DIR}/src\" --no-translations
              \"\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:${target}>\"
      COMMAND_ERROR_IS_FATAL ANY)
  ")
endfunction()
