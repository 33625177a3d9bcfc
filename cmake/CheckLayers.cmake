# Fails when a source file includes a header of a folder above its own. Run as a test:
#   cmake -DVETRA_CHECKED_TREE=<source tree> -P CheckLayers.cmake
#
# The layers, lowest first; "|" separates the folders of one layer. A folder may include its own
# layer and those below, never one above. The folders of one layer may include each other: the
# records, the parameters and the preset library name one another's types.
set(VETRA_LAYERS
    "core/dsp"                                                      # the engine
    "core/algorithms|core/params|core/library|core/platform|core/state" # records, parameters, presets, saved form
    "core/front"                                                    # the engine front
    "core/processor"                                                # the plug-in's processor
    "editor")                                                       # the window
# Headers the build makes, which every layer may include: the resources lie below everything.
set(VETRA_GENERATED_HEADERS "VetraResources.h")

cmake_minimum_required(VERSION 3.22)

if(NOT VETRA_CHECKED_TREE)
    message(FATAL_ERROR "VETRA_CHECKED_TREE is not set")
endif()
set(tree "${VETRA_CHECKED_TREE}")

# The layer index of a path relative to the tree, or -1 outside every layer.
function(vetra_layer_of relative result)
    set(index 0)
    foreach(layer IN LISTS VETRA_LAYERS)
        string(REPLACE "|" ";" folders "${layer}")
        foreach(folder IN LISTS folders)
            if(relative MATCHES "^${folder}/")
                set(${result} ${index} PARENT_SCOPE)
                return()
            endif()
        endforeach()
        math(EXPR index "${index} + 1")
    endforeach()
    set(${result} -1 PARENT_SCOPE)
endfunction()

# Where the compiler finds a quoted include: beside the including file, then in core/, then at the
# top of the tree. The result is relative to the tree, or empty when the file is not there.
function(vetra_resolve_include including_dir included result)
    foreach(root IN ITEMS "${including_dir}" "${tree}/core" "${tree}")
        if(EXISTS "${root}/${included}" AND NOT IS_DIRECTORY "${root}/${included}")
            get_filename_component(found "${root}/${included}" ABSOLUTE)
            file(RELATIVE_PATH relative "${tree}" "${found}")
            set(${result} "${relative}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${result} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${tree}"
    "${tree}/core/*.h" "${tree}/core/*.cpp" "${tree}/editor/*.h" "${tree}/editor/*.cpp")
list(SORT sources)

set(faults)
foreach(source IN LISTS sources)
    vetra_layer_of("${source}" own_layer)
    if(own_layer EQUAL -1)
        list(APPEND faults "${source} lies in no layer: add its folder to the table")
        continue()
    endif()
    get_filename_component(source_dir "${tree}/${source}" DIRECTORY)
    file(STRINGS "${tree}/${source}" include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS include_lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
        if(included IN_LIST VETRA_GENERATED_HEADERS)
            continue()
        endif()
        vetra_resolve_include("${source_dir}" "${included}" target)
        if(target STREQUAL "")
            list(APPEND faults "${source} includes ${included}, which is nowhere in the tree")
            continue()
        endif()
        vetra_layer_of("${target}" target_layer)
        if(target_layer EQUAL -1 OR target_layer GREATER own_layer)
            list(APPEND faults "${source} includes ${included}, which lies in a layer above its own")
        endif()
    endforeach()
endforeach()

list(LENGTH sources checked)
if(faults)
    list(JOIN faults "\n  " listed)
    message(FATAL_ERROR "Includes that point upward:\n  ${listed}")
endif()
message(STATUS "${checked} files checked; every include points to the file's own layer or below")
