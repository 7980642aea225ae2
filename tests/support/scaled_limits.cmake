# Read by CTest, not CMake, before the tests of this tree are declared: the time limit of each
# test is stretched by ORVIA_TEST_TIME_SCALE as it stands when the suite runs, the factor by
# which the tests stretch their own real-time waits (./scripts/test raises it on a loaded
# machine). The limits the CMake files write are those of an idle machine. Every folder's test
# file includes it; it is read once, or the command below would wrap itself.
include_guard(GLOBAL)
set(orvia_limit_tenths 10)
if("$ENV{ORVIA_TEST_TIME_SCALE}" MATCHES "^([0-9]+)(\\.([0-9]))?[0-9]*$")
    set(orvia_tenth 0)
    if(CMAKE_MATCH_3)
        set(orvia_tenth ${CMAKE_MATCH_3})
    endif()
    math(EXPR orvia_tenths "${CMAKE_MATCH_1} * 10 + ${orvia_tenth}")
    if(orvia_tenths GREATER orvia_limit_tenths)
        set(orvia_limit_tenths ${orvia_tenths})
    endif()
endif()

# The command as CTest has it, with TIMEOUT stretched. Each argument is read on its own
# (ARGV<n>), so that a value holding a list (ENVIRONMENT) is handed on whole.
function(set_tests_properties)
    set(tests)
    set(at 0)
    while(at LESS ARGC AND NOT "${ARGV${at}}" STREQUAL "PROPERTIES")
        list(APPEND tests "${ARGV${at}}")
        math(EXPR at "${at} + 1")
    endwhile()
    math(EXPR at "${at} + 1")
    while(at LESS ARGC)
        math(EXPR value_at "${at} + 1")
        set(name "${ARGV${at}}")
        set(value "${ARGV${value_at}}")
        if(name STREQUAL "TIMEOUT")
            math(EXPR value "(${value} * ${orvia_limit_tenths} + 9) / 10")
        endif()
        _set_tests_properties(${tests} PROPERTIES "${name}" "${value}")
        math(EXPR at "${at} + 2")
    endwhile()
endfunction()
