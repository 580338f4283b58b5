# The tests built for i686, and the i686 tier (ctest label i686): the program a CD carries and those tests,
# run under a 32-bit Wine by scripts/i686-harness.sh (an i386 Debian root run by qemu-user's i386 emulator).
# That is 32-bit Windows: one registry view, "Program Files", the 32-bit driver installer. The wow64 tier
# (cmake/Wow64Tests.cmake) runs the same programs as 64-bit Windows does.
#
# The tests are built by a sub-build of their own (build/win32-tests) with the CD build's options
# (MinSizeRel, no run-time type information, unused sections dropped) but the posix threads flavour of the
# compiler, which GoogleTest needs (cmake/mingw-i686-tests.cmake). The CD's own Install.exe stays the one
# build/win32 makes, in the win32 flavour; the e2e cases run that file, from the i686 sample CD.
set(LAUNCHER_WIN32_TESTS_DIR ${CMAKE_BINARY_DIR}/win32-tests)
set(LAUNCHER_I686_TIME_SCALE 1 CACHE STRING "How many times longer the e2e driver waits in the i686 tier")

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

launcher_root_tier(i686 HARNESS ${CMAKE_SOURCE_DIR}/scripts/i686-harness.sh STATE ${CMAKE_BINARY_DIR}/wine-i686
                   TIME_SCALE ${LAUNCHER_I686_TIME_SCALE})

# The wine tier, every area of it. Not here: wine.cdcheck (cdcheck.exe is a tool for the CD author's
# machine, built for x86_64 only, and never on a CD).
launcher_wine_areas(TIER i686 EXE ${LAUNCHER_WIN32_TESTS_DIR}/tests/wine/wine_tests.exe
                    AREAS ${launcher_wine_area_table})
add_root_test(i686 NAME i686.wine.preview_text_fit LIMIT 300
              EXE ${LAUNCHER_WIN32_TESTS_DIR}/tools/preview/preview_text_fit_tests.exe)

# The e2e cases on the CD's own Install.exe: the i686 sample CD (build/cd-i686), whose Install.exe is the
# file that the CD image carries. Cases chosen where 32 bits could differ (structure sizes, the stdcall
# callbacks of window, dialog, browse-folder, thread and timer procedures, the CD build's own options) and
# those only 32-bit Windows shows. The whole suite runs in the wow64 tier.
set(i686_e2e_sets
    # Start-up with detection, the model dialog, the driver pre-installation (dpinst.exe, the device key in
    # the one registry view).
    "startup=e2e_tests|sample|ModelCase.TwoDetectedModelsOfferRadioButtonsAndTheSecondOneIsLoaded:\
ModelCase.CommandLineModelIsTakenItsKeyCreatedAndStartOpened:Versions/NoModelCd.*/Windows10:\
ExitCodes/DriverPreinstallation.*/Success|900"
    # The main menu painted with its pictures, hovers and tooltips; the documents menu; the Acrobat setup
    # waited for. The sample CD has its sounds on, so every hover and click starts a sound thread.
    "menu=e2e_tests|sample|MenuCase.EachLanguageFromTheListAndScreensMadeAgain:\
MenuCase.HoverTextsFollowThePointerAndTheInstalledNoteShowsOnAcrobat:MenuCase.DocumentsMenuOfTwoAndASingleDocumentAtOnce:\
MenuCase.ExitButtonHoveredShowsItsTooltip:MenuCase.AcrobatSetupRunsWithTheMenuPutAsideAndTheNoteRefreshed|900"
    # The folder browser and its callback: a folder and a drive's root chosen, and the browser cancelled.
    "folder=e2e_tests|sample|FolderCase.*|900"
    # An installation with mode-1 and mode-0 setups (the registered message posted and sent), a disc
    # prompt and the completion dialog.
    "run=e2e_tests|sample|RunCase.StandardInstallationRunsEverySetupThenOffersTheRestart:\
RunCase.DiscPromptCancelledSkipsThatSetupAndTheRestFollows:Run/EndMessage.*|900"
    # The keyboard alone through every screen (the custom kind, with a line switched off), and the accessible
    # objects of the buttons, lines and radio buttons (COM's calls into the CD's 32-bit program) read from
    # another process.
    "keyboard=e2e_tests|sample|Kinds/KeyboardJourney.*/CustomWithALineSwitchedOff:\
KeyboardCase.EveryActionableControlHasANameAndTheLinesAndChoicesTheirStates|900"
    # Hostile CDs: a damaged language library, picture, sound and Model.ini.
    "hostile=e2e_tests|sample|Files/HostileCd.*/LanguageDllTruncated:Files/HostileCd.*/BackgroundHuge:\
Files/HostileCd.*/ClickSoundRandom:Files/HostileCd.*/ModelIniRandom|900"
    # Unattended runs: the job object that follows a launch-mode-0 setup, the waits with a time limit, the
    # setups' exit codes, the progress window's Cancel, the result record in the native registry view (the
    # 32-bit program's own view on a 32-bit Windows), and a CD folder so deep that its setups lie beyond
    # MAX_PATH.
    "unattended=e2e_tests|sample|Setups/UnattendedExitCodes.*/launch_mode_0_without_its_end_message:\
Setups/UnattendedExitCodes.*/a_setup_that_hangs:Setups/UnattendedExitCodes.*/restart_needed:\
Setups/UnattendedExitCodes.*/failed_with_its_key:UnattendedCase.CancelInThePassiveWindowLogsNothingMoreAsStarted:\
UnattendedCase.TheResultRecordSaysWhatTheRunLeft:UnattendedCase.ALogThatCannotBeWrittenGoesToTheTemporaryFolder:\
UnattendedDeepCd.RefusesASetupBeyondMaxPathWithItsOwnLine|900"
    # What only 32-bit Windows shows: one registry view for every probe, and "Program Files" without the
    # suffix as the destination's start.
    "machine=e2e_tests|sample|Keys/ProbeView.*:MachineCase.*|900"
    # The driver reads the folder browser's tree through memory it shares with the launcher: its self-test
    # on the stand-in's tree.
    "driver_tree=e2e_driver_selftests|none|ControlsDialog.ReadsTheTreeItemsOfAnotherProcess|300")
launcher_add_e2e_tests(TIER i686 BIN_DIR ${LAUNCHER_WIN32_TESTS_DIR}/tests/e2e SHOTS ${CMAKE_BINARY_DIR}/shots-i686
                       CD ${LAUNCHER_CD32_DIR} SETS ${i686_e2e_sets})

# The program as scripts/make-cd.sh brands and signs it (the host test cd_signed makes that CD folder) still
# starts: the model dialog and the main menu of the second model.
add_root_test(i686 NAME i686.e2e.signed_program LIMIT 900 EXE ${LAUNCHER_WIN32_TESTS_DIR}/tests/e2e/e2e_tests.exe
              ARGS --cd=${CMAKE_BINARY_DIR}/cd-signed/cd --shots=${CMAKE_BINARY_DIR}/shots-i686/signed
                   --gtest_filter=ModelCase.TwoDetectedModelsOfferRadioButtonsAndTheSecondOneIsLoaded)
set_property(TEST i686.e2e.signed_program APPEND PROPERTY FIXTURES_REQUIRED cd_signed)

# The CD folder's Install.exe is byte for byte the file in the CD image.
add_test(NAME i686.cd_program_is_the_image_file
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/image/check-image-program.sh ${CMAKE_SOURCE_DIR}
                 ${LAUNCHER_CD32_DIR} ${LAUNCHER_WIN32_DIR}/src/cd/Install.exe)
set_tests_properties(i686.cd_program_is_the_image_file PROPERTIES LABELS i686)
