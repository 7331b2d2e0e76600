# SPDX-License-Identifier: GPL-2.0-or-later
# traccia_layer(NAME SOURCES ... [TESTS ...] [DEPENDS ...]) makes the folder it is called from the
# library traccia_NAME. Its headers are reached as "folder/header.h" through an include root that
# holds this folder alone, so a file can include only its own layer and the layers it links:
# an include up the layers fails to build.
set_property(GLOBAL PROPERTY TRACCIA_TEST_SOURCES "")
# The layers with unit tests, which the test program links (some, such as a presenter's logic,
# are linked by no layer above them).
set_property(GLOBAL PROPERTY TRACCIA_TEST_LIBRARIES "")

function(traccia_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;TESTS;DEPENDS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()

  # A layer of headers alone (the module entry) is an interface library.
  if(NOT LAYER_SOURCES)
    add_library(traccia_${name} INTERFACE)
    target_include_directories(traccia_${name} INTERFACE ${root})
    target_link_libraries(traccia_${name} INTERFACE ${LAYER_DEPENDS})
    return()
  endif()
  add_library(traccia_${name} STATIC ${LAYER_SOURCES})
  target_include_directories(traccia_${name} PUBLIC ${root})
  target_compile_options(traccia_${name} PRIVATE ${TRACCIA_WARNINGS})
  target_link_libraries(traccia_${name} PUBLIC ${LAYER_DEPENDS})

  list(TRANSFORM LAYER_TESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY TRACCIA_TEST_SOURCES ${LAYER_TESTS})
  if(LAYER_TESTS)
    set_property(GLOBAL APPEND PROPERTY TRACCIA_TEST_LIBRARIES traccia_${name})
  endif()
endfunction()

# traccia_presenter_module(NAME SOURCES ... [LINK ...]) makes the interactive presenter module
# traccia-NAME.so, which app/presenter_registry.h names and the program loads only when used.
# The program is built with every module (so that it finds them beside it), and make install
# puts them where it looks once installed.
set_property(GLOBAL PROPERTY TRACCIA_PRESENTER_MODULES "")
function(traccia_presenter_module name)
  cmake_parse_arguments(MODULE "" "" "SOURCES;LINK" ${ARGN})
  add_library(traccia_${name} MODULE ${MODULE_SOURCES})
  set_target_properties(traccia_${name} PROPERTIES PREFIX "" OUTPUT_NAME traccia-${name})
  target_compile_options(traccia_${name} PRIVATE ${TRACCIA_WARNINGS})
  target_link_libraries(traccia_${name} PRIVATE ${MODULE_LINK})
  set_property(GLOBAL APPEND PROPERTY TRACCIA_PRESENTER_MODULES traccia_${name})
endfunction()
