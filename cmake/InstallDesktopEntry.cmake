# Run by `cmake --install`, once the prefix is known: writes the menu entry with the program's and the icon's paths, so
# that it works from any prefix, also one outside PATH and the icon themes, and from a copy of it made elsewhere.

# A value of the entry keeps its backslashes by doubling them; an argument of Exec is quoted, and inside the quotes
# ", `, $ and \ take a backslash each.
function(entry_text out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

cmake_path(ABSOLUTE_PATH MARROWTIDE_PROGRAM BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE program)
cmake_path(ABSOLUTE_PATH MARROWTIDE_ICON BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE icon)
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
entry_text(PROGRAM "\"${program}\"")
entry_text(ICON "${icon}")

configure_file("${MARROWTIDE_ENTRY}" "${MARROWTIDE_ENTRY_MADE}" @ONLY)
cmake_path(ABSOLUTE_PATH MARROWTIDE_APPLICATIONS BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE applications)
file(INSTALL "${MARROWTIDE_ENTRY_MADE}" DESTINATION "${applications}")
