# The two MinGW builds of the Windows programs, run as sub-builds of the host
# build: build/win64 (x86_64, the one the tests run under Wine, with the test
# programs and the CD tools' console programs) and build/win32 (i686, the one
# a CD carries).
include(ExternalProject)

set(LAUNCHER_WIN64_DIR ${CMAKE_BINARY_DIR}/win64)
set(LAUNCHER_WIN32_DIR ${CMAKE_BINARY_DIR}/win32)

foreach(arch IN ITEMS x86_64 i686)
    # The x86_64 build is the tests' (optimised for speed, symbols kept); the
    # i686 build is the CD's, built for size.
    if(arch STREQUAL "x86_64")
        set(dir ${LAUNCHER_WIN64_DIR})
        set(tests ON)
        set(build_type Release)
        set(small OFF)
    else()
        set(dir ${LAUNCHER_WIN32_DIR})
        set(tests OFF)
        set(build_type MinSizeRel)
        set(small ON)
    endif()
    ExternalProject_Add(windows_${arch}
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${dir}
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-${arch}.cmake
            -DCMAKE_BUILD_TYPE=${build_type}
            -DLAUNCHER_SMALL_PROGRAM=${small}
            -DLAUNCHER_GENERATED_DIR=${LAUNCHER_GENERATED_DIR}
            -DLAUNCHER_BUILD_TESTS=${tests}
            -DLAUNCHER_BUILD_TOOLS=${tests}
            -DGOOGLETEST_SOURCE=${GOOGLETEST_SOURCE}
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        USES_TERMINAL_BUILD ON
        DEPENDS launcher_generated)
endforeach()

# Both programs must run on a bare Windows: system DLLs only, and the manifest.
foreach(arch IN ITEMS x86_64 i686)
    if(arch STREQUAL "x86_64")
        set(dir ${LAUNCHER_WIN64_DIR})
    else()
        set(dir ${LAUNCHER_WIN32_DIR})
    endif()
    add_test(NAME windows_binary.${arch}
        COMMAND ${CMAKE_COMMAND} -DBINARY=${dir}/src/Install.exe -DOBJDUMP=${arch}-w64-mingw32-objdump -DMANIFEST=ON
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckWindowsBinary.cmake)
    set_tests_properties(windows_binary.${arch} PROPERTIES LABELS host)
endforeach()
# The CD's own copy, stripped, likewise.
add_test(NAME windows_binary.i686_cd
    COMMAND ${CMAKE_COMMAND} -DBINARY=${LAUNCHER_WIN32_DIR}/src/cd/Install.exe -DOBJDUMP=i686-w64-mingw32-objdump
            -DMANIFEST=ON -P ${CMAKE_SOURCE_DIR}/cmake/CheckWindowsBinary.cmake)
set_tests_properties(windows_binary.i686_cd PROPERTIES LABELS host)

# The sample CD, in two copies: build/cd with the x86_64 programs (the demo's
# and the tests' CD) and build/cd-i686 with the i686 ones (the CD to burn).
set(LAUNCHER_CD_DIR ${CMAKE_BINARY_DIR}/cd)
set(LAUNCHER_CD32_DIR ${CMAKE_BINARY_DIR}/cd-i686)
add_custom_target(samplecd ALL
    COMMAND cdgen ${CMAKE_SOURCE_DIR}/samplecd ${LAUNCHER_CD_DIR}
    COMMAND ${CMAKE_COMMAND} -DCD=${LAUNCHER_CD_DIR} -DWINDOWS_BUILD=${LAUNCHER_WIN64_DIR}
            -DPROGRAM=${LAUNCHER_WIN64_DIR}/src/Install.exe -P ${CMAKE_SOURCE_DIR}/cmake/AssembleCd.cmake
    COMMAND cdgen ${CMAKE_SOURCE_DIR}/samplecd ${LAUNCHER_CD32_DIR}
    COMMAND ${CMAKE_COMMAND} -DCD=${LAUNCHER_CD32_DIR} -DWINDOWS_BUILD=${LAUNCHER_WIN32_DIR}
            -DPROGRAM=${LAUNCHER_WIN32_DIR}/src/cd/Install.exe -P ${CMAKE_SOURCE_DIR}/cmake/AssembleCd.cmake
    DEPENDS cdgen windows_x86_64 windows_i686
    COMMENT "Assembling the sample CD"
    VERBATIM)

# The size of the program on each CD; the one a CD carries must stay within
# 256 KB (the README says where its bytes go).
add_test(NAME cd_program_size
    COMMAND ${CMAKE_COMMAND} -DPROGRAMS=${LAUNCHER_CD32_DIR}/Install.exe|${LAUNCHER_CD_DIR}/Install.exe
            -DLIMIT=262144 -P ${CMAKE_SOURCE_DIR}/cmake/CheckCdProgramSize.cmake)
set_tests_properties(cd_program_size PROPERTIES LABELS host)

# The wine and e2e tiers run the x86_64 programs under Wine in a prefix of
# the build's own (build/wine), with Xvfb when there is no display.
include(cmake/WineTests.cmake)
include(tests/e2e/RegisterE2eTests.cmake)
launcher_wine_fixture(${CMAKE_BINARY_DIR}/wine)
# The confirmed restart of the e2e tier runs in a prefix of its own.
launcher_wine_fixture(${CMAKE_BINARY_DIR}/wine-restart wine_restart)
# The wine tier by area; "wine.other" takes every suite no area names.
set(wine_areas
    "ini=*ProfileReaders*"
    "config=*Language*:*ProbeInstallKey*:*Placeholders*:*ProgramFiles*:*Templates*:*MenuAndString*:*RedrawBehind*"
    "startup=MenuLoop*:LeftoverWindow*:*ModelDialog*:*Standin*"
    "skin=*Button*:*Dib*:*HandCursor*:*Label*:*Skinned*:*ToolTips*:SkinScreenshot*"
    "install=InstallScreenWindows*:*SetupWait*:*EndMessage*:*ExitDuringWait*:*Complete*")
set(named_suites "")
foreach(area IN LISTS wine_areas)
    string(REPLACE "=" ";" parts "${area}")
    list(GET parts 0 name)
    list(GET parts 1 filter)
    add_wine_test(NAME wine.${name} LABEL wine EXE ${LAUNCHER_WIN64_DIR}/tests/wine/wine_tests.exe
                  ARGS --gtest_filter=${filter} TIMEOUT 600 SERIAL)
    string(APPEND named_suites ":${filter}")
endforeach()
string(SUBSTRING "${named_suites}" 1 -1 named_suites)
add_wine_test(NAME wine.other LABEL wine EXE ${LAUNCHER_WIN64_DIR}/tests/wine/wine_tests.exe
              ARGS --gtest_filter=-${named_suites} TIMEOUT 600 SERIAL)
# cdcheck.exe, the Windows console build of the CD check, prints on the sample CD what the native
# cdcheck prints, for the check and the dry run.
add_test(NAME wine.cdcheck
         COMMAND bash ${CMAKE_SOURCE_DIR}/tools/cdcheck/tests/wine-smoke.sh ${LAUNCHER_WINE_HARNESS}
                 ${CMAKE_BINARY_DIR}/wine $<TARGET_FILE:cdcheck> ${LAUNCHER_WIN64_DIR}/tools/cdcheck/cdcheck.exe
                 ${LAUNCHER_CD_DIR})
set_tests_properties(wine.cdcheck PROPERTIES LABELS wine FIXTURES_REQUIRED wine_session TIMEOUT 1000)
launcher_add_e2e_tests(BIN_DIR ${LAUNCHER_WIN64_DIR}/tests/e2e SHOTS ${CMAKE_BINARY_DIR}/shots CD ${LAUNCHER_CD_DIR})
# The screen previews on the sample CD (scripts/preview.sh into build/preview), and their cut-off rule.
add_test(NAME e2e_preview
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/preview/check-preview.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                 ${LAUNCHER_CD_DIR} ${CMAKE_BINARY_DIR}/preview)
set_tests_properties(e2e_preview PROPERTIES LABELS e2e FIXTURES_REQUIRED wine_session RESOURCE_LOCK wine_desktop
                                            TIMEOUT 1200)
add_wine_test(NAME wine.preview_text_fit LABEL wine
              EXE ${LAUNCHER_WIN64_DIR}/tools/preview/preview_text_fit_tests.exe TIMEOUT 120 SERIAL)

# The CD to burn as an image (ISO 9660 with Joliet names and an autorun.inf),
# checked against the folder it was made from.
add_test(NAME cd_image
         COMMAND ${CMAKE_SOURCE_DIR}/tests/image/check-cd-image.sh ${CMAKE_SOURCE_DIR} ${LAUNCHER_CD32_DIR}
                 ${CMAKE_BINARY_DIR}/cd-i686.iso)
set_tests_properties(cd_image PROPERTIES LABELS host)

# The i686 tier: the CD's own program and the tests built for i686, under a 32-bit Wine.
include(cmake/I686Tests.cmake)
