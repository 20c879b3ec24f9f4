cmake_minimum_required(VERSION 3.25)
# What both consumer projects share: run a step, fail the test with its output if it fails.
function(consumer_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
  message(STATUS "${what}: done")
endfunction()

# Configures and builds the project in ${WORK}/project into ${WORK}/build.
function(consumer_build)
  consumer_step("configuring the application"
    ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/build -G ${CMAKE_GENERATOR}
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli ${ARGN})
  consumer_step("building the application" ${CMAKE_COMMAND} --build ${WORK}/build -j 2)
endfunction()
