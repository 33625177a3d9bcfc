# Nearly all the time of compiling one of our sources went into the framework's headers, the same
# few for every source: they are compiled once per kind of target into a precompiled header instead.
# The engine (vetra_dsp) includes nothing of the framework and gets none; its flags stay its own.
#
# Two kinds, since a precompiled header is only used with the flags it was made with: the plug-in's
# library (position-independent code for a shared object) makes its own, and the programs share one
# (position-independent executables). ccache keeps its hits on them through the
# sloppiness set with its launcher (CMakeLists.txt).

option(VETRA_PRECOMPILED_HEADERS "Compile the framework's headers once per kind of target" ON)

# Every framework header one of our sources includes.
set(VETRA_FRAMEWORK_HEADERS
    <juce_core/juce_core.h>
    <juce_events/juce_events.h>
    <juce_graphics/juce_graphics.h>
    <juce_gui_basics/juce_gui_basics.h>
    <juce_gui_extra/juce_gui_extra.h>
    <juce_audio_processors/juce_audio_processors.h>)

# The plug-in's library: its own sources only. The framework's module sources compiled beside them
# set up the modules' insides before including the headers, which a header compiled beforehand
# would miss. Call it once all of the library's sources are added.
function(vetra_precompile_framework_headers_in_library target)
    if(NOT VETRA_PRECOMPILED_HEADERS)
        return()
    endif()
    file(GLOB framework_sources ${VETRA_FRAMEWORK_MODULES_DIR}/*/*.cpp ${VETRA_FRAMEWORK_MODULES_DIR}/*/*.mm)
    set_source_files_properties(${framework_sources} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_precompile_headers(${target} PRIVATE ${VETRA_FRAMEWORK_HEADERS})
endfunction()

# A program of ours that links the plug-in's library. GCC uses a precompiled header only where
# every macro it was made with is defined alike, so the programs' header is made by one that defines
# nothing beyond the library's settings (MAKER: the headless host), and the programs defined after it
# reuse it. Any other program gets a header of its own, and so does one marked ALONE, which is built
# by itself (the thread tests in their ThreadSanitizer build) and would otherwise wait for the maker.
function(vetra_precompile_framework_headers_in_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "MAKER;ALONE" "" "")
    if(NOT VETRA_PRECOMPILED_HEADERS)
        return()
    endif()
    get_property(maker GLOBAL PROPERTY VETRA_PROGRAM_HEADERS_MAKER)
    if(maker AND NOT arg_MAKER AND NOT arg_ALONE)
        target_precompile_headers(${target} REUSE_FROM ${maker})
        return()
    endif()
    target_precompile_headers(${target} PRIVATE ${VETRA_FRAMEWORK_HEADERS})
    if(arg_MAKER)
        set_property(GLOBAL PROPERTY VETRA_PROGRAM_HEADERS_MAKER ${target})
    endif()
endfunction()
