# Tests of the runtime's COM automation and text commands.
qorvane_add_test(runtime_command_tests
  SOURCES
    unit/com_test_objects.cpp
    unit/com_test_folders.cpp
    unit/com_call_test.cpp
    unit/com_create_test.cpp
    unit/text_command_test.cpp
  LIBRARIES qorvane_runtime)
