# Helpers shared by every folder's CMakeLists.

# mq_library(<folder> SOURCES ... LIBS ...): the library target mq_<folder>.
function(mq_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(mq_${folder} STATIC ${ARG_SOURCES})
  target_include_directories(mq_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(mq_${folder} PUBLIC ${ARG_LIBS})
  target_precompile_headers(mq_${folder} PRIVATE <QString> <QVariant> <QList> <QDateTime>)
endfunction()

# mq_test(<name> SOURCES ... LIBS ...): one GoogleTest executable, every case
# visible to ctest.
function(mq_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock mq_testsupport)
  target_precompile_headers(${name} PRIVATE <QString> <QVariant> <QList> <QDateTime> <gtest/gtest.h>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
