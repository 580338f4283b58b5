# Registers ctest tests that run Windows programs under Wine through scripts/wine-harness.sh.
#
#   launcher_wine_fixture(<state-dir> [<fixture>])
#       The fixture "wine_session" (or <fixture>): a setup test that starts Xvfb and the Wine prefix
#       <state-dir>/prefix before the first test that needs them, and a cleanup test that stops both after
#       the last one. The first call names the state folder that tests use unless they name a fixture.
#   add_wine_test(NAME <name> LABEL <wine|e2e> EXE <program.exe> [ARGS <arg>...] [TIMEOUT <seconds>] [SERIAL]
#                 [FIXTURE <fixture>])
#       Runs the program with the harness, which kills it after TIMEOUT seconds (default 300). SERIAL tests
#       never overlap one another: they share the screen, the mouse and the prefix's registry. FIXTURE runs
#       it in the prefix of another launcher_wine_fixture.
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
        set(WT_FIXTURE wine_session)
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
        set_tests_properties(${WT_NAME} PROPERTIES RESOURCE_LOCK wine_desktop)
    endif()
endfunction()
