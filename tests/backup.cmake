# The backup and restore commands: end to end on the real program under Wine
# with Wine's own file-system object, and a seam program for what the whole
# program cannot show. Included from tests/CMakeLists.txt.

set(QORVANE_BACKUP_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# The folder that the prefix's drive D: points at while these tests run.
set(QORVANE_BACKUP_DRIVE ${CMAKE_BINARY_DIR}/tests/backup/drive-d)

qorvane_program_folder(backup DOUBLE advpack_answering_1)

#--- Drive D:
# A Windows program cannot make a Unix link, so this fixture points the
# prefix's d: once at a folder of ours (making the prefix first if need be);
# each test then replaces that folder's contents through Z:.
add_test(NAME backup_drive_d_setup
  COMMAND sh -c [[ "$1" "$2" && mkdir -p "$3" && ln -sfn "$3" "$2/dosdevices/d:" ]]
          sh ${CMAKE_SOURCE_DIR}/scripts/wine-prefix ${QORVANE_BACKUP_PREFIX} ${QORVANE_BACKUP_DRIVE})
set_tests_properties(backup_drive_d_setup PROPERTIES FIXTURES_SETUP backup_drive_d)

#--- The seam program, with its stand-ins for the system functions beside it
set(QORVANE_BACKUP_PROBE_FOLDER ${CMAKE_BINARY_DIR}/tests/backup_probe)
qorvane_add_double(sysfunc_standins doubles/sysfunc_standins.def doubles/sysfunc_standins.cpp)
set_target_properties(sysfunc_standins PROPERTIES OUTPUT_NAME qtest_sysfunc)
target_link_libraries(sysfunc_standins PRIVATE ole32)

qorvane_add_runtime_program(backup_probe
  ${CMAKE_SOURCE_DIR}/src/app/backup_commands.cpp
  backup_probe/backup_probe_data.cpp
  backup_probe/backup_probe_entry.cpp
  ${QORVANE_RESOURCES})
qorvane_add_layout(backup_probe ${CMAKE_CURRENT_SOURCE_DIR}/backup_probe/backup_probe.layout
  ${CMAKE_CURRENT_SOURCE_DIR}/backup_probe)
target_link_libraries(backup_probe PRIVATE qorvane_routines qorvane_test_support shell32 ole32 uuid)
set_target_properties(backup_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QORVANE_BACKUP_PROBE_FOLDER})
add_dependencies(backup_probe sysfunc_standins)
qorvane_copy_beside(backup_probe ${QORVANE_BACKUP_PROBE_FOLDER} $<TARGET_FILE:sysfunc_standins>)

#--- Helpers of the end-to-end tests
add_library(qorvane_backup_test_support STATIC
  support/backup_desktops.cpp
  support/backup_folder_tree.cpp
  support/backup_places.cpp
  support/backup_window.cpp
)
target_link_libraries(qorvane_backup_test_support PUBLIC qorvane_test_support)
target_compile_definitions(qorvane_backup_test_support PRIVATE
  QORVANE_WINE_PREFIX="${QORVANE_BACKUP_PREFIX}"
  QORVANE_BACKUP_DRIVE="${QORVANE_BACKUP_DRIVE}"
  QORVANE_BACKUP_PROGRAM="${QORVANE_PROGRAM_ROOT}/backup/QorvaneBackup.exe")

# Every test here shows the program's window, writes the prefix's desktops
# and drive D: (the display lock keeps these tests apart from each other
# too), and runs as a user of its own: $USER, which Wine's GetUserNameA
# answers and the program inherits.
set(QORVANE_BACKUP_TEST_PROPERTIES
  RESOURCE_LOCK display
  FIXTURES_REQUIRED backup_drive_d
  TIMEOUT 300)

function(qorvane_add_backup_test_program target)
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QORVANE_TEST_BIN})
  target_link_libraries(${target} PRIVATE qorvane_backup_test_support GTest::gtest_main)
  add_dependencies(${target} program_folder_backup)
endfunction()

#--- The commands and their failures, all as one ordinary user
qorvane_add_backup_test_program(backup_command_tests
  e2e/backup_commands_test.cpp
  e2e/backup_failures_test.cpp)
gtest_discover_tests(backup_command_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
  PROPERTIES ${QORVANE_BACKUP_TEST_PROPERTIES} ENVIRONMENT "USER=qorvane-e2e")

#--- User names: one ctest entry per name, each with its own $USER
qorvane_add_backup_test_program(backup_user_name_tests e2e/backup_user_name_test.cpp)
set(QORVANE_BACKUP_USER_NAMES
  "NameOfFortyNineBytesComesBackWholeAndItsDesktopIsBackedUp=qorvane-a-user-name-that-is-forty-nine-bytes-long"
  "NameOfFiftyBytesFailsSoTheFirstSourceHasTwoBackslashesAndTheSharedDesktopStillCopies=qorvane-this-user-name-is-fifty-bytes-long-exactly"
  "ChineseNameIsJoinedByteForByteInGbk=张三")
foreach(entry IN LISTS QORVANE_BACKUP_USER_NAMES)
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} case)
  math(EXPR split "${split} + 1")
  string(SUBSTRING "${entry}" ${split} -1 user)
  add_test(NAME BackupUserName.${case}
    COMMAND backup_user_name_tests --gtest_filter=BackupUserName.${case})
  set_tests_properties(BackupUserName.${case} PROPERTIES
    ${QORVANE_BACKUP_TEST_PROPERTIES} ENVIRONMENT "USER=${user}")
endforeach()

#--- The routines through the seam program
qorvane_add_test(backup_probe_tests DISPLAY
  SOURCES e2e/backup_probe_test.cpp
  LIBRARIES qorvane_backup_test_support
  DEFINITIONS QORVANE_BACKUP_PROBE="${QORVANE_BACKUP_PROBE_FOLDER}/backup_probe.exe")
add_dependencies(backup_probe_tests backup_probe)

#--- The program's folder copy on the real file-system object
# The routine and the program's own system function table, on a runtime that
# the test starts itself; its layout data is the seam program's, the
# smallest there is.
qorvane_add_test(folder_copy_tests
  SOURCES unit/folder_copy_test.cpp unit/com_test_folders.cpp ${CMAKE_SOURCE_DIR}/src/platform/system_functions.cpp
  LIBRARIES qorvane_routines qorvane_backup_test_support)
qorvane_add_layout(folder_copy_tests ${CMAKE_CURRENT_SOURCE_DIR}/backup_probe/backup_probe.layout
  ${CMAKE_CURRENT_SOURCE_DIR}/backup_probe)
