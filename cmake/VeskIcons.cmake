# The app's vector icons (assets/svg/NAME.svg) and, for a build without Qt Svg (Windows), the pictures
# rendered from them while building.

set(VESK_ICONS audio back channels check download format gear heart heartBorder info logout movie next person play
  playerBack prev refresh search series settings star subtitles time tv)

# The sizes the interface draws its icons at (the VIcon sizes in the QML files) at 100, 125, 150 and 200 %
# display scale, in pixels. Any other size is scaled down from the next larger picture.
set(VESK_ICON_SIZES)
foreach(size 13 15 17 18 19 20 22 24 26 30 34 54 68 92)
  foreach(percent 100 125 150 200)
    math(EXPR px "(${size} * ${percent} + 50) / 100")
    list(APPEND VESK_ICON_SIZES ${px})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES VESK_ICON_SIZES)
list(SORT VESK_ICON_SIZES COMPARE NATURAL)

# vesk_add_rendered_icons(target): renders each icon at each of VESK_ICON_SIZES (kept whole inside a
# square of that many pixels) with rsvg-convert while building, into qrc:/vesk/icons/NAME/SIZE.png of
# `target`. IconPicture_png.cpp draws the icons from these pictures.
function(vesk_add_rendered_icons target)
  find_program(VESK_RSVG_CONVERT rsvg-convert REQUIRED)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/rendered-icons")
  set(pictures)
  foreach(icon ${VESK_ICONS})
    set(svg "${CMAKE_SOURCE_DIR}/assets/svg/${icon}.svg")
    set(outputs)
    set(commands)
    foreach(px ${VESK_ICON_SIZES})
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
