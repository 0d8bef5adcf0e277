# Installs the build into a scratch prefix and checks the layout the program reads its shipped
# files from: the program in bin/, templates and help in share/velmora/resources, and nothing of
# the developers' notes.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/velmora share/velmora/resources/reports/zorvadmin.rpt
             share/velmora/resources/reports/zorvfinishlinesheetgeneric.rpt share/velmora/resources/help/zorv.html)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
foreach(path share/velmora/resources/reports/README.md share/velmora/resources/.keep)
    if(EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "installed although it is not the program's: ${path}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
