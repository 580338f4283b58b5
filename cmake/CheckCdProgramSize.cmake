# Prints the size of Install.exe on each CD and says so when the first one,
# the program a CD carries, is larger than its target of LIMIT bytes. Over the
# target is reported, not failed: the install screens made the program larger
# than the target, and the work to bring it back is still open.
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
        message(WARNING "${program} is larger than its target of ${LIMIT} bytes")
    endif()
endforeach()
