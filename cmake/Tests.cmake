# One helper registers a test: it links the libraries under test and never
# compiles their sources again.  Every test runs headless in a private
# runtime folder.
set(TEST_ENVIRONMENT
  QT_QPA_PLATFORM=offscreen
  QTWEBENGINE_DISABLE_SANDBOX=1
  EXAMSUITE_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared)

# add_project_test(name KIND gtest|gtest_gui|gtest_own_app|qtest SOURCES ... LIBS ... [LABELS ...])
# LABELS name what a test needs beyond the offscreen platform: "office" (it
# starts a real LibreOffice), "display" (it starts an X server), "webengine"
# (it drives a real web view).
# gtest_own_app: GoogleTest's own main, for tests that build the application
# themselves (for instance on a display they start).
function(add_project_test name)
  cmake_parse_arguments(T "" "KIND" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${T_LIBS})
  if(T_KIND STREQUAL "gtest")
    target_link_libraries(${name} PRIVATE testing_gtest_main)
  elseif(T_KIND STREQUAL "gtest_gui")
    target_link_libraries(${name} PRIVATE testing_gtest_gui_main)
  elseif(T_KIND STREQUAL "gtest_own_app")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  elseif(T_KIND STREQUAL "qtest")
    target_link_libraries(${name} PRIVATE Qt6::Test)
  else()
    message(FATAL_ERROR "add_project_test(${name}): KIND must be gtest, gtest_gui, gtest_own_app or qtest")
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}" TIMEOUT 300)
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
