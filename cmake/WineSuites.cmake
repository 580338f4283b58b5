# The wine tier's suites by area: one ctest test per area, each running the suites its GoogleTest filter
# names (the table is tests/wine/WineAreas.cmake). Include cmake/WineTests.cmake first.
#
#   launcher_wine_areas(TIER <wine|i686|wow64> EXE <wine_tests.exe> AREAS <name>=<filter>... [FIXTURE <fixture>]
#                       [SOURCES <test sources>...] [ONLY <name>...])
#       <filter> is a list of GoogleTest patterns joined by ":". Under the host's Wine (TIER wine) the tests are
#       wine.<name>, SERIAL in the prefix of FIXTURE; in a root tier <tier>.wine.<name>, in its session. ONLY
#       registers those areas alone. Every tier also gets <prefix>filter_guard: the program with a filter that
#       matches no test, which passes only when the program's filter guard refuses that run (a filter that
#       names a test the program lacks fails its run, tests/common/FilterGuard.h).
#       With SOURCES, at configure time every test that the sources define (TEST, TEST_F, TEST_P, with the
#       prefixes of INSTANTIATE_TEST_SUITE_P) must match the filter of exactly one area: a new suite that no
#       area names, or one that two areas name, stops the configure with its name and file. The test
#       wine.every_suite_has_an_area then asks the program itself for the tests that no area runs (one that
#       the sources hide behind a macro of their own) and fails on any.
include_guard(GLOBAL)

# The CMake regular expression of one GoogleTest pattern ("*" any text, "?" one character).
function(_launcher_gtest_pattern_regex pattern out)
    string(REGEX REPLACE "([][.+()^$|\\\\{}])" "\\\\\\1" regex "${pattern}")
    string(REPLACE "*" ".*" regex "${regex}")
    string(REPLACE "?" "." regex "${regex}")
    set(${out} "^${regex}$" PARENT_SCOPE)
endfunction()

# The full names GoogleTest gives one test of each TEST macro in a file: "Suite.Name", or for a
# parameterised suite "Prefix/Suite.Name/0" for each prefix it is instantiated with.
function(_launcher_gtest_names file out)
    file(READ ${file} text)
    set(names "")
    string(REGEX MATCHALL "INSTANTIATE_TEST_SUITE_P\\([ \t\r\n]*[A-Za-z0-9_]+[ \t\r\n]*,[ \t\r\n]*[A-Za-z0-9_]+"
           instantiations "${text}")
    string(REGEX MATCHALL "(^|\n)[ \t]*(TEST|TEST_F|TEST_P)\\([ \t\r\n]*[A-Za-z0-9_]+[ \t\r\n]*,[ \t\r\n]*[A-Za-z0-9_]+"
           tests "${text}")
    foreach(test IN LISTS tests)
        string(REGEX MATCH "(TEST|TEST_F|TEST_P)\\([ \t\r\n]*([A-Za-z0-9_]+)[ \t\r\n]*,[ \t\r\n]*([A-Za-z0-9_]+)" _
               "${test}")
        set(kind ${CMAKE_MATCH_1})
        set(suite ${CMAKE_MATCH_2})
        set(name ${CMAKE_MATCH_3})
        if(NOT kind STREQUAL "TEST_P")
            list(APPEND names "${suite}.${name}")
            continue()
        endif()
        set(found FALSE)
        foreach(instantiation IN LISTS instantiations)
            string(REGEX MATCH "\\([ \t\r\n]*([A-Za-z0-9_]+)[ \t\r\n]*,[ \t\r\n]*([A-Za-z0-9_]+)" _ "${instantiation}")
            if(CMAKE_MATCH_2 STREQUAL suite)
                list(APPEND names "${CMAKE_MATCH_1}/${suite}.${name}/0")
                set(found TRUE)
            endif()
        endforeach()
        if(NOT found)
            # Instantiated in another file, or never: the bare name still says which area it falls into.
            list(APPEND names "${suite}.${name}")
        endif()
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(launcher_wine_areas)
    cmake_parse_arguments(PARSE_ARGV 0 WA "" "TIER;EXE;FIXTURE" "SOURCES;AREAS;ONLY")
    if(NOT WA_TIER OR NOT WA_EXE OR NOT WA_AREAS)
        message(FATAL_ERROR "launcher_wine_areas needs TIER, EXE and AREAS")
    endif()
    if(WA_TIER STREQUAL "wine" AND NOT WA_FIXTURE)
        message(FATAL_ERROR "launcher_wine_areas(TIER wine) needs FIXTURE")
    endif()

    set(area_names "")
    set(all_filters "")
    foreach(area IN LISTS WA_AREAS)
        string(FIND "${area}" "=" at)
        string(SUBSTRING "${area}" 0 ${at} name)
        math(EXPR from "${at} + 1")
        string(SUBSTRING "${area}" ${from} -1 filter)
        list(APPEND area_names ${name})
        set(filter_${name} "${filter}")
        string(APPEND all_filters ":${filter}")
        string(REPLACE ":" ";" patterns "${filter}")
        set(regexes_${name} "")
        foreach(pattern IN LISTS patterns)
            _launcher_gtest_pattern_regex("${pattern}" regex)
            list(APPEND regexes_${name} "${regex}")
        endforeach()
    endforeach()
    string(SUBSTRING "${all_filters}" 1 -1 all_filters)
    if(NOT WA_ONLY)
        set(WA_ONLY ${area_names})
    endif()
    foreach(name IN LISTS WA_ONLY)
        if(NOT name IN_LIST area_names)
            message(FATAL_ERROR "launcher_wine_areas: no area ${name} in the table")
        endif()
    endforeach()

    if(WA_SOURCES)
        # A suite added to a test file must be seen at the next build, not only when a file is added.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WA_SOURCES})
        set(problems "")
        foreach(file IN LISTS WA_SOURCES)
            _launcher_gtest_names(${file} names)
            foreach(test IN LISTS names)
                set(areas "")
                foreach(name IN LISTS area_names)
                    foreach(regex IN LISTS regexes_${name})
                        if(test MATCHES "${regex}")
                            list(APPEND areas ${name})
                            break()
                        endif()
                    endforeach()
                endforeach()
                list(LENGTH areas count)
                if(count EQUAL 0)
                    string(APPEND problems "\n  ${test} (${file}) is in no area")
                elseif(count GREATER 1)
                    string(JOIN ", " listed ${areas})
                    string(APPEND problems "\n  ${test} (${file}) is in several areas: ${listed}")
                endif()
            endforeach()
        endforeach()
        if(problems)
            message(FATAL_ERROR "Every wine-tier suite belongs to one area of the table in "
                                "tests/wine/WineAreas.cmake:${problems}")
        endif()
    endif()

    if(WA_TIER STREQUAL "wine")
        foreach(name IN LISTS WA_ONLY)
            add_wine_test(NAME wine.${name} LABEL wine EXE ${WA_EXE} ARGS --gtest_filter=${filter_${name}}
                          TIMEOUT 600 SERIAL FIXTURE ${WA_FIXTURE})
        endforeach()
        add_wine_test(NAME wine.filter_guard LABEL wine EXE ${WA_EXE} ARGS --gtest_filter=NoSuchSuite.NoSuchTest
                      TIMEOUT 120 SERIAL FIXTURE ${WA_FIXTURE} REFUSED)
        if(WA_SOURCES)
            # The program lists the tests that no area runs; there must be none.
            add_wine_test(NAME wine.every_suite_has_an_area LABEL wine EXE ${WA_EXE}
                          ARGS --gtest_list_tests --gtest_filter=-${all_filters} TIMEOUT 120 SERIAL
                               FIXTURE ${WA_FIXTURE})
            set_tests_properties(wine.every_suite_has_an_area PROPERTIES FAIL_REGULAR_EXPRESSION "\n  [A-Za-z0-9_]")
        endif()
    else()
        get_property(scale GLOBAL PROPERTY LAUNCHER_ROOT_TIME_SCALE_${WA_TIER})
        math(EXPR limit "600 * ${scale}")
        foreach(name IN LISTS WA_ONLY)
            add_root_test(${WA_TIER} NAME ${WA_TIER}.wine.${name} LIMIT ${limit} EXE ${WA_EXE}
                          ARGS --gtest_filter=${filter_${name}})
        endforeach()
        add_root_test(${WA_TIER} NAME ${WA_TIER}.wine.filter_guard LIMIT 120 EXE ${WA_EXE}
                      ARGS --gtest_filter=NoSuchSuite.NoSuchTest REFUSED)
    endif()
endfunction()
