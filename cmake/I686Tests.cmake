# The i686 tier (ctest label i686): the program a CD carries, and the wine tier's tests built for i686, run
# under a 32-bit Wine by scripts/i686-harness.sh (an i386 Debian root run by qemu-user's i386 emulator).
#
# The tests are built by a sub-build of their own (build/win32-tests) with the CD build's options
# (MinSizeRel, no run-time type information, unused sections dropped) but the posix threads flavour of the
# compiler, which GoogleTest needs (cmake/mingw-i686-tests.cmake). The CD's own Install.exe stays the one
# build/win32 makes, in the win32 flavour; the e2e cases run that file, from the i686 sample CD.
#
# Everything runs about forty times slower than under the host's Wine at start-up (Install.exe takes
# 7-12 s to its first window instead of 0.2 s) and several times slower once running. So the limits of
# this tier are scaled: the e2e driver's waits by LAUNCHER_I686_TIME_SCALE (default 4), the harness's and ctest's
# limits per test are set below for the emulated run.
set(LAUNCHER_WIN32_TESTS_DIR ${CMAKE_BINARY_DIR}/win32-tests)
set(LAUNCHER_I686_TIME_SCALE 4 CACHE STRING "How many times longer the e2e driver waits in the i686 tier")
get_filename_component(LAUNCHER_I686_HARNESS ${CMAKE_CURRENT_LIST_DIR}/../scripts/i686-harness.sh ABSOLUTE)

ExternalProject_Add(windows_i686_tests
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${LAUNCHER_WIN32_TESTS_DIR}
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686-tests.cmake
        -DCMAKE_BUILD_TYPE=MinSizeRel
        -DLAUNCHER_SMALL_PROGRAM=ON
        -DLAUNCHER_GENERATED_DIR=${LAUNCHER_GENERATED_DIR}
        -DLAUNCHER_CDRES_TOOL=$<TARGET_FILE:cdres>
        -DLAUNCHER_BUILD_TESTS=ON
        -DLAUNCHER_BUILD_TOOLS=OFF
        -DGOOGLETEST_SOURCE=${GOOGLETEST_SOURCE}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON
    DEPENDS launcher_generated cdres)
ExternalProject_Add_Step(windows_i686_tests inputs
    COMMENT "The sources of the i686 test build changed"
    DEPENDS ${windows_inputs}
    DEPENDEES configure
    DEPENDERS build)

set(i686_state ${CMAKE_BINARY_DIR}/wine-i686)
set(i686_env LAUNCHER_E2E_TIME_SCALE=${LAUNCHER_I686_TIME_SCALE})
# The set-up makes or checks the cached root (minutes the first time), then starts Xvfb and the prefix.
add_test(NAME i686_session_start COMMAND bash ${LAUNCHER_I686_HARNESS} start ${i686_state})
add_test(NAME i686_session_stop COMMAND bash ${LAUNCHER_I686_HARNESS} stop ${i686_state})
set_tests_properties(i686_session_start PROPERTIES FIXTURES_SETUP i686_session TIMEOUT 1500 LABELS i686)
set_tests_properties(i686_session_stop PROPERTIES FIXTURES_CLEANUP i686_session TIMEOUT 120 LABELS i686)

#   add_i686_test(<name> <timeout-seconds> <program.exe> [args...])
function(add_i686_test name limit exe)
    add_test(NAME ${name} COMMAND env ${i686_env} bash ${LAUNCHER_I686_HARNESS} run ${i686_state} ${limit} ${exe}
                                  ${ARGN})
    # The harness may run a failed program once more; ctest's own limit comes after both runs.
    math(EXPR ctest_limit "2 * ${limit} + 60")
    set_tests_properties(${name} PROPERTIES LABELS i686 FIXTURES_REQUIRED i686_session TIMEOUT ${ctest_limit}
                                            RESOURCE_LOCK wine_i686_desktop)
endfunction()

# The wine tier, by the same areas as the x86_64 one (launcher_wine_area_table, in which every suite has
# exactly one area). Not here: wine.cdcheck
# (cdcheck.exe is a tool for the CD author's machine, built for x86_64 only, and never on a CD).
set(i686_wine ${LAUNCHER_WIN32_TESTS_DIR}/tests/wine/wine_tests.exe)
foreach(area IN LISTS launcher_wine_area_table)
    string(REPLACE "=" ";" parts "${area}")
    list(GET parts 0 name)
    list(GET parts 1 filter)
    add_i686_test(i686.wine.${name} 600 ${i686_wine} --gtest_filter=${filter})
endforeach()
add_i686_test(i686.wine.preview_text_fit 300 ${LAUNCHER_WIN32_TESTS_DIR}/tools/preview/preview_text_fit_tests.exe)

# The e2e cases on the CD's own Install.exe: the i686 sample CD (build/cd-i686), whose Install.exe is the
# file that the CD image carries. Cases chosen where 32 bits could differ: structure sizes, the stdcall
# callbacks (window, dialog, browse-folder, thread and timer procedures), the CD build's own options.
set(i686_e2e ${LAUNCHER_WIN32_TESTS_DIR}/tests/e2e/e2e_tests.exe)
set(i686_shots ${CMAKE_BINARY_DIR}/shots-i686)
set(i686_e2e_sets
    # Start-up with detection, the model dialog, the driver pre-installation.
    "startup=ModelCase.TwoDetectedModelsOfferRadioButtonsAndTheSecondOneIsLoaded:ModelCase.CommandLineModelIsTakenItsKeyCreatedAndStartOpened:Versions/NoModelCd.*/Windows10:ExitCodes/DriverPreinstallation.*/Success"
    # The main menu painted with its pictures, hovers and tooltips; the documents menu; the Acrobat setup
    # waited for. The sample CD has its sounds on, so every hover and click starts a sound thread.
    "menu=MenuCase.EachLanguageFromTheListAndScreensMadeAgain:MenuCase.HoverTextsFollowThePointerAndTheInstalledNoteShowsOnAcrobat:MenuCase.DocumentsMenuOfTwoAndASingleDocumentAtOnce:MenuCase.ExitButtonHoveredShowsItsTooltip:MenuCase.AcrobatSetupRunsWithTheMenuPutAsideAndTheNoteRefreshed"
    # The folder browser and its callback: a folder and a drive's root chosen, and the browser cancelled.
    "folder=FolderCase.*"
    # An installation with mode-1 and mode-0 setups (the registered message posted and sent), a disc
    # prompt and the completion dialog.
    "run=RunCase.StandardInstallationRunsEverySetupThenOffersTheRestart:RunCase.DiscPromptCancelledSkipsThatSetupAndTheRestFollows:Run/EndMessage.*"
    # The keyboard alone through every screen (the custom kind, with a line switched off), and the accessible
    # objects of the buttons, lines and radio buttons (COM's calls into the CD's 32-bit program) read from
    # another process.
    "keyboard=Kinds/KeyboardJourney.*/CustomWithALineSwitchedOff:KeyboardCase.EveryActionableControlHasANameAndTheLinesAndChoicesTheirStates"
    # Hostile CDs: a damaged language library, picture, sound and Model.ini.
    "hostile=Files/HostileCd.LanguageDllTruncated:Files/HostileCd.BackgroundHuge:Files/HostileCd.ClickSoundRandom:Files/HostileCd.ModelIniRandom"
    # Unattended runs: the job object that follows a launch-mode-0 setup, the waits with a time limit, the
    # setups' exit codes, the progress window's Cancel, the result record in the native registry view (the
    # 32-bit program's own view on a 32-bit Windows), and the CD folder too deep for the paths.
    "unattended=Setups/UnattendedExitCodes.*/launch_mode_0_without_its_end_message:Setups/UnattendedExitCodes.*/a_setup_that_hangs:Setups/UnattendedExitCodes.*/restart_needed:Setups/UnattendedExitCodes.*/failed_with_its_key:UnattendedCase.CancelInThePassiveWindowLogsNothingMoreAsStarted:UnattendedCase.TheResultRecordSaysWhatTheRunLeft:UnattendedCase.ALogThatCannotBeWrittenGoesToTheTemporaryFolder:UnattendedDeepCd.FailsAnUnattendedRunWithItsOwnLine")
foreach(set IN LISTS i686_e2e_sets)
    string(REPLACE "=" ";" parts "${set}")
    list(GET parts 0 name)
    list(GET parts 1 filter)
    add_i686_test(i686.e2e.${name} 900 ${i686_e2e} --cd=${LAUNCHER_CD32_DIR} --shots=${i686_shots}
                  --gtest_filter=${filter})
endforeach()

# The program as scripts/make-cd.sh brands and signs it (the host test cd_signed makes that CD folder)
# still starts: the model dialog and the main menu of the second model.
add_i686_test(i686.e2e.signed_program 900 ${i686_e2e} --cd=${CMAKE_BINARY_DIR}/cd-signed/cd --shots=${i686_shots}
              --gtest_filter=ModelCase.TwoDetectedModelsOfferRadioButtonsAndTheSecondOneIsLoaded)
set_tests_properties(i686.e2e.signed_program PROPERTIES FIXTURES_REQUIRED "i686_session;cd_signed")

# The driver reads the folder browser's tree through memory it shares with the launcher: its self-test on
# the stand-in's tree, in the 32-bit prefix.
add_i686_test(i686.e2e.driver_tree 300 ${LAUNCHER_WIN32_TESTS_DIR}/tests/e2e/e2e_driver_selftests.exe
              --gtest_filter=ControlsDialog.ReadsTheTreeItemsOfAnotherProcess --shots=${i686_shots})

# The CD folder's Install.exe is byte for byte the file in the CD image.
add_test(NAME i686.cd_program_is_the_image_file
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/image/check-image-program.sh ${CMAKE_SOURCE_DIR}
                 ${LAUNCHER_CD32_DIR} ${LAUNCHER_WIN32_DIR}/src/cd/Install.exe)
set_tests_properties(i686.cd_program_is_the_image_file PROPERTIES LABELS i686)
