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
# Every benchmark program has the common main of bench/support (support/CoreBenchMain.h or
# support/BenchMain.h), through which the short run reaches it.
function(velmora_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark velmora_benchsupport ${ARG_DEPS})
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

# velmora_discovered_tests_properties(<test program> <what> <test name regex> <property> <value> ...)
# Sets the properties on the tests of a program (from those gtest_discover_tests lists) whose
# names match; <what> names the script that does it, once ctest has read the discovered tests.
function(velmora_discovered_tests_properties target what regex)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(script ${binary_dir}/${target}_${what}.cmake)
    file(WRITE ${script}
        "foreach(test IN LISTS ${target}_TESTS)\n"
        "    if(test MATCHES [==[${regex}]==])\n"
        "        set_tests_properties(\${test} PROPERTIES ${ARGN})\n"
        "    endif()\n"
        "endforeach()\n")
    # Read by ctest after the program's discovered tests (the include gtest_discover_tests adds).
    set_property(DIRECTORY ${source_dir} APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# velmora_web_view_tests(<test program> <test name regex> [TESTS <tests added by add_test> ...])
# The tests of a program whose names match, and the further tests named (added by add_test in
# the folder this is called from), open Qt WebEngine's page view. WebEngine's own library
# deletes objects through a pointer of a smaller type, which AddressSanitizer's new/delete size
# check reports and which cannot be kept to one library: those tests alone run without that
# check.
set(VELMORA_WEB_VIEW_ENVIRONMENT ASAN_OPTIONS=string_append::new_delete_type_mismatch=0)
function(velmora_web_view_tests target regex)
    cmake_parse_arguments(ARG "" "" "TESTS" ${ARGN})
    velmora_discovered_tests_properties(${target} web_view "${regex}" ENVIRONMENT_MODIFICATION
                                        ${VELMORA_WEB_VIEW_ENVIRONMENT})
    if(ARG_TESTS)
        set_tests_properties(${ARG_TESTS} PROPERTIES ENVIRONMENT_MODIFICATION ${VELMORA_WEB_VIEW_ENVIRONMENT})
    endif()
endfunction()
