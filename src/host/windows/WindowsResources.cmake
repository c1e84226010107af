# vesk_add_windows_resources(target): gives the Windows program its icon, version record and manifest.
# Call it from the CMakeLists.txt that creates the target, after include()-ing this file.
function(vesk_add_windows_resources target)
  set(dir "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  string(REPLACE "." ", " VESK_RC_VERSION_NUMBERS "${VESK_VERSION_NAME}.${VESK_BUILD_NUMBER}")
  configure_file("${dir}/VeskVersion.rc.h.in" "${VESK_GENERATED_DIR}/VeskVersion.rc.h" @ONLY)
  target_sources(${target} PRIVATE "${dir}/VeskTV.rc")
  # The resource compiler reads these files but no dependency scanner sees them.
  set_source_files_properties("${dir}/VeskTV.rc" PROPERTIES
    OBJECT_DEPENDS "${dir}/VeskTV.ico;${dir}/VeskTV.exe.manifest;${dir}/ResourceIds.h;${VESK_GENERATED_DIR}/VeskVersion.rc.h")
  if(MSVC)
    # VeskTV.rc embeds the manifest; one made by the linker would clash with it.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
