# Writes a man page from the program's --help text: cmake -DPROGRAM=... -DOUT=... -P help2man.cmake
set(ENV{SDL_VIDEODRIVER} dummy)
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc})")
endif()
# roff: escape backslashes and leading dots, then lay each option out as a tagged paragraph.
string(REPLACE "\\" "\\\\" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n\\." "\n\\\\&." help "${help}")
string(REGEX MATCH "Options:\n(.*)$" _ "${help}")
set(options "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n  (\\\\-[^\n]*[^ \n])   +([^\n]*)" "\n.TP\n.B \\1\n\\2" options "\n${options}")
string(REGEX REPLACE "\n  (\\\\-[^\n]*)" "\n.TP\n.B \\1" options "${options}")
string(REGEX REPLACE "\n +" "\n" options "${options}")
file(WRITE ${OUT} ".TH VAULTRY 6 \"\" \"Vaultry\" \"Games\"
.SH NAME
vaultry \\- a room\\-escape puzzle game
.SH SYNOPSIS
.B vaultry
[\\fIoptions\\fR]
.SH DESCRIPTION
Thirty rooms of tappable objects, a three\\-cell inventory, item combining and lock puzzles.
Progress and the sound switches are kept in the data folder.
.SH OPTIONS${options}
.SH FILES
.TP
.I $XDG_DATA_HOME/vaultry
preferences, logs and the cache of rasterised pictures (default
.IR ~/.local/share/vaultry )
")
