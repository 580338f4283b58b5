# The two MinGW builds of the Windows programs, run as sub-builds of the host
# build: build/win64 (x86_64, the one the tests run under Wine, with the test
# programs and the CD tools' console programs) and build/win32 (i686, the one
# a CD carries).
include(ExternalProject)

set(LAUNCHER_WIN64_DIR ${CMAKE_BINARY_DIR}/win64)
set(LAUNCHER_WIN32_DIR ${CMAKE_BINARY_DIR}/win32)

# What the sub-builds read: every file of the folders the Windows build adds
# (cmake/WindowsBuild.cmake) or includes from, and the generated icon. A sub-build
# runs again when one of them is newer than its last run, and its own Ninja then
# rebuilds what changed; otherwise it is skipped. The globs are checked at every
# build, so a new file counts too (scripts/check-subbuilds.sh shows both).
set(windows_input_folders src tools/standins tools/cdcheck tools/cdres tools/preview tests/wine tests/e2e tests/bench
                          tests/common cmake)
set(windows_inputs ${CMAKE_SOURCE_DIR}/CMakeLists.txt ${LAUNCHER_GENERATED_DIR}/install.ico)
foreach(folder IN LISTS windows_input_folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*)
    list(APPEND windows_inputs ${found})
endforeach()

foreach(arch IN ITEMS x86_64 i686)
    # The x86_64 build is the tests' (optimised for speed, symbols kept); the
    # i686 build is the CD's, built for size.
    if(arch STREQUAL "x86_64")
        set(dir ${LAUNCHER_WIN64_DIR})
        set(tests ON)
        set(build_type Release)
        set(small OFF)
        set(lto OFF)
    else()
        set(dir ${LAUNCHER_WIN32_DIR})
        set(tests OFF)
        set(build_type MinSizeRel)
        set(small ON)
        set(lto ON)
    endif()
    ExternalProject_Add(windows_${arch}
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${dir}
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-${arch}.cmake
            -DCMAKE_BUILD_TYPE=${build_type}
            -DLAUNCHER_SMALL_PROGRAM=${small}
            -DLAUNCHER_LINK_TIME_OPTIMIZATION=${lto}
            -DLAUNCHER_GENERATED_DIR=${LAUNCHER_GENERATED_DIR}
            -DLAUNCHER_CDRES_TOOL=$<TARGET_FILE:cdres>
            -DLAUNCHER_BUILD_TESTS=${tests}
            -DLAUNCHER_BUILD_TOOLS=${tests}
            -DGOOGLETEST_SOURCE=${GOOGLETEST_SOURCE}
        INSTALL_COMMAND ""
        USES_TERMINAL_BUILD ON
        DEPENDS launcher_generated cdres)
    ExternalProject_Add_Step(windows_${arch} inputs
        COMMENT "The sources of the ${arch} build changed"
        DEPENDS ${windows_inputs}
        DEPENDEES configure
        DEPENDERS build)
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
# 288 KB (the README says where its bytes go).
add_test(NAME cd_program_size
    COMMAND ${CMAKE_COMMAND} -DPROGRAMS=${LAUNCHER_CD32_DIR}/Install.exe|${LAUNCHER_CD_DIR}/Install.exe
            -DLIMIT=294912 -P ${CMAKE_SOURCE_DIR}/cmake/CheckCdProgramSize.cmake)
set_tests_properties(cd_program_size PROPERTIES LABELS host)

# The wine and e2e tiers run the x86_64 programs under Wine, in two lanes side by side: each lane is a
# display (Xvfb when there is none) and a Wine prefix of the build's own (build/wine and build/wine-b), and
# runs its tests one after another. The table below puts each test into a lane so that both end at about
# the same time; a test it does not name runs in the first lane.
include(cmake/WineTests.cmake)
include(cmake/WineSuites.cmake)
include(tests/e2e/RegisterE2eTests.cmake)
launcher_wine_fixture(${CMAKE_BINARY_DIR}/wine)
launcher_wine_fixture(${CMAKE_BINARY_DIR}/wine-b wine_session_b)
launcher_wine_lane(wine_session_b e2e_launcher.run e2e_preview wine.preview_text_fit)
# The confirmed restart of the e2e tier runs in a prefix of its own.
launcher_wine_fixture(${CMAKE_BINARY_DIR}/wine-restart wine_restart)

# The wine tier by area: every suite of tests/wine belongs to exactly one (cmake/WineSuites.cmake checks it
# at configure time, and wine.every_suite_has_an_area once more on the program).
file(GLOB wine_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/*.cpp)
# The areas, each a GoogleTest filter; the i686 tier (cmake/I686Tests.cmake) runs the same table.
set(launcher_wine_area_table
        "ini=ProfileReaders.*:Files/ProfileReaders.*"
        "config=InitialLanguageOnWindows.*:LanguageLibraries.*:LanguageLibraryLoading.*:LoadLanguageOnWindows.*:\
Modes/ProbeInstallKeyOnWindows.*:ProbeInstallKeyOnWindowsSequence.*:PlaceholdersOnWindows.*:\
ProgramFilesFolderOnWindows.*:Modules/DialogTemplates.*:Modules/MenuAndString.*:RedrawBehindControl.*"
        "startup=MenuLoop.*:LeftoverWindow.*:LeftoverWindowHang.*:ModelDialog.*:Wine/ModelDialogEnd.*:\
SetupStandin.*:Wine/InstallerStandin.*"
        "skin=ButtonWindow.*:Cases/ButtonWindow.*:DibDrawInvalid.*:DibDrawState.*:Cases/DibDraw.*:\
Cases/HandCursorFile.*:LabelWindow.*:Cases/LabelSequence.*:SkinnedScreen.*:Cases/SkinnedScreenClicks.*:\
ToolTips.*:SkinScreenshot.*:MainMenuWindow.*:KeyboardAccess.*:Cases/KeyboardSpace.*:KeyboardLoop.*"
        "install=InstallScreenWindows.*:SetupWaitTest.*:Wine/EndMessageTest.*:Wine/ExitDuringWaitTest.*:\
CompleteDlgTest.*:Wine/CompletePictureTest.*:Wine/CompleteResultTest.*:ScreenLifetime.*:\
Wine/FollowedSetupWait.*:FollowedSetupStart.*:ProcessWaitWithALimit.*"
        "platform=Cases/PlatformFiles.*:Cases/PlatformProfiles.*:Cases/PlatformWindows.*:Cases/PlatformRegistry.*:\
Cases/PlatformShell.*:LibraryFaults.*:RegistryView.*:Rows/DialogBinding.*:DialogBindingCheck.*:\
Cases/SystemConversion.*:SystemConversion.*:Cases/SystemBackConversion.*:LongPaths.*:WideAnswers.*:LauncherMark.*")
launcher_wine_areas(EXE ${LAUNCHER_WIN64_DIR}/tests/wine/wine_tests.exe FIXTURE wine_session
    SOURCES ${wine_test_sources}
    AREAS ${launcher_wine_area_table})
# cdcheck.exe, the Windows console build of the CD check, prints on the sample CD what the native
# cdcheck prints, for the check and the dry run.
launcher_wine_state_dir(wine.cdcheck cdcheck_state)
add_test(NAME wine.cdcheck
         COMMAND bash ${CMAKE_SOURCE_DIR}/tools/cdcheck/tests/wine-smoke.sh ${LAUNCHER_WINE_HARNESS}
                 ${cdcheck_state} $<TARGET_FILE:cdcheck> ${LAUNCHER_WIN64_DIR}/tools/cdcheck/cdcheck.exe
                 ${LAUNCHER_CD_DIR})
set_tests_properties(wine.cdcheck PROPERTIES LABELS wine TIMEOUT 1000)
launcher_wine_test_in(wine.cdcheck)
# cdres.exe, the Windows console build of the language library and branding tool, makes what the native
# cdres makes.
launcher_wine_state_dir(wine.cdres cdres_state)
add_test(NAME wine.cdres
         COMMAND bash ${CMAKE_SOURCE_DIR}/tools/cdres/tests/wine-smoke.sh ${LAUNCHER_WINE_HARNESS}
                 ${cdres_state} $<TARGET_FILE:cdres> ${LAUNCHER_WIN64_DIR}/tools/cdres/cdres.exe
                 ${LAUNCHER_CD_DIR})
set_tests_properties(wine.cdres PROPERTIES LABELS wine TIMEOUT 600)
launcher_wine_test_in(wine.cdres)
launcher_add_e2e_tests(BIN_DIR ${LAUNCHER_WIN64_DIR}/tests/e2e SHOTS ${CMAKE_BINARY_DIR}/shots CD ${LAUNCHER_CD_DIR})
# The screen previews on the sample CD (scripts/preview.sh into build/preview), and their cut-off rule.
launcher_wine_state_dir(e2e_preview preview_state)
add_test(NAME e2e_preview
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/preview/check-preview.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                 ${LAUNCHER_CD_DIR} ${CMAKE_BINARY_DIR}/preview)
set_tests_properties(e2e_preview PROPERTIES LABELS e2e TIMEOUT 1200 ENVIRONMENT LAUNCHER_WINE_STATE=${preview_state})
launcher_wine_test_in(e2e_preview SERIAL)
add_wine_test(NAME wine.preview_text_fit LABEL wine
              EXE ${LAUNCHER_WIN64_DIR}/tools/preview/preview_text_fit_tests.exe TIMEOUT 120 SERIAL)

# The CD to burn as an image (ISO 9660 with Joliet names and an autorun.inf),
# checked against the folder it was made from.
add_test(NAME cd_image
         COMMAND ${CMAKE_SOURCE_DIR}/tests/image/check-cd-image.sh ${CMAKE_SOURCE_DIR} ${LAUNCHER_CD32_DIR}
                 ${CMAKE_BINARY_DIR}/cd-i686.iso)
set_tests_properties(cd_image PROPERTIES LABELS host)
# scripts/make-cd.sh on the CD to burn, branded and signed with a certificate the test makes; its signed CD
# folder (build/cd-signed/cd) is the one whose program the i686 tier starts.
add_test(NAME cd_signed
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/image/check-make-cd.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                 ${LAUNCHER_CD32_DIR} ${CMAKE_BINARY_DIR}/cd-signed)
set_tests_properties(cd_signed PROPERTIES LABELS host FIXTURES_SETUP cd_signed)
# docs/authoring.md's "Make your first CD", its commands run as they stand there (into build/fs900).
add_test(NAME walkthrough
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/authoring/check-walkthrough.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(walkthrough PROPERTIES LABELS host)

# The i686 tier: the CD's own program and the tests built for i686, under a 32-bit Wine.
include(cmake/I686Tests.cmake)
