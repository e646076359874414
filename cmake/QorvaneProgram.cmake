# A GUI program built on the runtime: its own sources plus the runtime's
# process start-up.
function(qorvane_add_runtime_program target)
  add_executable(${target} WIN32 ${ARGN} ${QORVANE_RUNTIME_MAIN})
  target_link_libraries(${target} PRIVATE qorvane_runtime)
endfunction()

# Copies files next to a target's output once it is built; used for the
# folders whose contents the tests set up (DLL doubles beside a program).
function(qorvane_copy_beside target folder)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARGN} ${folder}
    VERBATIM)
endfunction()
