include(GoogleTest)

# add_gtests(TARGET [PROPERTIES name value ...]): registers the tests of a
# GoogleTest program with CTest, each test case as a test of its own. In the
# sanitizer build the whole program is one test instead: starting a sanitized
# Qt program takes longer than most of its tests, and every test case still
# runs, all in one process.
function(add_gtests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
    if(REVERSI_SANITIZE)
        add_test(NAME ${target} COMMAND ${target})
        if(arg_PROPERTIES)
            set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
        endif()
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30 PROPERTIES ${arg_PROPERTIES})
    endif()
endfunction()
