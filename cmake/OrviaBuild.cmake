# Shared build settings: warnings, sanitizers, ccache, unity builds, precompiled headers.

# The test build makes each library of the app a shared library. Linked statically, every test
# executable held its own copy of the whole app, sanitizer metadata and debug information
# included: about half a gigabyte each, tens of gigabytes for the suite. Shared, the suite's
# programs hold only their tests, and a change to the app relinks one library instead of every
# test. The program the user runs keeps its static layers and hidden symbols.
option(ORVIA_SHARED_LIBRARIES "Build the app's libraries as shared libraries (test builds)" OFF)
if(ORVIA_SHARED_LIBRARIES)
    set(ORVIA_LIBRARY_TYPE SHARED)
else()
    set(ORVIA_LIBRARY_TYPE STATIC)
endif()

# Hides the symbols of `target` outside its own binary, in the static build only: there a layer
# is compiled into libapp.so, which exports nothing but its entry point. A shared library of the
# test build exports its symbols to the libraries and tests that link it.
# (Nothing reads the <target>_EXPORTS macro CMake defines for a shared library: it is left out,
# so the layers keep sharing one precompiled header.)
function(orvia_hide_symbols target)
    if(ORVIA_SHARED_LIBRARIES)
        set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    else()
        set_target_properties(${target} PROPERTIES
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
endfunction()

find_program(ORVIA_CCACHE ccache)
if(ORVIA_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVIA_CCACHE})
endif()

# LLVM's linker links the sanitizer builds' large executables in about a third of the CPU time
# of the default one. One thread each: the build already links several programs side by side.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" ORVIA_HAS_LLD)
if(ORVIA_HAS_LLD)
    add_link_options(-fuse-ld=lld LINKER:--threads=1)
endif()

add_compile_definitions(QT_NO_KEYWORDS)

# The program's own links of libapp.so and of the runner (the static build; the test builds link
# as before).
# GCC puts the code it takes for cold (error paths, the parts of a function past an unlikely
# branch) in .text.unlikely and the start-up constructors in .text.startup; lld, by default,
# spreads them through .text with the rest of their units, so each page the start touches is
# partly code that never runs. Kept in sections of their own (2.4 MB of cold code, 0.57 MB of
# constructors), libapp.so's resident code on the first screen went from 28.9 MiB to 24.8 MiB,
# and bench/startup's RSS at 60 s from 128.1 to 122.8 MiB on the first screen and from 177.9 to
# 172.0 MiB on the player screen. Identical code folding (--icf=all) took 1.3 MB off .text but
# left the resident pages as they were once the cold code stood apart, and packed relative
# relocations cannot be used yet: glibc 2.36 refuses a library that has them without a need of
# its GLIBC_ABI_DT_RELR version, which lld 14 does not write.
#
# The functions a start runs come first in .text, in the order of cmake/start_order.txt, each in
# a section of its own (-ffunction-sections, the static build only). Of libapp.so's 33.7 MB of
# functions a start to the first screen runs 6,600 (2.8 MB), spread over all of it, and the
# system maps a file's pages in the pieces its page cache holds them in, up to 2 MiB, at the
# first touch of any of them. Placed together, with what the way to the home page and the
# player screen adds after them, libapp.so's resident pages on the first screen went from 35.1
# to 15.1 MiB, and bench/startup's RSS at 60 s from 123.2 to 103.1 MiB there, 171.2 to 151.7
# MiB on the player screen. The same list then orders the constant data (-fdata-sections): the
# compiled QML documents the start loads, in the order it loads them, then what every start
# reads wherever it lies (the resource trees, the meta-objects, the type names, the resources'
# contents), then the documents it does not load, among which its reads were once scattered
# (each read maps the pages around it as well): libapp.so's resident read-only data on the
# player screen went from 8.6 to 5.7 MiB. The runner's functions are ordered by the same list.
# A name the list has and the build does not is skipped: a stale list only orders less.
# scripts/start-order writes it anew.
set(ORVIA_START_ORDER ${CMAKE_CURRENT_LIST_DIR}/start_order.txt)
if(NOT ORVIA_SHARED_LIBRARIES AND ORVIA_HAS_LLD)
    add_compile_options(-ffunction-sections -fdata-sections)
endif()

function(orvia_program_link_settings target)
    if(ORVIA_SHARED_LIBRARIES OR NOT ORVIA_HAS_LLD)
        return()
    endif()
    target_link_options(${target} PRIVATE LINKER:-z,keep-text-section-prefix
        LINKER:--symbol-ordering-file=${ORVIA_START_ORDER} LINKER:--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ORVIA_START_ORDER})
endfunction()

# Debug builds (the test builds) keep line tables only: sanitizer reports, crash stacks and a
# debugger's backtrace still name the file and line of every frame. Full debug information made
# the objects two thirds larger and a cold test build on a two-core machine a third slower.
# Configure with -DORVIA_FULL_DEBUG_INFO=ON to inspect variables in a debugger.
option(ORVIA_FULL_DEBUG_INFO "Full debug information (variables, types) in Debug builds" OFF)
if(NOT ORVIA_FULL_DEBUG_INFO AND CMAKE_CXX_FLAGS_DEBUG STREQUAL "-g")
    set(CMAKE_CXX_FLAGS_DEBUG "-g1")
endif()
add_compile_options(-Wall -Wextra)

# UndefinedBehaviorSanitizer's null and alignment checks, one at every member access and
# reference binding, took a quarter of the sanitizer build's compile time (measured on the
# heaviest unit: 104 s with them, 76 s without). A null access still crashes, and AddressSanitizer
# reports it with its stack; a misaligned access is no fault on the machines the app runs on.
if(ORVIA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment
                        -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # Clang's function-type check emits, for every coroutine, a difference between two
    # sections that its assembler cannot represent; the check finds calls through a cast
    # function pointer, which the code does not make.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-fno-sanitize=function)
        # Clang 14 instruments every function for AddressSanitizer's use-after-return check,
        # which its runtime then leaves off (detect_stack_use_after_return=false unless
        # ASAN_OPTIONS asks for it, and neither the tests nor the scripts do): code for a check
        # that never ran. Without it the heaviest unit of the app (orvia_sources' third batch)
        # compiled in 20.4 s of CPU time instead of 22.1 to 24.3 s. Use-after-scope, on by
        # default in the runtime, stays.
        add_compile_options(-fsanitize-address-use-after-return=never)
        # Each memory access checks its shadow byte through a call into the runtime
        # (__asan_load8 and the like) instead of the check's own instructions inline: the same
        # check and the same report, with less code for the back end to select and emit (the
        # objects are 8 to 9 % smaller). Compiled side by side, orvia_sources' third batch took
        # 27.8 s of CPU time instead of 29.5 s, the app state's first 24.1 s instead of 24.3 s;
        # the areas timed both ways (music_library, queue, detail, usecases) ran no slower.
        add_compile_options(-fsanitize-address-outline-instrumentation)
    endif()
endif()

# The sanitizers are there for the app's code, which its libraries carry instrumented. The
# tests' own code (test functions, the fakes, their servers) is built without them, which took
# about a third off the compile time of each test unit; the runtime stays the sanitizers', so
# what the app does wrong under a test, a leak, or a fault on memory the tests hand to the app
# is still reported. Nor does that code carry line tables unless ORVIA_FULL_DEBUG_INFO asks for
# debug information: a failed check names its own file and line, and a sanitizer's report names
# the tests' frames by function and the app's by file and line. Without them the tests' units
# compiled in 851 s of CPU time instead of 915 s. (tests/ and tests/fakes/ give these options
# publicly, so that what links them fits their precompiled headers.)
set(ORVIA_TEST_CODE_OPTIONS)
if(ORVIA_SANITIZE)
    list(APPEND ORVIA_TEST_CODE_OPTIONS -fno-sanitize=all)
    if(NOT ORVIA_FULL_DEBUG_INFO)
        list(APPEND ORVIA_TEST_CODE_OPTIONS -g0)
    endif()
endif()

# The heavy headers that hardly ever change and that most units include (cmake/
# OrviaPrecompiledHeaders.cmake), with those of the QML engine and QCoro that every layer links.
include(${CMAKE_CURRENT_LIST_DIR}/OrviaPrecompiledHeaders.cmake)
set(ORVIA_PRECOMPILED_HEADERS ${ORVIA_CORE_PRECOMPILED_HEADERS} <QQmlEngine> <QCoroTask>)

# The layers of the UI (the kit and every module of app/orvia_one) link Qt Quick and Qt
# Concurrent besides: their own precompiled header adds the headers of those that their units
# include the most, and the QML engine's headers that the QML compiler's output includes.
set(ORVIA_UI_PRECOMPILED_HEADERS
    <QAbstractListModel> <QColor> <QFuture> <QImage> <QJSValue> <QQmlComponent> <QQmlContext>
    <QQuickItem> <QQuickWindow> <QtConcurrent>
    <QtQml/qqmlprivate.h> <QtQml/qqmlregistration.h>
    <QCoroQmlTask>)

# The sanitizer build compiles the app's QML to byte code only, as the QML engine runs it where
# no compiled code is given: the QML compiler's C++ for each binding and function, built with
# the sanitizers in the modules' batches, took a fifth of the CPU time of a feature's batch
# (the device settings' first: 36.3 s, 28.2 s without its 82 QML files). The optimised build,
# which the program the user runs and its suite come from, keeps the compiled code.
option(ORVIA_QML_BYTE_CODE_ONLY "Compile QML to byte code only, without C++ for its functions"
    ${ORVIA_SANITIZE})
function(orvia_qml_compile_settings target)
    if(ORVIA_QML_BYTE_CODE_ONLY)
        set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()
endfunction()

# Precompiles ORVIA_PRECOMPILED_HEADERS (and the extra headers given) for `target`. A unit whose
# flags do not fit a precompiled header parses the headers again; CMake passes -Winvalid-pch,
# so GCC says so.
function(orvia_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${ORVIA_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

# Layer libraries gather the sources of their folders. Each folder lists nothing by hand, so
# features land without touching a shared file list.
function(orvia_collect_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# A layer library: static (shared in the test build), position independent, its include root is
# app/. Its symbols are hidden: libapp.so exports only its entry point, so the dynamic linker has
# less to load and resolve at start, and nothing else of the app can be bound from outside it.
# BATCH sets the number of sources per unity batch (12 unless given): a layer of heavy sources
# (coroutines, most of all in a Release build) takes a smaller one, so that no batch becomes
# the one unit that the whole build waits for. SANITIZER_BATCH, where given, is the layer's
# batch size in clang's sanitizer build instead of ORVIA_UNITY_SCALE times BATCH (see
# orvia_unity_batches). UI marks a layer of the UI, which links Qt Quick and takes the UI
# layers' precompiled header (ORVIA_UI_PRECOMPILED_HEADERS).
function(orvia_add_layer name)
    cmake_parse_arguments(L "UI" "BATCH;SANITIZER_BATCH" "DIRS;DEPS" ${ARGN})
    orvia_collect_sources(srcs ${L_DIRS})
    if(NOT srcs)
        # A layer that has no code yet still links, so the layers above it need not know.
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${stub} "namespace orvia { }\n")
        set(srcs ${stub})
    endif()
    add_library(${name} ${ORVIA_LIBRARY_TYPE} ${srcs})
    orvia_autogen_follows_sources(${name} "${srcs}")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/app)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    # The first layer precompiles the headers; the layers above it, built with the same flags,
    # use its copy instead of making their own. The first layer of the UI does the same for the
    # UI's layers.
    if(L_UI)
        set(pch_kind ORVIA_UI_PCH_LAYER)
        set(pch_headers ${ORVIA_UI_PRECOMPILED_HEADERS})
    else()
        set(pch_kind ORVIA_PCH_LAYER)
        set(pch_headers)
    endif()
    get_property(pch_layer GLOBAL PROPERTY ${pch_kind})
    if(pch_layer)
        target_precompile_headers(${name} REUSE_FROM ${pch_layer})
    else()
        orvia_precompile_headers(${name} ${pch_headers})
        set_property(GLOBAL PROPERTY ${pch_kind} ${name})
    endif()
    if(NOT L_BATCH)
        set(L_BATCH 12)
    endif()
    orvia_unity_batches(${name} ${L_BATCH} ${L_SANITIZER_BATCH})
    orvia_hide_symbols(${name})
    orvia_moc_without_system_headers(${name})
endfunction()

# Runs the moc of `target` without the compiler's own include folders
# (cmake/moc_without_system_headers.sh.in): in a cold two-core build the app's moc steps took
# 120 s of CPU time, most of it reading the standard library's headers.
function(orvia_moc_without_system_headers target)
    get_property(moc GLOBAL PROPERTY ORVIA_LAYERS_MOC)
    if(NOT moc)
        get_target_property(qt_moc Qt6::moc LOCATION)
        set(moc ${PROJECT_BINARY_DIR}/moc_without_system_headers)
        set(ORVIA_QT_MOC ${qt_moc})
        set(folders)
        foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
            string(APPEND folders " \"${folder}\"")
        endforeach()
        string(STRIP "${folders}" ORVIA_MOC_SYSTEM_FOLDERS)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/moc_without_system_headers.sh.in ${moc} @ONLY
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                             WORLD_READ WORLD_EXECUTE)
        set_property(GLOBAL PROPERTY ORVIA_LAYERS_MOC ${moc})
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${moc})
endfunction()

# Builds `target` in unity batches of `size` sources: the headers are parsed, and the inline
# functions and templates they share are compiled, once per batch instead of once per source.
# A unity batch is one translation unit, so a file's anonymous namespace would be shared with
# the other files of its batch: each file keeps its own helpers in
# `namespace { namespace ORVIA_UNIT { … } }`, ORVIA_UNIT being unique per file.
# The batch sizes below are set for GCC's optimised build, whose coroutine-heavy units are the
# slowest to compile. clang's sanitizer build compiles a unit in about half that time and pays a
# fixed cost per unit (the precompiled header, the headers of the services and state holders
# that every unit of a layer parses, the templates they share, debug lines), so it takes batches
# six times as large. Three times as large took 11 % off the compile time of the whole tree;
# doubling that again took the app's layers from 103 units to 45 and their compile time, summed
# over the units, from 1,693 s to 1,164 s (built cold with three jobs; a unit takes up to about
# a gigabyte). The whole-app wiring tests' units spend most of their time parsing the rigs: two
# of them built as one took 39 % less. (Most areas of the tests are one unit already: only those
# with a batch of their own change.)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND ORVIA_SANITIZE)
    set(orvia_default_unity_scale 6)
else()
    set(orvia_default_unity_scale 1)
endif()
set(ORVIA_UNITY_SCALE ${orvia_default_unity_scale} CACHE STRING
    "Sources per unity batch, as a multiple of each target's own batch size")
# A layer whose batches at that scale each still parse the same large headers (the composition
# root's wiring parts, the services' DIO headers, the use cases' repositories) gives its own
# size for clang's sanitizer build, `sanitizer_size` (the layers that pass SANITIZER_BATCH):
# the use cases in one batch instead of two took their compile time from 40.9 s to 29.0 s of
# CPU, the composition root in two instead of four from 77.7 s to 54.0 s. A larger batch also
# gathers more files' own helpers into one unit, and a file's `using namespace ORVIA_UNIT;`
# reaches the files after it in its batch: a layer's size is one at which none of its files'
# helpers meet another's of the same name (a batch that fails with "is ambiguous" after a
# file was added has met one; rename the helper).
function(orvia_unity_batches target size)
    set(sanitizer_size ${ARGN})
    if(sanitizer_size AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND ORVIA_SANITIZE)
        set(size ${sanitizer_size})
    else()
        math(EXPR size "${size} * ${ORVIA_UNITY_SCALE}")
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size}
        UNITY_BUILD_UNIQUE_ID ORVIA_UNIT)
    # GCC checks that no type of a header holds a type of an anonymous namespace (two units
    # would define it differently). In a batch every source is an included file, so it flags
    # each source's own types, coroutine frames among them.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# A source compiled on its own, outside the unity batches (its own definitions would
# otherwise reach the whole batch).
function(orvia_build_alone source)
    set_property(SOURCE ${source} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ORVIA_UNIT=unit)
endfunction()

# orvia_build_secret(<variable> <source> DOC <text> PATTERN <regex>)
# A secret of the maker's (a network key, a service's client secret) is given when the build is
# configured, as -D<variable>=… or as the environment variable of that name at the first
# configure, and is never kept in the sources. Only <source> sees it, as the macro
# <variable>_HEX, hex-encoded so that every printable character survives the compiler's command
# line; the macro is empty when the secret was not given.
function(orvia_build_secret variable source)
    cmake_parse_arguments(S "" "DOC;PATTERN" "" ${ARGN})
    set(${variable} "$ENV{${variable}}" CACHE STRING "${S_DOC}")
    mark_as_advanced(${variable})
    set(value "${${variable}}")
    set(hex "")
    if(value STREQUAL "")
        message(STATUS "Not configured: ${variable} (${S_DOC})")
    elseif(NOT value MATCHES "${S_PATTERN}")
        message(FATAL_ERROR "${variable} does not fit: ${S_DOC}")
    else()
        string(HEX "${value}" hex)
    endif()
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ${variable}_HEX="${hex}")
endfunction()

# Moc runs again when a globbed source is added or removed: the source list goes into a file
# that the target's autogen step depends on (its own dependency file only knows old sources).
function(orvia_autogen_follows_sources target sources)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    string(REPLACE ";" "\n" content "${sources}")
    file(CONFIGURE OUTPUT ${list_file} CONTENT "${content}\n")
    set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${list_file})
endfunction()
