# The host build: portable logic and host tests natively, the sample CD
# generator, the MinGW sub-builds and the registration of every test tier.
option(LAUNCHER_SANITIZE "Build the host code with AddressSanitizer and UBSan" ON)
option(LAUNCHER_WINDOWS "Build the Windows programs with MinGW and test them under Wine" ON)

if(LAUNCHER_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
    # The portable logic compiles once for the host tests, the CD tools and the
    # fuzz targets, with the coverage instrumentation that guides the fuzzer.
    # In a program without the fuzzer the sanitizer runtime answers its calls;
    # the instrumented objects make hostile_cd some 30 % slower, less than the
    # second compile of the portable sources that they save costs.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(LAUNCHER_PORTABLE_FLAGS -fsanitize=fuzzer-no-link)
    endif()
endif()

enable_testing()
add_subdirectory(${GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

add_subdirectory(src)
add_subdirectory(tests/host)
add_subdirectory(tests/fuzz)
add_subdirectory(tools/cdgen)
add_subdirectory(tools/cdcheck)
add_subdirectory(tools/cdres)
add_subdirectory(tools/discmodel)

# The program's icon, generated for the Windows builds' resources.
set(LAUNCHER_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
    OUTPUT ${LAUNCHER_GENERATED_DIR}/install.ico
    COMMAND cdgen ${CMAKE_SOURCE_DIR}/src/resources/icon ${LAUNCHER_GENERATED_DIR}
    DEPENDS cdgen ${CMAKE_SOURCE_DIR}/src/resources/icon/assets.txt
    COMMENT "Generating the program icon")
add_custom_target(launcher_generated ALL DEPENDS ${LAUNCHER_GENERATED_DIR}/install.ico)

if(LAUNCHER_WINDOWS)
    include(cmake/WindowsSubBuilds.cmake)
endif()
