# A headless run on an ad network whose every load fails logs the load errors and exits 0; a script
# that does not fit stops the game with a usage error (exit status 2).
# Run as: cmake -DTARNWICK=<exe> -DDATA_DIR=<folder> -P AdNetworkRun.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
file(WRITE "${DATA_DIR}/failing-ads.json"
  "{\"startFrames\": 5, \"default\": {\"loadFrames\": 5, \"loads\": [{\"outcome\": \"error\", \"code\": -102}]}}")
execute_process(COMMAND "${TARNWICK}" --headless --agree-privacy --seconds 20 --data-dir "${DATA_DIR}/run"
                        --ad-network "${DATA_DIR}/failing-ads.json" --log
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run ended with ${result}: ${errors}")
endif()
foreach(unit Interstitial Rewarded)
  if(NOT errors MATCHES "Ad unit [0-9a-f]+ \\(${unit}\\) failed to load: error -102")
    message(FATAL_ERROR "the run logged no failed ${unit} load: ${errors}")
  endif()
endforeach()
file(READ "${DATA_DIR}/run/services/analytics/analytics.jsonl" analytics)
foreach(event Interstitial_LoadError Rewarded_LoadError)
  if(NOT analytics MATCHES "\"event\":\"${event}\"")
    message(FATAL_ERROR "no ${event} event reached analytics")
  endif()
endforeach()

# A script that is not JSON is a usage error that names the option and the file.
file(WRITE "${DATA_DIR}/bad-ads.json" "{\"startFrames\": ")
execute_process(COMMAND "${TARNWICK}" --headless --frames 1 --data-dir "${DATA_DIR}/bad"
                        --ad-network "${DATA_DIR}/bad-ads.json"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 2 OR NOT errors MATCHES "tarnwick: --ad-network: [^\n]*bad-ads.json: the script: is not JSON")
  message(FATAL_ERROR "a bad script ended with ${result}: ${errors}")
endif()
