# Registers ctest tests that run Windows programs under Wine through scripts/wine-harness.sh.
#
#   launcher_wine_fixture(<state-dir> [<fixture>])
#       The fixture "wine_session" (or <fixture>): a setup test that starts Xvfb and the Wine prefix
#       <state-dir>/prefix before the first test that needs them, and a cleanup test that stops both after
#       the last one. The first call names the state folder that tests use unless they name a fixture.
#   add_wine_test(NAME <name> LABEL <wine|e2e> EXE <program.exe> [ARGS <arg>...] [TIMEOUT <seconds>] [SERIAL]
#                 [FIXTURE <fixture>])
#       Runs the program with the harness, which kills it after TIMEOUT seconds (default 300). SERIAL tests
#       of one fixture never overlap one another: they share its screen, mouse and prefix registry. Tests of
#       different fixtures run side by side, each fixture being a display and a prefix of its own. FIXTURE
#       runs it in the prefix of another launcher_wine_fixture.
#   launcher_wine_lane(<fixture> <test>...)
#       Names the fixture of tests registered later without FIXTURE: they run in its prefix and display.
#   launcher_wine_test_in(<test> [SERIAL])
#       Puts a test registered otherwise (add_test) into the prefix of its lane (wine_session when it has
#       none), with SERIAL among that fixture's SERIAL tests.
#   launcher_wine_state_dir(<test> <variable>)
#       The state folder of the test's lane (for scripts that take it).
include_guard(GLOBAL)

get_filename_component(LAUNCHER_WINE_HARNESS ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-harness.sh ABSOLUTE)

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
    cmake_parse_arguments(PARSE_ARGV 0 WT "SERIAL" "NAME;LABEL;EXE;TIMEOUT;FIXTURE" "ARGS")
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
    add_test(NAME ${WT_NAME} COMMAND bash ${LAUNCHER_WINE_HARNESS} run ${state_dir} ${WT_TIMEOUT} ${WT_EXE} ${WT_ARGS})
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
