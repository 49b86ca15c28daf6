# Runs the default session built with the exploring keys (WITH) and without them (WITHOUT),
# keeps both outputs under OUT, and fails unless they are the same byte for byte.
foreach(side WITH WITHOUT)
  execute_process(COMMAND ${${side}} OUTPUT_FILE ${OUT}-${side}.txt RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${${side}} failed: ${status}")
  endif()
endforeach()
file(SIZE ${OUT}-WITH.txt size)
if(size LESS 10000)
  message(FATAL_ERROR "the session wrote only ${size} bytes: it did not run")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}-WITH.txt ${OUT}-WITHOUT.txt
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "with and without the exploring keys the session differs: "
                      "diff ${OUT}-WITH.txt ${OUT}-WITHOUT.txt")
endif()
file(STRINGS ${OUT}-WITH.txt lines REGEX "^\\( ")
list(LENGTH lines printed)
message(STATUS "identical: ${size} bytes, ${printed} barycentric lines")
