# The MinGW build: Install.exe, the language libraries, the stand-ins, the
# CD tools' console programs, and the wine-tier and end-to-end test programs.
enable_language(RC)
option(LAUNCHER_BUILD_TESTS "Build the test programs that run under Wine" ON)
option(LAUNCHER_BUILD_TOOLS "Build the CD tools' console programs (cdcheck.exe)" ON)
set(LAUNCHER_GENERATED_DIR "" CACHE PATH "Folder with files the host build generated (install.ico)")

# Link the C and C++ runtimes in, so that the programs need nothing but
# system DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

# The program a CD carries is built for size (with CMAKE_BUILD_TYPE
# MinSizeRel): every function and datum in a section of its own, the unused
# ones dropped at link time, and a stripped copy of Install.exe for the CD
# (src/cd/Install.exe) beside the one that keeps its symbols. Without
# run-time type information: nothing asks a type at run time, and exceptions
# keep the type information they need.
option(LAUNCHER_SMALL_PROGRAM "Build for size and strip the CD's copy of Install.exe" OFF)
if(LAUNCHER_SMALL_PROGRAM)
    add_compile_options(-ffunction-sections -fdata-sections $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
    add_link_options(-Wl,--gc-sections)
endif()

# The CD's build also optimises across files at link time: about 30 KB less
# for Install.exe. In one partition: Debian 12's GCC 12 for MinGW stops with an
# internal error in the alias pass of a partitioned link of this code, and a
# program this small gains nothing from partitions.
option(LAUNCHER_LINK_TIME_OPTIMIZATION "Optimise the programs across files when linking" OFF)
if(LAUNCHER_LINK_TIME_OPTIMIZATION)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
    add_link_options(-flto-partition=one)
endif()

if(LAUNCHER_BUILD_TESTS)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
endif()

add_subdirectory(src)
add_subdirectory(tools/standins)
if(LAUNCHER_BUILD_TOOLS)
    add_subdirectory(tools/cdcheck)
endif()
# The resource and text-measurement library serves the previews' tests too.
if(LAUNCHER_BUILD_TOOLS OR LAUNCHER_BUILD_TESTS)
    add_subdirectory(tools/cdres)
endif()
if(LAUNCHER_BUILD_TESTS)
    add_subdirectory(tests/wine)
    add_subdirectory(tests/e2e)
    add_subdirectory(tools/preview)
    add_subdirectory(tests/bench)
endif()
