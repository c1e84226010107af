# vesk_add_rendered_icons(target ICONS name... SIZES pixels...): renders assets/svg/NAME.svg at each size
# (the icon kept whole inside a square of that many pixels) with rsvg-convert while building, into
# qrc:/vesk/icons/NAME/SIZE.png of `target`. For a build without Qt Svg (Windows): IconPicture_png.cpp
# draws the icons from these pictures.
function(vesk_add_rendered_icons target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "ICONS;SIZES")
  find_program(VESK_RSVG_CONVERT rsvg-convert REQUIRED)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/rendered-icons")
  set(pictures)
  foreach(icon ${ARG_ICONS})
    set(svg "${CMAKE_SOURCE_DIR}/assets/svg/${icon}.svg")
    set(outputs)
    set(commands)
    foreach(px ${ARG_SIZES})
      list(APPEND outputs "${dir}/${icon}/${px}.png")
      list(APPEND commands COMMAND "${VESK_RSVG_CONVERT}" --width ${px} --height ${px} --keep-aspect-ratio
        --format png --output "${dir}/${icon}/${px}.png" "${svg}")
    endforeach()
    add_custom_command(OUTPUT ${outputs}
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}/${icon}"
      ${commands}
      DEPENDS "${svg}"
      COMMENT "Rendering the icon ${icon}"
      VERBATIM)
    list(APPEND pictures ${outputs})
  endforeach()
  qt_add_resources(${target} vesk_rendered_icons PREFIX /vesk/icons BASE "${dir}" FILES ${pictures})
endfunction()
