# Writes the list of the content files that an install lays out, one a line: its SHA-256, its size in bytes and its
# path inside the content folder. The installed game checks its content against it before it opens a window.
# cmake -DCONTENT=assets -DLIST=content.list -P ContentList.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${CONTENT} ${CONTENT}/*)
# An earlier list in the folder is not content.
list(REMOVE_ITEM files content.list)
list(SORT files)
set(lines "")
foreach(file IN LISTS files)
    file(SHA256 ${CONTENT}/${file} hash)
    file(SIZE ${CONTENT}/${file} size)
    string(APPEND lines "${hash} ${size} ${file}\n")
endforeach()
file(WRITE ${LIST}.new "${lines}")
file(COPY_FILE ${LIST}.new ${LIST} ONLY_IF_DIFFERENT)
file(REMOVE ${LIST}.new)
