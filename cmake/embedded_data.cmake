# SPDX-License-Identifier: GPL-2.0-or-later
# Font data from Debian packages (hershey-fonts-data, console-data; see scripts/install-deps)
# turned into a C++ source at build time by a small host tool. The program reads no font file
# at run time.
set(TRACCIA_HERSHEY_FONT /usr/share/hershey-fonts/rowmans.jhf CACHE FILEPATH
    "Hershey simplex Roman face (hershey-fonts-data)")
set(TRACCIA_CONSOLE_FONT_8X9 /usr/share/consolefonts/default8x9.psf.gz CACHE FILEPATH
    "8x9 code page 437 console font (console-data)")
set(TRACCIA_CONSOLE_FONT_8X16 /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH
    "8x16 code page 437 console font (console-data)")
foreach(font ${TRACCIA_HERSHEY_FONT} ${TRACCIA_CONSOLE_FONT_8X9} ${TRACCIA_CONSOLE_FONT_8X16})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: run scripts/install-deps")
  endif()
endforeach()

find_program(TRACCIA_GZIP gzip REQUIRED)

# The generator shares the program's code page 437 table, so the two cannot disagree. It runs
# on the build machine: a cross build (the page) takes the one a native build made.
if(CMAKE_CROSSCOMPILING)
  set(TRACCIA_HOST_EMBED_FONTS "" CACHE FILEPATH "traccia_embed_fonts built for the build machine")
  if(NOT EXISTS "${TRACCIA_HOST_EMBED_FONTS}")
    message(FATAL_ERROR "a cross build needs TRACCIA_HOST_EMBED_FONTS, the font generator of a native build")
  endif()
  set(TRACCIA_EMBED_FONTS ${TRACCIA_HOST_EMBED_FONTS})
else()
  add_executable(traccia_embed_fonts ${CMAKE_SOURCE_DIR}/tools/embed_fonts.cpp ${CMAKE_SOURCE_DIR}/src/machine/cp437.cpp)
  target_include_directories(traccia_embed_fonts PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(traccia_embed_fonts PRIVATE ${TRACCIA_WARNINGS})
  set(TRACCIA_EMBED_FONTS traccia_embed_fonts)
endif()

set(TRACCIA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TRACCIA_GENERATED_DIR})

set(TRACCIA_UNPACKED_FONTS "")
foreach(font ${TRACCIA_CONSOLE_FONT_8X9} ${TRACCIA_CONSOLE_FONT_8X16})
  get_filename_component(name ${font} NAME)
  string(REGEX REPLACE "\\.gz$" "" name ${name})
  set(unpacked ${TRACCIA_GENERATED_DIR}/${name})
  add_custom_command(
    OUTPUT ${unpacked}
    COMMAND sh -c "${TRACCIA_GZIP} -dc '${font}' > '${unpacked}.tmp' && mv '${unpacked}.tmp' '${unpacked}'"
    DEPENDS ${font}
    COMMENT "Unpacking ${name}"
    VERBATIM)
  list(APPEND TRACCIA_UNPACKED_FONTS ${unpacked})
endforeach()

set(TRACCIA_FONT_SOURCE ${TRACCIA_GENERATED_DIR}/font_data.cpp)
add_custom_command(
  OUTPUT ${TRACCIA_FONT_SOURCE}
  COMMAND ${TRACCIA_EMBED_FONTS} ${TRACCIA_FONT_SOURCE} ${TRACCIA_HERSHEY_FONT} ${TRACCIA_UNPACKED_FONTS}
  DEPENDS ${TRACCIA_EMBED_FONTS} ${TRACCIA_HERSHEY_FONT} ${TRACCIA_UNPACKED_FONTS}
  COMMENT "Embedding the fonts"
  VERBATIM)

