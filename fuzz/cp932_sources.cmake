# clang compiles narrow literals only as UTF-8. The fuzz build therefore compiles copies of the game's
# sources whose non-ASCII literal characters are written as escapes of their code page 932 bytes
# (fuzz/cp932_literals.cpp), so the texts hold the same bytes as in the real build.
add_executable(cp932_literals fuzz/cp932_literals.cpp)
get_target_property(mf_game_sources mf_game SOURCES)
set(mf_game_cp932_sources "")
foreach(source ${mf_game_sources})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
  set(copy ${CMAKE_BINARY_DIR}/cp932/${relative})
  get_filename_component(copy_dir ${copy} DIRECTORY)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${copy_dir}
    COMMAND cp932_literals ${source} ${copy}
    DEPENDS ${source} cp932_literals VERBATIM)
  list(APPEND mf_game_cp932_sources ${copy})
endforeach()
set_property(TARGET mf_game PROPERTY SOURCES ${mf_game_cp932_sources})
