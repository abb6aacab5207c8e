# Runs core_results_listing (through the cross build's emulator, if any) with a reference
# listing on its standard input; it prints the lines that differ and fails if any does.
#   cmake -DEMULATOR=... -DPROGRAM=... -DREFERENCE=... -P compare_results_listing.cmake
if(NOT EXISTS "${REFERENCE}")
  message(FATAL_ERROR "no reference listing at ${REFERENCE}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --compare INPUT_FILE "${REFERENCE}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the listing differs from ${REFERENCE} (exit ${result})")
endif()
