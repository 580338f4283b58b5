# Registers ctest tests that run Windows programs under Wine: under the host's Wine through
# scripts/wine-harness.sh (the wine and e2e tiers, x86_64), or under the Wine of a Debian root of its own
# through scripts/i686-harness.sh or scripts/wow64-harness.sh (the i686 and wow64 tiers, the CD's i686
# program).
#
# The host's Wine:
#   launcher_wine_fixture(<state-dir> [<fixture>])
#       The fixture "wine_session" (or <fixture>): a setup test that starts Xvfb and the Wine prefix
#       <state-dir>/prefix before the first test that needs them, and a cleanup test that stops both after
#       the last one. The first call names the state folder that tests use unless they name a fixture.
#   add_wine_test(NAME <name> LABEL <wine|e2e> EXE <program.exe> [ARGS <arg>...] [TIMEOUT <seconds>] [SERIAL]
#                 [FIXTURE <fixture>] [REFUSED])
#       Runs the program with the harness, which kills it after TIMEOUT seconds (default 300). SERIAL tests
#       of one fixture never overlap one another: they share its screen, mouse and prefix registry. Tests of
#       different fixtures run side by side, each fixture being a display and a prefix of its own. FIXTURE
#       runs it in the prefix of another launcher_wine_fixture. REFUSED: the test passes only when the
#       program's filter guard refuses the run (tests/common/expect-refused.sh).
#   launcher_wine_lane(<fixture> <test>...)
#       Names the fixture of tests registered later without FIXTURE: they run in its prefix and display.
#   launcher_wine_test_in(<test> [SERIAL])
#       Puts a test registered otherwise (add_test) into the prefix of its lane (wine_session when it has
#       none), with SERIAL among that fixture's SERIAL tests.
#   launcher_wine_state_dir(<test> <variable>)
#       The state folder of the test's lane (for scripts that take it).
#
# A root's Wine:
#   launcher_root_tier(<tier> HARNESS <script> STATE <state-dir> [TIME_SCALE <n>])
#       A tier (its name is its ctest label) whose programs the root harness runs, and its first session,
#       <tier>_session. The e2e driver's waits are multiplied by TIME_SCALE (default 1).
#   launcher_root_session(<tier> <session> <state-dir>)
#       A session of the tier: a setup test that makes or checks the cached root (minutes the first time),
#       then starts Xvfb and the prefix <state-dir>/prefix, and a cleanup test that stops both. Tests of one
#       session run one after another; sessions run side by side.
#   add_root_test(<tier> NAME <name> LIMIT <seconds> EXE <program.exe> [ARGS <arg>...] [SESSION <session>]
#                 [REFUSED])
#       Runs the program in the tier's first session (or SESSION). The harness ends it after LIMIT seconds
#       and runs a failed program once more, so ctest's own limit is twice that and a minute. REFUSED as
#       above.
include_guard(GLOBAL)

get_filename_component(LAUNCHER_WINE_HARNESS ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-harness.sh ABSOLUTE)
get_filename_component(LAUNCHER_EXPECT_REFUSED ${CMAKE_CURRENT_LIST_DIR}/../tests/common/expect-refused.sh ABSOLUTE)

function(launcher_wine_fixture state_dir)
    set(fixture wine_session)
    if(ARGC GREATER 1)
        set(fixture ${ARGV1})
    endif()
    get_property(default_dir GLOBAL PROPERTY LAUNCHER_WINE_STATE_DIR)
    if(NOT default_dir)
        set_property(GLOBAL PROPERTY LAUNCHER_WINE_STATE_DIR ${state_dir})
    endif()
    set_property(GLOBAL PROPERTY LAUNCHER_WINE_STATE_DIR_${fixture} ${state_dir})
    add_test(NAME ${fixture}_start COMMAND bash ${LAUNCHER_WINE_HARNESS} start ${state_dir})
    add_test(NAME ${fixture}_stop COMMAND bash ${LAUNCHER_WINE_HARNESS} stop ${state_dir})
    # Creating a prefix takes half a minute on a busy machine.
    set_tests_properties(${fixture}_start PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 600)
    set_tests_properties(${fixture}_stop PROPERTIES FIXTURES_CLEANUP ${fixture} TIMEOUT 120)
endfunction()

function(add_wine_test)
    cmake_parse_arguments(PARSE_ARGV 0 WT "SERIAL;REFUSED" "NAME;LABEL;EXE;TIMEOUT;FIXTURE" "ARGS")
    if(NOT WT_FIXTURE)
        _launcher_wine_fixture_of(${WT_NAME} WT_FIXTURE)
    endif()
    get_property(state_dir GLOBAL PROPERTY LAUNCHER_WINE_STATE_DIR_${WT_FIXTURE})
    if(NOT state_dir)
        message(FATAL_ERROR "add_wine_test(${WT_NAME}): call launcher_wine_fixture() first")
    endif()
    if(NOT WT_NAME OR NOT WT_LABEL OR NOT WT_EXE)
        message(FATAL_ERROR "add_wine_test needs NAME, LABEL and EXE")
    endif()
    if(NOT WT_TIMEOUT)
        set(WT_TIMEOUT 300)
    endif()
    set(refused "")
    if(WT_REFUSED)
        set(refused bash ${LAUNCHER_EXPECT_REFUSED})
    endif()
    add_test(NAME ${WT_NAME}
             COMMAND ${refused} bash ${LAUNCHER_WINE_HARNESS} run ${state_dir} ${WT_TIMEOUT} ${WT_EXE} ${WT_ARGS})
    # ctest's own limit comes later than the harness's, which ends the program and its prefix cleanly.
    math(EXPR ctest_timeout "${WT_TIMEOUT} + 60")
    set_tests_properties(${WT_NAME} PROPERTIES LABELS ${WT_LABEL} FIXTURES_REQUIRED ${WT_FIXTURE}
                                               TIMEOUT ${ctest_timeout})
    if(WT_SERIAL)
        set_tests_properties(${WT_NAME} PROPERTIES RESOURCE_LOCK ${WT_FIXTURE}_desktop)
    endif()
endfunction()

function(launcher_wine_lane fixture)
    foreach(test IN LISTS ARGN)
        set_property(GLOBAL PROPERTY LAUNCHER_WINE_LANE_${test} ${fixture})
    endforeach()
endfunction()

function(_launcher_wine_fixture_of test variable)
    get_property(fixture GLOBAL PROPERTY LAUNCHER_WINE_LANE_${test})
    if(NOT fixture)
        set(fixture wine_session)
    endif()
    set(${variable} ${fixture} PARENT_SCOPE)
endfunction()

function(launcher_wine_test_in test)
    _launcher_wine_fixture_of(${test} fixture)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${fixture})
    if(ARGV1 STREQUAL "SERIAL")
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK ${fixture}_desktop)
    endif()
endfunction()

function(launcher_wine_state_dir test variable)
    _launcher_wine_fixture_of(${test} fixture)
    get_property(state_dir GLOBAL PROPERTY LAUNCHER_WINE_STATE_DIR_${fixture})
    if(NOT state_dir)
        message(FATAL_ERROR "launcher_wine_state_dir(${test}): call launcher_wine_fixture() for ${fixture} first")
    endif()
    set(${variable} ${state_dir} PARENT_SCOPE)
endfunction()

function(launcher_root_tier tier)
    cmake_parse_arguments(PARSE_ARGV 1 RT "" "HARNESS;STATE;TIME_SCALE" "")
    if(NOT RT_HARNESS OR NOT RT_STATE)
        message(FATAL_ERROR "launcher_root_tier(${tier}) needs HARNESS and STATE")
    endif()
    if(NOT RT_TIME_SCALE)
        set(RT_TIME_SCALE 1)
    endif()
    get_filename_component(harness ${RT_HARNESS} ABSOLUTE)
    set_property(GLOBAL PROPERTY LAUNCHER_ROOT_HARNESS_${tier} ${harness})
    set_property(GLOBAL PROPERTY LAUNCHER_ROOT_TIME_SCALE_${tier} ${RT_TIME_SCALE})
    launcher_root_session(${tier} ${tier}_session ${RT_STATE})
endfunction()

function(launcher_root_session tier session state_dir)
    get_property(harness GLOBAL PROPERTY LAUNCHER_ROOT_HARNESS_${tier})
    if(NOT harness)
        message(FATAL_ERROR "launcher_root_session(${tier} ${session}): call launcher_root_tier(${tier}) first")
    endif()
    set_property(GLOBAL PROPERTY LAUNCHER_ROOT_STATE_DIR_${session} ${state_dir})
    add_test(NAME ${session}_start COMMAND bash ${harness} start ${state_dir})
    add_test(NAME ${session}_stop COMMAND bash ${harness} stop ${state_dir})
    set_tests_properties(${session}_start PROPERTIES FIXTURES_SETUP ${session} TIMEOUT 1500 LABELS ${tier})
    set_tests_properties(${session}_stop PROPERTIES FIXTURES_CLEANUP ${session} TIMEOUT 120 LABELS ${tier})
endfunction()

function(add_root_test tier)
    cmake_parse_arguments(PARSE_ARGV 1 RT "REFUSED" "NAME;LIMIT;EXE;SESSION" "ARGS")
    if(NOT RT_NAME OR NOT RT_LIMIT OR NOT RT_EXE)
        message(FATAL_ERROR "add_root_test(${tier}) needs NAME, LIMIT and EXE")
    endif()
    if(NOT RT_SESSION)
        set(RT_SESSION ${tier}_session)
    endif()
    get_property(harness GLOBAL PROPERTY LAUNCHER_ROOT_HARNESS_${tier})
    get_property(scale GLOBAL PROPERTY LAUNCHER_ROOT_TIME_SCALE_${tier})
    get_property(state_dir GLOBAL PROPERTY LAUNCHER_ROOT_STATE_DIR_${RT_SESSION})
    if(NOT state_dir)
        message(FATAL_ERROR "add_root_test(${tier} ${RT_NAME}): no session ${RT_SESSION}")
    endif()
    set(refused "")
    if(RT_REFUSED)
        set(refused bash ${LAUNCHER_EXPECT_REFUSED})
    endif()
    add_test(NAME ${RT_NAME}
             COMMAND ${refused} env LAUNCHER_E2E_TIME_SCALE=${scale} bash ${harness} run ${state_dir} ${RT_LIMIT}
                     ${RT_EXE} ${RT_ARGS})
    math(EXPR ctest_limit "2 * ${RT_LIMIT} + 60")
    set_tests_properties(${RT_NAME} PROPERTIES LABELS ${tier} FIXTURES_REQUIRED ${RT_SESSION}
                                               TIMEOUT ${ctest_limit} RESOURCE_LOCK ${RT_SESSION}_desktop)
endfunction()
