# Prints the size of Install.exe on each CD and fails when the first one, the
# program a CD carries, is larger than LIMIT bytes.
#   cmake "-DPROGRAMS=<cd exe>|<other cd exe>..." -DLIMIT=<bytes> -P CheckCdProgramSize.cmake
string(REPLACE "|" ";" programs "${PROGRAMS}")
list(GET programs 0 carried)
foreach(program IN LISTS programs)
    if(NOT EXISTS ${program})
        message(FATAL_ERROR "${program} is missing")
    endif()
    file(SIZE ${program} size)
    math(EXPR kilobytes "(${size} + 1023) / 1024")
    message(STATUS "${program}: ${size} bytes (${kilobytes} KB)")
    if(program STREQUAL carried AND size GREATER LIMIT)
        message(FATAL_ERROR "${program} is larger than ${LIMIT} bytes")
    endif()
endforeach()
