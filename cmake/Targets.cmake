# dwf_library(<target> <type> <folder> [AS <prefix>])
#
# A library of every source under <folder>, whose headers are included as "<prefix>/…" (by default
# the folder's name). Each library has an include root of its own that holds nothing but a link to
# its folder, so a target sees only the headers of the libraries it links.
function(dwf_library target type folder)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" AS "")
    cmake_path(ABSOLUTE_PATH folder NORMALIZE)
    string(REGEX REPLACE "/$" "" folder ${folder})
    if(NOT arg_AS)
        cmake_path(GET folder FILENAME arg_AS)
    endif()

    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET arg_AS PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${folder} ${root}/${arg_AS} SYMBOLIC)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE shown)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(${target} ${type} ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_compile_options(${target} PUBLIC -fmacro-prefix-map=${root}/${arg_AS}=${shown})
endfunction()

# dwf_tests(<target> <folder> [END_TO_END] [THREADS] LINKS <library>…)
#
# A program of every test under <folder>. The release build makes those that are not END_TO_END
# only as part of `test_programs`, which gathers every such program, and the threads build makes
# and runs only the THREADS ones. The tests of those that are not END_TO_END are labelled `unit`,
# so that a run may leave them out, and leave out those of `naming_tests` where that program runs
# them.
function(dwf_tests target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "END_TO_END;THREADS" "" LINKS)
    set(registered ON)
    if(DWF_SANITIZERS MATCHES thread AND NOT arg_THREADS)
        set(on_request EXCLUDE_FROM_ALL)
        set(registered OFF)
    elseif(NOT arg_END_TO_END AND NOT DWF_SANITIZERS MATCHES address)
        set(on_request EXCLUDE_FROM_ALL)
    endif()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_executable(${target} ${on_request} ${sources})
    target_link_libraries(${target} PRIVATE ${arg_LINKS} support GTest::gmock_main)
    if(NOT TARGET test_programs)
        add_custom_target(test_programs)
    endif()
    add_dependencies(test_programs ${target})
    if(NOT registered)
        return()
    endif()
    if(arg_END_TO_END)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS end-to-end)
    else()
        if(naming_tests AND NOT DWF_SANITIZERS)
            set(filter TEST_FILTER "-${naming_tests}")
        endif()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${filter} PROPERTIES LABELS unit)
    endif()
endfunction()
