# A game started on a data folder that another game holds is refused: it says so on standard
# error and exits with status 1. The other game is stood in for by flock holding the lock file.
# Run as: cmake -DTARNWICK=<exe> -DDATA_DIR=<folder> -P RefusedRun.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(COMMAND flock "${DATA_DIR}/tarnwick.lock" "${TARNWICK}" --headless --frames 5
                        --data-dir "${DATA_DIR}"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the second game ended with ${result}, not 1: ${errors}")
endif()
if(NOT errors MATCHES "tarnwick: the data folder .* is in use by another game")
  message(FATAL_ERROR "the second game did not say why it stopped: ${errors}")
endif()
if(EXISTS "${DATA_DIR}/files/settings.json")
  message(FATAL_ERROR "the refused game wrote into the folder")
endif()
# Once the folder is free the game runs on it.
execute_process(COMMAND "${TARNWICK}" --headless --frames 5 --data-dir "${DATA_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game on the free folder ended with ${result}")
endif()
