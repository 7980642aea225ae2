# Qt's QML module functions copy each QML file into the build tree while the build is configured
# (so that the import scanner finds it there), each copy a process of its own:
# `cmake -E copy_if_different <source> <copy>`. For the app's 776 QML files that took 17 s of
# every configure run, most of it the kernel starting processes; a cold two-core check
# configures twice. That one form is done here in CMake itself, with the same effect (the copy is
# written only when its content differs, so its time stamp stays otherwise). Every other call
# goes to CMake's own command with its arguments as given, empty ones and lists included, and
# the variables it sets reach the caller.
function(execute_process)
    if(ARGC EQUAL 6 AND ARGV0 STREQUAL "COMMAND" AND ARGV1 STREQUAL CMAKE_COMMAND
       AND ARGV2 STREQUAL "-E" AND ARGV3 STREQUAL "copy_if_different")
        file(COPY_FILE "${ARGV4}" "${ARGV5}" ONLY_IF_DIFFERENT)
        return()
    endif()
    set(call "_execute_process(")
    set(outputs)
    set(takes_output FALSE)
    math(EXPR last "${ARGC} - 1")
    foreach(index RANGE 0 ${last})
        set(argument "${ARGV${index}}")
        string(APPEND call " [==[${argument}]==]")
        if(takes_output)
            list(APPEND outputs "${argument}")
        endif()
        set(takes_output FALSE)
        if(argument MATCHES "^(OUTPUT|ERROR|RESULT|RESULTS)_VARIABLE$")
            set(takes_output TRUE)
        endif()
    endforeach()
    string(APPEND call ")")
    cmake_language(EVAL CODE "${call}")
    foreach(variable IN LISTS outputs)
        set(${variable} "${${variable}}" PARENT_SCOPE)
    endforeach()
endfunction()
