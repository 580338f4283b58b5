# Registers the end-to-end tier with the host build's ctest (label e2e). Include cmake/WineTests.cmake and
# call launcher_wine_fixture() first.
#
#   launcher_add_e2e_tests(BIN_DIR <folder of the MinGW-built e2e programs> SHOTS <screenshot folder>
#                          [CD <sample CD folder>])
#
# e2e_driver_selftests   the driver against its stand-in program
# e2e_cases_on_standin   the launcher cases against a CD whose Install.exe is the stand-in
# e2e_launcher           the launcher cases against the sample CD (when CD is given), but for
# e2e_launcher.install   the install screens' cases
# e2e_launcher.run       the installation run's cases
# e2e_launcher.hostile   the launcher on hostile CDs
# e2e_restart            the confirmed restart, in a Wine prefix of its own (fixture wine_restart, which the
#                        caller sets up with launcher_wine_fixture)
# e2e_monkey             the monkey (scripts/monkey.sh) on a few fixed seeds
# The monkey's fixed seeds in the e2e tier, 30 actions each (see scripts/monkey.sh).
set(LAUNCHER_MONKEY_SEEDS "1,2,3")

function(launcher_add_e2e_tests)
    cmake_parse_arguments(PARSE_ARGV 0 E2E "" "BIN_DIR;CD;SHOTS" "")
    if(NOT E2E_BIN_DIR OR NOT E2E_SHOTS)
        message(FATAL_ERROR "launcher_add_e2e_tests needs BIN_DIR and SHOTS")
    endif()
    set(restart_case RestartCase.ConfirmedRestartReachesTheOtherPrograms)
    add_wine_test(NAME e2e_driver_selftests LABEL e2e EXE ${E2E_BIN_DIR}/e2e_driver_selftests.exe
                  ARGS --shots=${E2E_SHOTS}/driver TIMEOUT 300 SERIAL)
    add_wine_test(NAME e2e_cases_on_standin LABEL e2e EXE ${E2E_BIN_DIR}/e2e_tests.exe
                  ARGS --cd=${E2E_BIN_DIR}/standin-cd --shots=${E2E_SHOTS}/standin TIMEOUT 300 SERIAL)
    if(E2E_CD)
        # The install screens' cases on their own, so that each run stays within its time limit.
        set(install_suites "*InstallCase*:*InstallTypeScreen*:*SelectionScreen*:*FolderCase*:*BrokenList*")
        # The installation run's cases (the restart confirmed aside).
        set(run_suites "RunCase.*:Run/*:RestartCase.Later*")
        # The hostile CDs' cases, a third of the rest's time.
        set(hostile_suites "Files/HostileCd.*")
        # The unattended runs.
        set(unattended_suites "*Unattended*")
        add_wine_test(NAME e2e_launcher LABEL e2e EXE ${E2E_BIN_DIR}/e2e_tests.exe
                      ARGS --cd=${E2E_CD} --shots=${E2E_SHOTS}/launcher
                           --gtest_filter=-${install_suites}:${run_suites}:${hostile_suites}:${unattended_suites}:${restart_case}
                      TIMEOUT 600 SERIAL)
        add_wine_test(NAME e2e_launcher.hostile LABEL e2e EXE ${E2E_BIN_DIR}/e2e_tests.exe
                      ARGS --cd=${E2E_CD} --shots=${E2E_SHOTS}/launcher --gtest_filter=${hostile_suites}
                      TIMEOUT 600 SERIAL)
        add_wine_test(NAME e2e_launcher.install LABEL e2e EXE ${E2E_BIN_DIR}/e2e_tests.exe
                      ARGS --cd=${E2E_CD} --shots=${E2E_SHOTS}/launcher --gtest_filter=${install_suites}
                      TIMEOUT 600 SERIAL)
        add_wine_test(NAME e2e_launcher.run LABEL e2e EXE ${E2E_BIN_DIR}/e2e_tests.exe
                      ARGS --cd=${E2E_CD} --shots=${E2E_SHOTS}/launcher --gtest_filter=${run_suites}
                      TIMEOUT 900 SERIAL)
        add_wine_test(NAME e2e_launcher.unattended LABEL e2e EXE ${E2E_BIN_DIR}/e2e_tests.exe
                      ARGS --cd=${E2E_CD} --shots=${E2E_SHOTS}/launcher --gtest_filter=${unattended_suites}
                      TIMEOUT 900 SERIAL)
        # Wine answers a restart request by ending the session of every other program of the prefix.
        add_wine_test(NAME e2e_restart LABEL e2e EXE ${E2E_BIN_DIR}/e2e_tests.exe
                      ARGS --cd=${E2E_CD} --shots=${E2E_SHOTS}/restart --gtest_filter=${restart_case}
                      TIMEOUT 300 SERIAL FIXTURE wine_restart)
        # The monkey on fixed seeds, in the tier's prefix; the script puts the launcher's Wine messages in a
        # log that the monkey reads for heap faults. A couple of minutes.
        get_property(state_dir GLOBAL PROPERTY LAUNCHER_WINE_STATE_DIR_wine_session)
        add_test(NAME e2e_monkey
                 COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/monkey.sh --build=${CMAKE_BINARY_DIR} --state=${state_dir}
                         --limit=600 --seeds=${LAUNCHER_MONKEY_SEEDS} --actions=30 --shrink-replays=10)
        set_tests_properties(e2e_monkey PROPERTIES LABELS e2e TIMEOUT 660)
        launcher_wine_test_in(e2e_monkey SERIAL)
    endif()
endfunction()
