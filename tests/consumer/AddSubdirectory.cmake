# An application with Tamlor as a subfolder, on a machine without GoogleTest or Google Benchmark
# (find_package for them is switched off): only the libraries it links are built.
include(${CMAKE_CURRENT_LIST_DIR}/Consumer.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/project)
file(COPY ${CMAKE_CURRENT_LIST_DIR}/subdirectory/main.cpp DESTINATION ${WORK}/project)
file(WRITE ${WORK}/project/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(counter LANGUAGES CXX)
add_subdirectory(\"${TAMLOR_SOURCE}\" tamlor EXCLUDE_FROM_ALL)
add_executable(counter main.cpp)
target_link_libraries(counter PRIVATE Tamlor::headless Tamlor::savedform)
")
consumer_build(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
consumer_step("running the application" ${WORK}/build/counter)
