# What a Windows build needs beyond the common setup. Debian's JUCE leaves out the zlib, libpng and
# libjpeg that JUCE normally compiles in, and Debian has no MinGW GoogleTest: the build links
# cross-built static image libraries (scripts/windows/build-image-libraries.sh makes them) and builds
# GoogleTest from Debian's sources.

set(VETRA_WINDOWS_IMAGE_LIBRARIES "" CACHE PATH
    "Folder with the static libpng and libjpeg for Windows (include/, lib/)")
if(NOT EXISTS "${VETRA_WINDOWS_IMAGE_LIBRARIES}/include/png.h" OR NOT EXISTS "${VETRA_WINDOWS_IMAGE_LIBRARIES}/include/jpeglib.h")
    message(FATAL_ERROR "VETRA_WINDOWS_IMAGE_LIBRARIES must name the folder that "
                        "scripts/windows/build-image-libraries.sh prints")
endif()

# The static archive: zlib's import library would make the programs need a DLL Windows lacks.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
target_link_libraries(juce_core INTERFACE ZLIB::ZLIB)
target_include_directories(juce_graphics INTERFACE ${VETRA_WINDOWS_IMAGE_LIBRARIES}/include)
target_link_libraries(juce_graphics INTERFACE
    ${VETRA_WINDOWS_IMAGE_LIBRARIES}/lib/libpng16.a
    ${VETRA_WINDOWS_IMAGE_LIBRARIES}/lib/libjpeg.a
    ZLIB::ZLIB)

if(VETRA_BUILD_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)

    # Imports a program that runs during the build, made for the build machine by a native build of
    # this project: `target` as defined in the source folder `folder`.
    function(vetra_import_build_machine_program target folder)
        set(binary_dir ${CMAKE_BINARY_DIR}/build-machine/${target})
        set(program ${binary_dir}/${folder}/${target}${CMAKE_HOST_EXECUTABLE_SUFFIX})
        ExternalProject_Add(${target}_native
            SOURCE_DIR ${PROJECT_SOURCE_DIR}
            BINARY_DIR ${binary_dir}
            CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVETRA_BUILD_TESTS=OFF -DVETRA_BUILD_BENCHMARKS=OFF
            BUILD_COMMAND ${CMAKE_COMMAND} --build ${binary_dir} --target ${target}
            BUILD_ALWAYS TRUE
            BUILD_BYPRODUCTS ${program}
            INSTALL_COMMAND "")
        add_executable(${target} IMPORTED GLOBAL)
        set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${program})
        add_dependencies(${target} ${target}_native)
    endfunction()
endif()
