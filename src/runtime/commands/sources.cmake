# Sources of the runtime's COM automation and text commands, relative to src/.
set(QORVANE_COMMAND_SOURCES
)
