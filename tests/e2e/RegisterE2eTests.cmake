# Registers the end-to-end suite with the host build's ctest, in the tier that runs it: the x86_64 programs
# under the host's Wine (TIER wine, label e2e), or the CD's i686 program under a root's Wine (TIER i686 or
# wow64, labelled so). Include cmake/WineTests.cmake and set up the tier's fixtures or sessions first.
#
#   launcher_add_e2e_tests(TIER <wine|i686|wow64> BIN_DIR <folder of the MinGW-built e2e programs>
#                          SHOTS <screenshot folder> CD <sample CD folder>
#                          [SETS <set>...] [RESTART_IN <fixture or session>] [MONKEY])
#       Each set (those of launcher_e2e_sets, or SETS) becomes one test: e2e_<set> under the host's Wine,
#       <tier>.e2e.<set> in a root tier. RESTART_IN: the confirmed restart too, in that fixture (or session)
#       of its own, since it ends the session of every program there, and the check of what its watcher
#       recorded, <name of the restart test>.record. MONKEY: the monkey on fixed seeds (host's Wine only).
#       Every tier also gets <prefix>filter_guard: the cases with a filter that matches none of them, which
#       passes only when the program's filter guard refuses that run.
#
# A set is "<name>=<program>|<CD>|<filter>|<limit>": <program> e2e_tests or e2e_driver_selftests; <CD>
# sample (the tier's sample CD), standin (a CD whose Install.exe is the stand-in) or none; <filter> a
# GoogleTest filter, empty for every case; <limit> the harness's time limit in seconds (a root tier
# multiplies it by its time scale). Every pattern of a filter must match a case of the program, or the run
# fails (tests/common/FilterGuard.h): a renamed case or a misspelt name fails its set instead of shrinking it.

# The monkey's fixed seeds in the e2e tier, 30 actions each (see scripts/monkey.sh).
set(LAUNCHER_MONKEY_SEEDS "1,2,3")

# The cases of the sets below, by part of the suite.
set(launcher_e2e_install_cases "*InstallCase*:*InstallTypeScreen*:*SelectionScreen*:*FolderCase*:*BrokenList*")
set(launcher_e2e_run_cases "RunCase.*:Run/*:RestartCase.Later*")
set(launcher_e2e_hostile_cases "Files/HostileCd.*")
set(launcher_e2e_unattended_cases "*Unattended*")
# The confirmed restart ends the session of every program of its prefix; its record is read by a second run.
set(launcher_e2e_restart_case RestartCase.ConfirmedRestartReachesTheOtherPrograms)
set(launcher_e2e_restart_record RestartRecord.ConfirmedRestartRecordShowsTheSessionEnd)
set(launcher_e2e_restart_cases "${launcher_e2e_restart_case}:${launcher_e2e_restart_record}")

# The whole suite, which the e2e and wow64 tiers run: the driver against its stand-in, the launcher cases
# against the stand-in CD (which checks the cases and the driver without the launcher), and the launcher
# cases on the sample CD in parts that each stay within their time limit.
set(launcher_e2e_sets
    "driver_selftests=e2e_driver_selftests|none||300"
    "cases_on_standin=e2e_tests|standin|-${launcher_e2e_restart_cases}|300"
    "launcher=e2e_tests|sample|-${launcher_e2e_install_cases}:${launcher_e2e_run_cases}:\
${launcher_e2e_hostile_cases}:${launcher_e2e_unattended_cases}:${launcher_e2e_restart_cases}|600"
    "launcher.hostile=e2e_tests|sample|${launcher_e2e_hostile_cases}|600"
    "launcher.install=e2e_tests|sample|${launcher_e2e_install_cases}|600"
    "launcher.run=e2e_tests|sample|${launcher_e2e_run_cases}|900"
    "launcher.unattended=e2e_tests|sample|${launcher_e2e_unattended_cases}|900")

# One test of the tier: under the host's Wine (serial in its fixture) or in the root tier's session.
function(_launcher_e2e_test tier name limit where exe)
    if(tier STREQUAL "wine")
        add_wine_test(NAME ${name} LABEL e2e EXE ${exe} ARGS ${ARGN} TIMEOUT ${limit} SERIAL ${where})
    else()
        get_property(scale GLOBAL PROPERTY LAUNCHER_ROOT_TIME_SCALE_${tier})
        math(EXPR limit "${limit} * ${scale}")
        add_root_test(${tier} NAME ${name} LIMIT ${limit} EXE ${exe} ARGS ${ARGN} ${where})
    endif()
endfunction()

function(launcher_add_e2e_tests)
    cmake_parse_arguments(PARSE_ARGV 0 E2E "MONKEY" "TIER;BIN_DIR;CD;SHOTS;RESTART_IN" "SETS")
    if(NOT E2E_TIER OR NOT E2E_BIN_DIR OR NOT E2E_SHOTS OR NOT E2E_CD)
        message(FATAL_ERROR "launcher_add_e2e_tests needs TIER, BIN_DIR, SHOTS and CD")
    endif()
    if(NOT E2E_SETS)
        set(E2E_SETS ${launcher_e2e_sets})
    endif()
    set(prefix ${E2E_TIER}.e2e.)
    set(in_session SESSION)
    if(E2E_TIER STREQUAL "wine")
        set(prefix e2e_)
        set(in_session FIXTURE)
    endif()

    foreach(set IN LISTS E2E_SETS)
        string(FIND "${set}" "=" at)
        string(SUBSTRING "${set}" 0 ${at} name)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${set}" ${at} -1 fields)
        string(REPLACE "|" ";" fields "${fields}")
        list(LENGTH fields count)
        if(NOT count EQUAL 4)
            message(FATAL_ERROR "e2e set ${name}: expected <program>|<CD>|<filter>|<limit>, got \"${set}\"")
        endif()
        list(GET fields 0 program)
        list(GET fields 1 cd)
        list(GET fields 2 filter)
        list(GET fields 3 limit)
        set(args "")
        if(cd STREQUAL "sample")
            list(APPEND args --cd=${E2E_CD} --shots=${E2E_SHOTS}/launcher)
        elseif(cd STREQUAL "standin")
            list(APPEND args --cd=${E2E_BIN_DIR}/standin-cd --shots=${E2E_SHOTS}/standin)
        else()
            list(APPEND args --shots=${E2E_SHOTS}/driver)
        endif()
        if(NOT filter STREQUAL "")
            list(APPEND args --gtest_filter=${filter})
        endif()
        _launcher_e2e_test(${E2E_TIER} ${prefix}${name} ${limit} "" ${E2E_BIN_DIR}/${program}.exe ${args})
    endforeach()

    # A filter that matches no case fails its run.
    if(E2E_TIER STREQUAL "wine")
        add_wine_test(NAME ${prefix}filter_guard LABEL e2e EXE ${E2E_BIN_DIR}/e2e_tests.exe
                      ARGS --cd=${E2E_CD} --gtest_filter=NoSuchSuite.NoSuchCase TIMEOUT 120 SERIAL REFUSED)
    else()
        add_root_test(${E2E_TIER} NAME ${prefix}filter_guard LIMIT 120 EXE ${E2E_BIN_DIR}/e2e_tests.exe
                      ARGS --cd=${E2E_CD} --gtest_filter=NoSuchSuite.NoSuchCase REFUSED)
    endif()

    if(E2E_RESTART_IN)
        # The restart case writes what its session watcher saw into the state folder of its prefix, where it
        # outlives the case's process; the record's check reads it in a second run, and the restart is the
        # set-up of that check, so that the check never runs alone or on an older record.
        if(E2E_TIER STREQUAL "wine")
            get_property(state_dir GLOBAL PROPERTY LAUNCHER_WINE_STATE_DIR_${E2E_RESTART_IN})
        else()
            get_property(state_dir GLOBAL PROPERTY LAUNCHER_ROOT_STATE_DIR_${E2E_RESTART_IN})
        endif()
        set(record --session-record=${state_dir}/session-record.txt)
        set(restart ${prefix}restart)
        _launcher_e2e_test(${E2E_TIER} ${restart} 300 "${in_session};${E2E_RESTART_IN}" ${E2E_BIN_DIR}/e2e_tests.exe
                           --cd=${E2E_CD} --shots=${E2E_SHOTS}/restart ${record}
                           --gtest_filter=${launcher_e2e_restart_case})
        _launcher_e2e_test(${E2E_TIER} ${restart}.record 120 "${in_session};${E2E_RESTART_IN}"
                           ${E2E_BIN_DIR}/e2e_tests.exe ${record} --gtest_filter=${launcher_e2e_restart_record})
        set_tests_properties(${restart} PROPERTIES FIXTURES_SETUP ${restart}_record)
        set_property(TEST ${restart}.record APPEND PROPERTY FIXTURES_REQUIRED ${restart}_record)
    endif()

    if(E2E_MONKEY)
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
