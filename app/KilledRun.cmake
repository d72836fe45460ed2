# A headless run killed at a random moment, then a second run on its folder: the second run's
# clock starts after every time the killed run saved, so the world's last exit only moves on.
# Run as: cmake -DTARNWICK=<exe> -DDATA_DIR=<folder> -P KilledRun.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(COMMAND timeout -s KILL 3 "${TARNWICK}" --headless --agree-privacy --data-dir "${DATA_DIR}"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the run was to be killed but ended by itself: ${errors}")
endif()
file(READ "${DATA_DIR}/files/data.json" world)
string(JSON killed GET "${world}" LastExitTime)
execute_process(COMMAND "${TARNWICK}" --headless --agree-privacy --seconds 30 --data-dir "${DATA_DIR}"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run after the kill ended with ${result}: ${errors}")
endif()
file(READ "${DATA_DIR}/files/data.json" world)
string(JSON next GET "${world}" LastExitTime)
if(NOT next STRGREATER killed)
  message(FATAL_ERROR "the run after the kill left at ${next}, before the killed run's ${killed}")
endif()
