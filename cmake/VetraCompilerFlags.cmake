# The engine reproduces the pedal's single-precision arithmetic bit for bit, so the compiler may
# neither reassociate (fast-math) nor fuse multiply-adds (contraction): both change the results.
add_library(vetra_exact_math INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(vetra_exact_math INTERFACE -ffp-contract=off -fno-fast-math)
endif()

# Our own code compiles without a single warning under the framework's recommended set and
# -Wall -Wextra -Wshadow; a new warning fails the build, so it is mended where it appears. The
# framework's headers count as system headers for our code, and its module sources, which compile
# inside the plug-in's targets, keep their own command lines: their warnings are not ours to mend.
option(VETRA_WARNINGS_AS_ERRORS "Fail the build on a warning in our own code" ON)
get_target_property(VETRA_FRAMEWORK_MODULES_DIR juce::juce_core INTERFACE_JUCE_MODULE_PATH)

set(VETRA_STRICT_WARNINGS)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(VETRA_STRICT_WARNINGS -Wall -Wextra -Wshadow)
    if(VETRA_WARNINGS_AS_ERRORS)
        list(APPEND VETRA_STRICT_WARNINGS -Werror)
    endif()
endif()

# For targets that compile only our own sources.
add_library(vetra_warnings INTERFACE)
target_include_directories(vetra_warnings SYSTEM INTERFACE ${VETRA_FRAMEWORK_MODULES_DIR})
target_compile_options(vetra_warnings INTERFACE ${VETRA_STRICT_WARNINGS})
target_link_libraries(vetra_warnings INTERFACE juce::juce_recommended_warning_flags)

# The engine's own tests and its instruction counter include nothing of the framework; they have
# not been brought under the framework's set yet (its conversion warnings above all), only under
# the rest.
add_library(vetra_engine_test_warnings INTERFACE)
target_compile_options(vetra_engine_test_warnings INTERFACE ${VETRA_STRICT_WARNINGS})

# For a target that compiles the framework's module sources beside ours (it links the framework's
# recommended warnings itself): the strict set goes on its own sources only. Call it once all of
# the target's sources are added.
function(vetra_strict_warnings_on_own_sources target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(own)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${folder}/${source}")
        endif()
        if(source MATCHES "\\.(c|cpp|cc)$" AND NOT source MATCHES "^${PROJECT_BINARY_DIR}/"
           AND source MATCHES "^${PROJECT_SOURCE_DIR}/")
            list(APPEND own "${source}")
        endif()
    endforeach()
    if(own)
        set_source_files_properties(${own} TARGET_DIRECTORY ${target} PROPERTIES
            COMPILE_OPTIONS "${VETRA_STRICT_WARNINGS};-isystem${VETRA_FRAMEWORK_MODULES_DIR}")
    endif()
endfunction()

# The framework's sources of the plug-in's wrappers compile in targets that link the plug-in's
# library, and with it our strict set: they stay quiet there. `folder` is where the plug-in is defined.
function(vetra_quiet_framework_sources folder)
    file(GLOB framework_sources ${VETRA_FRAMEWORK_MODULES_DIR}/juce_audio_plugin_client/*.cpp)
    set_source_files_properties(${framework_sources} DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}
        PROPERTIES COMPILE_OPTIONS -w)
endfunction()
