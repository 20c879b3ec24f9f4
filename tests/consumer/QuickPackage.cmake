# The QML module as a Qt Quick application meets it: Tamlor installed into a prefix of its own,
# found with find_package(Tamlor COMPONENTS quick), its static plugin imported, and a program that
# imports Tamlor 1.0 and types into a TolvekField, run offscreen.
include(${CMAKE_CURRENT_LIST_DIR}/Consumer.cmake)

file(REMOVE_RECURSE ${WORK})
consumer_step("installing Tamlor" ${CMAKE_COMMAND} --install ${TAMLOR_BUILD} --prefix ${WORK}/prefix)

file(MAKE_DIRECTORY ${WORK}/project)
file(WRITE ${WORK}/project/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(quickorders LANGUAGES CXX)
find_package(Tamlor 1.0 CONFIG REQUIRED COMPONENTS quick)
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(quickorders main.cpp)
target_link_libraries(quickorders PRIVATE Tamlor::quick Tamlor::quickplugin Qt6::Test)
")
file(COPY ${CMAKE_CURRENT_LIST_DIR}/quick/main.cpp DESTINATION ${WORK}/project)

consumer_build(-DCMAKE_PREFIX_PATH=${WORK}/prefix)
consumer_step("running the Qt Quick program"
  ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software ${WORK}/build/quickorders)
