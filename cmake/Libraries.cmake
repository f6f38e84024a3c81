# Everything comes from the system: tools/packages.txt names the packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(BZip2 REQUIRED)

# Makes lib::NAME from pkg-config modules. Only the include folders are taken from their compiler flags, because any
# other flag would keep the target from sharing the precompiled header.
function(system_library name)
    pkg_check_modules(${name} REQUIRED ${ARGN})
    add_library(lib::${name} INTERFACE IMPORTED)
    target_include_directories(lib::${name} INTERFACE ${${name}_INCLUDE_DIRS})
    target_link_libraries(lib::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

system_library(utf8proc libutf8proc)
system_library(sodium libsodium)
system_library(enet libenet)
system_library(msgpack msgpack)
system_library(divsufsort libdivsufsort)
system_library(sqlite sqlite3)
system_library(sdl sdl2 SDL2_image)
system_library(x11 x11)
system_library(gles glesv2)
system_library(freetype freetype2)
system_library(openal openal)
system_library(bullet bullet)
system_library(gtest gmock)
system_library(httplib cpp-httplib)

# Only its headers: engine/net/Http.cpp loads the library itself on the first request, since of all that the game links
# it is the one that brings two dozen libraries of its own, and a start that sends nothing need not wait for them.
pkg_check_modules(curl REQUIRED libcurl)
add_library(lib::curl INTERFACE IMPORTED)
target_include_directories(lib::curl INTERFACE ${curl_INCLUDE_DIRS})
target_link_libraries(lib::curl INTERFACE ${CMAKE_DL_LIBS})

add_library(lib::recast INTERFACE IMPORTED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
target_include_directories(lib::recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(lib::recast INTERFACE DetourCrowd DetourTileCache Detour Recast)

# Debian ships no pkg-config file for it.
add_library(lib::noise INTERFACE IMPORTED)
find_path(NOISE_INCLUDE_DIR noise.h PATH_SUFFIXES libnoise REQUIRED)
find_library(NOISE_LIBRARY noise REQUIRED)
target_include_directories(lib::noise INTERFACE ${NOISE_INCLUDE_DIR})
target_link_libraries(lib::noise INTERFACE ${NOISE_LIBRARY})
