# vesk_add_qtest(NAME SOURCES... [LIBS ...]): one QtTest program, registered with CTest.
find_package(Qt6 REQUIRED COMPONENTS Test)

function(vesk_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    VESK_CORPUS_DIR="${VESK_CORPUS_DIR}"
    VESK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# Every tst_*.cpp in the calling folder becomes its own test program.
function(vesk_add_qtests_in_folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  foreach(source ${tests})
    get_filename_component(name ${source} NAME_WE)
    vesk_add_qtest(${name} SOURCES ${source} LIBS ${ARG_LIBS})
  endforeach()
endfunction()
