# Shared build rules: one static library per source folder, one test program per test file.

set(KLINIVA_WARNINGS -Wall -Wextra)

# kliniva_library(<folder> DEPS <targets...>)
# Builds every .cpp/.h/.qrc in src/<folder> into the static library kliniva_<folder>.
function(kliniva_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(kliniva_${folder} STATIC ${_src})
  target_include_directories(kliniva_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(kliniva_${folder} PRIVATE ${KLINIVA_WARNINGS})
  target_link_libraries(kliniva_${folder} PUBLIC ${ARG_DEPS})
endfunction()

# kliniva_tests(<folder> DEPS <targets...>)
# Every tests/<folder>/test_*.cpp becomes one Qt Test program and one CTest test.
# Shared test helpers of the folder (any other .cpp/.h) are compiled into each.
function(kliniva_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(REMOVE_ITEM _support ${_tests})
  foreach(_t IN LISTS _tests)
    get_filename_component(_name ${_t} NAME_WE)
    set(_target ${folder}_${_name})
    add_executable(${_target} ${_t} ${_support})
    target_compile_options(${_target} PRIVATE ${KLINIVA_WARNINGS})
    target_include_directories(${_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${_target} PRIVATE ${ARG_DEPS} kliniva_testsupport Qt6::Test)
    add_test(NAME ${folder}/${_name} COMMAND ${_target})
    set_tests_properties(${folder}/${_name} PROPERTIES
      # Per-user settings written by the program during tests stay inside the build folder.
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KLINIVA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-config"
      TIMEOUT 300 LABELS ${folder})
  endforeach()
endfunction()
