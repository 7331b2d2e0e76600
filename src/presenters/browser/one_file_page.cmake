# SPDX-License-Identifier: GPL-2.0-or-later
# The page in one file, to keep or send anywhere: index.html with the loader that carries the
# program put in place of the script that chooses one, and without the links to the icons,
# which a lone file does not have beside it.
#   cmake -DPAGE=index.html -DLOADER=traccia-file.js -DOUTPUT=traccia.html -P one_file_page.cmake
file(READ ${PAGE} page)
file(READ ${LOADER} loader)
string(FIND "${loader}" "</script" inside)
if(NOT inside EQUAL -1)
  message(FATAL_ERROR "${LOADER} holds </script and cannot be put inside a page")
endif()
string(REGEX REPLACE "<link rel=\"(icon|apple-touch-icon)\"[^>]*>\n" "" page "${page}")
string(FIND "${page}" "<script>" start)
string(FIND "${page}" "</script>" end)
if(start EQUAL -1 OR end EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no script to replace")
endif()
string(SUBSTRING "${page}" 0 ${start} before)
string(SUBSTRING "${page}" ${end} -1 after)
file(WRITE ${OUTPUT} "${before}<script>\n${loader}\n${after}")
