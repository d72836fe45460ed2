# Installs the build into a fresh prefix and runs the installed program there, away from the
# build tree, on a short headless run.
# Run as: cmake -DBUILD_DIR=<build folder> -DPREFIX=<folder> -DPROGRAM=<bin/tarnwick>
#         -DASSETS=<share/tarnwick/assets> -P InstalledRun.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the install failed: ${errors}")
endif()
if(NOT EXISTS "${PREFIX}/${ASSETS}/Resources")
  message(FATAL_ERROR "the install put no assets in ${PREFIX}/${ASSETS}")
endif()
execute_process(COMMAND "${PREFIX}/${PROGRAM}" --headless --agree-privacy --frames 120 --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program ended with ${result}: ${errors}")
endif()
if(NOT EXISTS "${PREFIX}/data/files/settings.json")
  message(FATAL_ERROR "the installed program left no settings")
endif()
