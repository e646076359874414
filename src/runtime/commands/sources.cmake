# Sources of the runtime's COM automation and text commands, relative to src/.
set(QORVANE_COMMAND_SOURCES
  runtime/commands/ansi_wide.cpp
  runtime/commands/com_call.cpp
  runtime/commands/com_class_id.cpp
  runtime/commands/com_create.cpp
  runtime/commands/com_invoke_arguments.cpp
  runtime/commands/com_member_binding.cpp
  runtime/commands/com_object_variable.cpp
  runtime/commands/com_release.cpp
  runtime/commands/text_argument.cpp
  runtime/commands/text_commands.cpp
)
