# The wow64 tier (ctest label wow64): the CD's own Install.exe as 64-bit Windows runs it, under WOW64 in a
# win64 prefix with its 32-bit half, made by scripts/wow64-harness.sh (an amd64 Debian root with the host's
# Wine in 64 and 32 bits; its 32-bit programs run through qemu-user's i386 emulator). There
# HKEY_LOCAL_MACHINE\Software is the 32-bit view (Wow6432Node), "ProgramFilesDir" reads
# "C:\Program Files (x86)" and the native processor is x64: the machine of almost every user.
#
# It runs the whole e2e suite, built for i686 (build/win32-tests), on the i686 sample CD (build/cd-i686),
# whose Install.exe is the stripped file the CD image carries, and the wine tier's areas that WOW64 changes.
# Not here, from the e2e label: the monkey and the screen previews (e2e_monkey, e2e_preview), which drive
# the launcher with tools of the CD author's machine, built for x86_64 only; the screens they see are the
# e2e cases' screens, which run here.
set(LAUNCHER_WOW64_TIME_SCALE 1 CACHE STRING "How many times longer the e2e driver waits in the wow64 tier")

launcher_root_tier(wow64 HARNESS ${CMAKE_SOURCE_DIR}/scripts/wow64-harness.sh STATE ${CMAKE_BINARY_DIR}/wine-wow64
                   TIME_SCALE ${LAUNCHER_WOW64_TIME_SCALE})
# The confirmed restart ends the session of every program of its prefix: a prefix of its own.
launcher_root_session(wow64 wow64_restart_session ${CMAKE_BINARY_DIR}/wine-wow64-restart)

launcher_wine_areas(TIER wow64 EXE ${LAUNCHER_WIN32_TESTS_DIR}/tests/wine/wine_tests.exe
                    AREAS ${launcher_wine_area_table} ONLY ${launcher_wine_wow64_areas})
launcher_add_e2e_tests(TIER wow64 BIN_DIR ${LAUNCHER_WIN32_TESTS_DIR}/tests/e2e SHOTS ${CMAKE_BINARY_DIR}/shots-wow64
                       CD ${LAUNCHER_CD32_DIR} RESTART_IN wow64_restart_session)

# The program as scripts/make-cd.sh brands and signs it (the host test cd_signed makes that CD folder) still
# starts under WOW64: the model dialog and the main menu of the second model.
add_root_test(wow64 NAME wow64.e2e.signed_program LIMIT 900 EXE ${LAUNCHER_WIN32_TESTS_DIR}/tests/e2e/e2e_tests.exe
              ARGS --cd=${CMAKE_BINARY_DIR}/cd-signed/cd --shots=${CMAKE_BINARY_DIR}/shots-wow64/signed
                   --gtest_filter=ModelCase.TwoDetectedModelsOfferRadioButtonsAndTheSecondOneIsLoaded)
set_property(TEST wow64.e2e.signed_program APPEND PROPERTY FIXTURES_REQUIRED cd_signed)
