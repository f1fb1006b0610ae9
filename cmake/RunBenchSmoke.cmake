# One smoke run of a bench program: -DBENCH=<program> -DHOME=<folder> [-DFILTER=<rows>] [-DPEER=<regex>].
# Fails when the program fails, a row reports an error, or the peer's figure is missing.
# The run has a HOME of its own: peers such as rs274 keep files there that two runs side by side
# would truncate under each other.
file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}")
set(ENV{HOME} "${HOME}")
set(_args --benchmark_min_time=0 --benchmark_color=false)
if(FILTER)
  list(APPEND _args "--benchmark_filter=${FILTER}")
endif()
# One variable for both streams: they come merged, as a terminal would show them.
execute_process(COMMAND ${BENCH} ${_args} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
message("${_out}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} ended with ${_rc}")
endif()
if(_out MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "a row of ${BENCH} failed")
endif()
if(NOT _out MATCHES "BM_")
  message(FATAL_ERROR "${BENCH} ran no row")
endif()
if(PEER AND NOT _out MATCHES "${PEER}")
  message(FATAL_ERROR "${BENCH} printed no figure of its peer (${PEER})")
endif()
