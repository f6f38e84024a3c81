# Sets `out` to the .cpp files among, or anywhere below, the given files and folders.
function(collect_sources out)
    set(sources)
    foreach(path ${ARGN})
        if(path MATCHES "\\.cpp$")
            list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${path})
        else()
            file(GLOB_RECURSE found CONFIGURE_DEPENDS ${path}/*.cpp)
            list(APPEND sources ${found})
        endif()
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One floor of the program: a static library that stands on the floors in USES and hides the libraries in WRAPS.
function(add_floor name)
    cmake_parse_arguments(arg "" "" "SOURCES;EXCEPT;USES;WRAPS" ${ARGN})
    collect_sources(sources ${arg_SOURCES})
    collect_sources(excluded ${arg_EXCEPT})
    list(REMOVE_ITEM sources "" ${excluded})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC common ${arg_USES} PRIVATE ${arg_WRAPS})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    # Tests sit at the path of the code that they test, and are labelled with its floor.
    foreach(path ${arg_SOURCES})
        set_property(GLOBAL APPEND PROPERTY FLOOR_FOLDERS "${path}=${name}")
    endforeach()
endfunction()

function(add_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
    collect_sources(sources ${arg_SOURCES})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE common ${arg_USES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

add_library(common INTERFACE)
target_include_directories(common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(common INTERFACE fmt::fmt glm::glm Threads::Threads)

# Only headers that never change are precompiled, so that editing ours never rebuilds everything.
set(STABLE_HEADERS
    <algorithm> <array> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map> <memory> <optional> <span>
    <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <tsl/ordered_map.h>)

function(add_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/Empty.cpp)
    target_link_libraries(${name} PRIVATE common)
    target_precompile_headers(${name} PRIVATE ${STABLE_HEADERS} ${ARGN})
endfunction()

add_precompiled_header(precompiled)
