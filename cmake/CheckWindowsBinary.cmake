# Checks a built Windows program: it imports system DLLs only and, where
# asked, carries a manifest that requests administrator rights.
#   cmake -DBINARY=<exe> -DOBJDUMP=<objdump> [-DMANIFEST=ON] -P CheckWindowsBinary.cmake
cmake_policy(SET CMP0057 NEW)
set(system_dlls
    kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll shlwapi.dll comctl32.dll comdlg32.dll
    ole32.dll winmm.dll version.dll msvcrt.dll)

execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read ${BINARY}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
if(NOT imports)
    message(FATAL_ERROR "${BINARY} imports nothing, which cannot be right")
endif()
foreach(line IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST system_dlls)
        message(FATAL_ERROR "${BINARY} imports ${dll}, which is not a system DLL")
    endif()
    message(STATUS "imports ${dll}")
endforeach()

if(MANIFEST)
    file(STRINGS ${BINARY} levels REGEX "requestedExecutionLevel")
    if(NOT levels MATCHES "level=\"requireAdministrator\"")
        message(FATAL_ERROR "${BINARY} has no manifest requesting requireAdministrator")
    endif()
    file(STRINGS ${BINARY} controls REGEX "Microsoft.Windows.Common-Controls")
    if(NOT controls)
        message(FATAL_ERROR "${BINARY} does not ask for common controls 6")
    endif()
    message(STATUS "manifest: requireAdministrator, common controls 6")
endif()
