# The layer check (cmake/CheckLayers.cmake) on trees made here: a small tree of its own for
# each rule, and the real folders' CMakeLists.txt with a file added that crosses a layer. Each
# case says which includes the check must report (file:line and the include), none for a
# tree that passes.
#
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -DSRC=<the src folder> -DSCRATCH=<a folder> -P test_checklayers.cmake

cmake_minimum_required(VERSION 3.25)

foreach(_v CHECK SRC SCRATCH)
  if(NOT ${_v})
    message(FATAL_ERROR "-D${_v}=... is required")
  endif()
endforeach()


# Runs the check on `tree` and compares what it reports with the lines `expected` (each
# "<folder>/<file>:<line>: <include>"; none: the tree passes).
function(_expect name tree)
  set(expected ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${tree} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "[^\n]*:[0-9]+: [^\n]*" reported "${err}")
  set(shown)
  foreach(r IN LISTS reported)
    # The include without the list of allowed folders after it.
    string(REGEX REPLACE " \\([a-z ]+ may include:[^)]*\\)$" "" r "${r}")
    list(APPEND shown "${r}")
  endforeach()
  list(SORT shown)
  list(SORT expected)
  set(ok TRUE)
  if(expected AND rc EQUAL 0)
    set(ok FALSE)
  elseif(NOT expected AND NOT rc EQUAL 0)
    set(ok FALSE)
  elseif(NOT "${shown}" STREQUAL "${expected}")
    set(ok FALSE)
  endif()
  if(ok)
    message(STATUS "PASS ${name}")
  else()
    string(REPLACE ";" "\n    " e "${expected}")
    string(REPLACE ";" "\n    " s "${shown}")
    message(NOTICE "FAIL ${name}: exit ${rc}\n  expected:\n    ${e}\n  reported:\n    ${s}\n  output:\n${out}${err}")
    set_property(GLOBAL PROPERTY checklayers_failed TRUE)
  endif()
endfunction()

# A file of a tree with its content.
function(_file dir path content)
  file(WRITE ${dir}/${path} "${content}")
endfunction()

# ---- A tree of its own: base <- mid <- top, side beside mid, and a folder that names its
# targets itself (a program library on top, a tool on base alone, the program on the library).
function(_base_tree dir)
  file(REMOVE_RECURSE ${dir})
  _file(${dir} base/CMakeLists.txt [=[kliniva_library(base DEPS Qt6::Core)]=])
  _file(${dir} base/dasar.h "#pragma once\n#include <QString>\n")
  _file(${dir} mid/CMakeLists.txt [=[# kliniva_library(mid DEPS kliniva_top) in a comment counts for nothing
kliniva_library(mid DEPS kliniva_base Qt6::Widgets)]=])
  _file(${dir} mid/tengah.h "#pragma once\n#include \"base/dasar.h\"\n#include \"mid/lain.h\"\n")
  _file(${dir} mid/lain.h "#pragma once\n")
  _file(${dir} side/CMakeLists.txt [=[kliniva_library(side DEPS kliniva_base)]=])
  _file(${dir} side/sisi.h "#pragma once\n")
  _file(${dir} top/CMakeLists.txt [=[kliniva_library(top
  DEPS kliniva_mid)]=])
  # Brackets, semicolons and backslashes on the lines before an include keep its line number.
  _file(${dir} top/atas.cpp [=[#include "top/atas.h"
// #include "side/sisi.h" is a comment
int a[3] = {1, 2, 3}; const char* s = "x;y\"; int b[
2];
#include "mid/tengah.h"
#include "base/dasar.h"
#include <QWidget>
#include <vector>
]=])
  _file(${dir} top/atas.h "#pragma once\n")
  _file(${dir} prog/CMakeLists.txt [=[add_library(kliniva_prog STATIC prog.cpp prog.h)
target_link_libraries(kliniva_prog PUBLIC kliniva_top
  PRIVATE kliniva_side)
add_executable(alat alat.cpp)
target_link_libraries(alat PRIVATE kliniva_base)
add_executable(program main.cpp ${PROJECT_SOURCE_DIR}/src/base/lain.cpp)
target_link_libraries(program PRIVATE kliniva_prog)
]=])
  _file(${dir} prog/prog.cpp "#include \"prog/prog.h\"\n#include \"top/atas.h\"\n#include \"side/sisi.h\"\n")
  _file(${dir} prog/prog.h "#pragma once\n")
  _file(${dir} prog/alat.cpp "#include \"base/dasar.h\"\n")
  _file(${dir} prog/main.cpp "#include \"prog/prog.h\"\n#include \"top/atas.h\"\n#include \"base/dasar.h\"\n")
endfunction()

# Each case: its name, one file added to (or put over) the tree with its content, and the
# lines that must be reported.
set_property(GLOBAL PROPERTY checklayers_n 0)
function(_case name path content)
  get_property(n GLOBAL PROPERTY checklayers_n)
  math(EXPR n "${n} + 1")
  set_property(GLOBAL PROPERTY checklayers_n ${n})
  set(dir ${SCRATCH}/fixture${n}/src)
  _base_tree(${dir})
  _file(${dir} ${path} "${content}")
  _expect("${name}" ${dir} ${ARGN})
endfunction()

_case("own folder, direct and carried links pass" top/atas.h "#pragma once\n#include \"top/atas.h\"\n")
_case("a lower folder may not include a higher one" base/dasar.cpp
      "#include \"base/dasar.h\"\n\n#include \"mid/tengah.h\"\n"
      [=[src/base/dasar.cpp:3: #include "mid/tengah.h"]=])
_case("a folder beside is not linked" mid/tengah.cpp "#include \"mid/tengah.h\"\n#include <side/sisi.h>\n"
      [=[src/mid/tengah.cpp:2: #include <side/sisi.h>]=])
_case("a private link is the target's own" prog/prog.h "#pragma once\n#include \"side/sisi.h\"\n")
_case("what a private link carries is the target's own" prog/prog.h "#pragma once\n#include \"base/dasar.h\"\n")
_case("a program does not get its library's private links" prog/main.cpp "#include \"side/sisi.h\"\n"
      [=[src/prog/main.cpp:1: #include "side/sisi.h"]=])
_case("spaces after the hash and indented" mid/spasi.cpp "int x;\n  #  include \"top/atas.h\"\n"
      [=[src/mid/spasi.cpp:2: #  include "top/atas.h"]=])
_case("an include after brackets and semicolons" top/atas.h
      "#pragma once\nint a[2] = {1, 2}; int b[\n1];\nconst char* c = \"\\\\\";\n#define A \\\n  1\n#include \"prog/prog.h\"\n"
      [=[src/top/atas.h:7: #include "prog/prog.h"]=])
_case("a program's own target, not its folder's others" prog/alat.cpp
      "#include \"base/dasar.h\"\n#include \"top/atas.h\"\n"
      [=[src/prog/alat.cpp:2: #include "top/atas.h"]=])
_case("a file compiled by no target: its own folder only" prog/lepas.cpp
      "#include \"prog/prog.h\"\n#include \"base/dasar.h\"\n"
      [=[src/prog/lepas.cpp:2: #include "base/dasar.h"]=])
_case("a file below a library's folder is not the library's" top/sub/dalam.cpp "#include \"mid/tengah.h\"\n"
      [=[src/top/sub/dalam.cpp:1: #include "mid/tengah.h"]=])
_case("every offending include of a file" side/sisi.cpp
      "#include \"top/atas.h\"\n#include \"side/sisi.h\"\n#include \"mid/tengah.h\"\n"
      [=[src/side/sisi.cpp:1: #include "top/atas.h"]=]
      [=[src/side/sisi.cpp:3: #include "mid/tengah.h"]=])
# A path through . or .. is refused, even where the folder it names first, or the one it
# reaches, is allowed; a name with dots in it is no such step.
_case("a path through . or .." top/punto.cpp
      "#include \"../base/dasar.h\"\n#include \"top/../mid/tengah.h\"\n#include \"./mid/tengah.h\"\n#include <mid/./lain.h>\n#include \"mid/..lain.h\"\n#include \"mid/lain..h\"\n"
      [=[src/top/punto.cpp:1: #include "../base/dasar.h"]=]
      [=[src/top/punto.cpp:2: #include "top/../mid/tengah.h"]=]
      [=[src/top/punto.cpp:3: #include "./mid/tengah.h"]=]
      [=[src/top/punto.cpp:4: #include <mid/./lain.h>]=])

# ---- The real folders' CMakeLists.txt (without their sources), and files added to them.
file(GLOB _lists RELATIVE ${SRC} ${SRC}/*/CMakeLists.txt)
function(_real name path content)
  get_property(n GLOBAL PROPERTY checklayers_n)
  math(EXPR n "${n} + 1")
  set_property(GLOBAL PROPERTY checklayers_n ${n})
  set(dir ${SCRATCH}/real${n}/src)
  file(REMOVE_RECURSE ${dir})
  foreach(l IN LISTS _lists)
    configure_file(${SRC}/${l} ${dir}/${l} COPYONLY)
  endforeach()
  _file(${dir} ${path} "${content}")
  _expect("${name}" ${dir} ${ARGN})
endfunction()

_real("stores may not include the shell" stores/uji.cpp "#include \"core/database.h\"\n#include \"shell/modul.h\"\n"
      [=[src/stores/uji.cpp:2: #include "shell/modul.h"]=])
_real("listwindow may not include a module" listwindow/uji.cpp
      "#include \"shell/modul.h\"\n#include \"stores/daftar.h\"\n#include \"patients/aapasien.h\"\n"
      [=[src/listwindow/uji.cpp:3: #include "patients/aapasien.h"]=])
_real("a module reaches every layer below it" patients/uji.cpp
      "#include \"listwindow/jendelamaster.h\"\n#include \"controls/tata.h\"\n#include \"core/database.h\"\n#include \"platform/services.h\"\n#include \"kliniva/identity_values.h\"\n")
_real("core may not climb out to the shell" core/uji.cpp
      "#include \"core/database.h\"\n#include \"../shell/dialog.h\"\n#include \"core/../shell/dialog.h\"\n"
      [=[src/core/uji.cpp:2: #include "../shell/dialog.h"]=]
      [=[src/core/uji.cpp:3: #include "core/../shell/dialog.h"]=])
_real("a module may not include another it does not link" catalogues/uji.cpp "#include \"patients/aapasien.h\"\n"
      [=[src/catalogues/uji.cpp:1: #include "patients/aapasien.h"]=])
_real("the installation step has no widgets" app/siapkan_main.cpp "#include \"core/startup.h\"\n#include \"shell/shell.h\"\n"
      [=[src/app/siapkan_main.cpp:2: #include "shell/shell.h"]=])
_real("the platform does not reach the build's identity" platform/uji.h "#pragma once\n#include \"kliniva/identity_values.h\"\n"
      [=[src/platform/uji.h:2: #include "kliniva/identity_values.h"]=])

get_property(_failed GLOBAL PROPERTY checklayers_failed)
if(_failed)
  message(FATAL_ERROR "The layer check missed or misreported an include")
endif()
