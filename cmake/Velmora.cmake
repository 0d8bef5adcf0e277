# Shared build helpers for the project's libraries, tests and benchmarks.

function(velmora_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(VELMORA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# velmora_library(<name> SOURCES ... [DEPS ...])
# A static library whose headers are included as "<area>/<file>.h" from src/.
function(velmora_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    velmora_warnings(${name})
endfunction()

# velmora_test(<name> SOURCES ... [DEPS ...])
# A GoogleTest executable registered with CTest; runs with the offscreen Qt platform.
function(velmora_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE velmora_testsupport ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    velmora_warnings(${name})
    # The test main selects the offscreen platform itself, so nothing needs passing here.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# velmora_bench(<name> SOURCES ... [DEPS ...])
function(velmora_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_DEPS})
    velmora_warnings(${name})
endfunction()

# Adds every listed subdirectory that exists, so areas can appear one at a time.
function(velmora_add_existing_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cmake)
