# The README's example as an application builds it: Tamlor installed into a prefix of its own,
# the README's CMake lines and C++ blocks (from its section on Qt applications) built against it
# with find_package, and run offscreen by a harness that checks what the README says they do.
# The engine's pkg-config file builds a toolkit-free program from the same prefix.
include(${CMAKE_CURRENT_LIST_DIR}/Consumer.cmake)

file(REMOVE_RECURSE ${WORK})
consumer_step("installing Tamlor" ${CMAKE_COMMAND} --install ${TAMLOR_BUILD} --prefix ${WORK}/prefix)

# The layout the README gives: headers under include/tamlor/<module>/, the four libraries and the
# package files in the library folder, and the Designer plugin beside Qt's when it was built.
function(expect_installed what pattern)
  file(GLOB_RECURSE found ${WORK}/prefix/${pattern})
  if(NOT found)
    message(FATAL_ERROR "the install has no ${what} (${pattern})")
  endif()
endfunction()
expect_installed("control header" include/tamlor/control/ctlTolvek.h)
expect_installed("Qt widget header" include/tamlor/runtime/qt/QtTolvek.h)
foreach(library engine savedform headless qt)
  expect_installed("library ${library}" */libtamlor_${library}.*)
endforeach()
expect_installed("package config" */cmake/Tamlor/TamlorConfig.cmake)
expect_installed("package version file" */cmake/Tamlor/TamlorConfigVersion.cmake)
expect_installed("pkg-config file" */pkgconfig/tamlor-engine.pc)
if(DESIGNER_PLUGIN)
  expect_installed("Designer plugin" */qt6/plugins/designer/libtamlor_designer.so)
endif()

# The README's fenced blocks of one language, within the section headed `section`.
function(readme_blocks out section language)
  file(READ ${TAMLOR_SOURCE}/README.md readme)
  string(FIND "${readme}" "\n## ${section}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "the README has no section \"${section}\"")
  endif()
  string(SUBSTRING "${readme}" ${start} -1 readme)
  string(SUBSTRING "${readme}" 4 -1 rest)
  string(FIND "${rest}" "\n## " end)
  if(NOT end EQUAL -1)
    math(EXPR end "${end} + 4")
    string(SUBSTRING "${readme}" 0 ${end} readme)
  endif()
  # Block by block with string(FIND): C++ has semicolons, which would split a CMake list.
  set(code "")
  set(fence "```${language}\n")
  string(LENGTH "${fence}" fence_length)
  while(TRUE)
    string(FIND "${readme}" "${fence}" open)
    if(open EQUAL -1)
      break()
    endif()
    math(EXPR open "${open} + ${fence_length}")
    string(SUBSTRING "${readme}" ${open} -1 readme)
    string(FIND "${readme}" "```" close)
    string(SUBSTRING "${readme}" 0 ${close} block)
    string(APPEND code "${block}")
    string(SUBSTRING "${readme}" ${close} -1 readme)
    string(SUBSTRING "${readme}" 3 -1 readme)
  endwhile()
  if(code STREQUAL "")
    message(FATAL_ERROR "the README's section \"${section}\" has no ${language} block")
  endif()
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

set(section "Using the control in a Qt application")
readme_blocks(cmake_lines "${section}" cmake)
readme_blocks(cpp_lines "${section}" cpp)
# The C++ blocks are fragments: their #include lines go to the top of the harness, the rest runs
# inside it, where `form` is the application's window.
string(REGEX MATCHALL "#include [^\n]*\n" includes "${cpp_lines}")
string(REGEX REPLACE "#include [^\n]*\n" "" body "${cpp_lines}")
string(REPLACE ";" "" includes "${includes}")  # MATCHALL's list of lines, each ending in \n

file(MAKE_DIRECTORY ${WORK}/project)
file(WRITE ${WORK}/project/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(orders LANGUAGES CXX)
${cmake_lines}
# The harness's own needs: the README's example names only what an application needs.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(orders PRIVATE Qt6::Test)
target_include_directories(orders PRIVATE \${CMAKE_CURRENT_SOURCE_DIR})
")
file(WRITE ${WORK}/project/readme_includes.inc "${includes}")
file(WRITE ${WORK}/project/readme_body.inc "${body}")
file(COPY ${CMAKE_CURRENT_LIST_DIR}/package/main.cpp DESTINATION ${WORK}/project)

# With the Designer plugin installed: a form loaded by QUiLoader through it, in a program that
# includes every installed header with strict warnings and without Qt's keywords. The headers are
# taken as the program's own (not as system headers), so that their warnings count.
set(plugin_dir "")
if(DESIGNER_PLUGIN)
  file(GLOB_RECURSE plugin ${WORK}/prefix/*/qt6/plugins/designer/libtamlor_designer.so)
  get_filename_component(plugin_dir "${plugin}" DIRECTORY)
  get_filename_component(plugin_dir "${plugin_dir}" DIRECTORY)
  file(GLOB_RECURSE headers RELATIVE ${WORK}/prefix/include ${WORK}/prefix/include/tamlor/*.h)
  list(SORT headers)
  set(include_lines "")
  foreach(header IN LISTS headers)
    string(APPEND include_lines "#include <${header}>\n")
  endforeach()
  file(WRITE ${WORK}/project/installed_headers.inc "${include_lines}")
  file(COPY ${CMAKE_CURRENT_LIST_DIR}/package/uiloader.cpp DESTINATION ${WORK}/project)
  file(APPEND ${WORK}/project/CMakeLists.txt "
find_package(Qt6 REQUIRED COMPONENTS UiTools)
add_executable(uiloader uiloader.cpp)
target_link_libraries(uiloader PRIVATE Tamlor::qt Tamlor::savedform Tamlor::headless Qt6::UiTools)
# The Qt Quick runtime's headers are installed too, where it was built.
if(TARGET Tamlor::quick)
  target_link_libraries(uiloader PRIVATE Tamlor::quick)
endif()
target_include_directories(uiloader PRIVATE \${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(uiloader PRIVATE QT_NO_KEYWORDS)
target_compile_options(uiloader PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Werror)
set_target_properties(uiloader PROPERTIES NO_SYSTEM_FROM_IMPORTED ON)
")
endif()

consumer_build(-DCMAKE_PREFIX_PATH=${WORK}/prefix)
consumer_step("running the README's example"
  ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK}/build/orders)
if(plugin_dir)
  consumer_step("loading a form through the installed Designer plugin"
    ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=${plugin_dir} ${WORK}/build/uiloader)
endif()

# A program of the engine alone finds the package where neither Qt nor the JSON reader is.
file(MAKE_DIRECTORY ${WORK}/engine-only)
file(WRITE ${WORK}/engine-only/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(engineonly LANGUAGES CXX)
find_package(Tamlor 1.0 CONFIG REQUIRED COMPONENTS engine)
add_executable(engineonly ${CMAKE_CURRENT_LIST_DIR}/package/engine.cpp)
target_link_libraries(engineonly PRIVATE Tamlor::engine)
")
consumer_step("configuring an engine-only program without Qt"
  ${CMAKE_COMMAND} -S ${WORK}/engine-only -B ${WORK}/engine-only/build -G ${CMAKE_GENERATOR}
  -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${WORK}/prefix
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON)
consumer_step("building the engine-only program" ${CMAKE_COMMAND} --build ${WORK}/engine-only/build)
consumer_step("running the engine-only program" ${WORK}/engine-only/build/engineonly)

file(GLOB_RECURSE pc_file ${WORK}/prefix/*/tamlor-engine.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir}
                pkg-config --cflags --libs tamlor-engine
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config does not find tamlor-engine in ${pc_dir}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
consumer_step("building with pkg-config"
  ${CMAKE_CXX_COMPILER} -std=c++20 ${CMAKE_CURRENT_LIST_DIR}/package/engine.cpp ${flags}
  -o ${WORK}/engine)
get_filename_component(lib_dir "${pc_dir}" DIRECTORY)
consumer_step("running the pkg-config program"
  ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${lib_dir} ${WORK}/engine)
