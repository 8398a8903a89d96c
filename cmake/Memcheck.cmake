# Memcheck tests, labelled valgrind: the corpus's scripted games, the computer player's tests
# and, with the window, a short scripted game through the turn flow offscreen. Any error or
# definite leak fails its test; what the program prints is not the test's concern.
find_program(VALGRIND valgrind REQUIRED)
set(memcheck ${VALGRIND} -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite)

add_test(NAME MemcheckCorpusGames
    COMMAND ${memcheck} $<TARGET_FILE:rules_fuzzer_replay> ${PROJECT_SOURCE_DIR}/fuzz/corpus)
add_test(NAME MemcheckPlayerTests COMMAND ${memcheck} $<TARGET_FILE:player_tests>)
set(memcheck_tests MemcheckCorpusGames MemcheckPlayerTests)
if(REVERSI_GUI)
    add_test(NAME MemcheckGameInTheWindow
        COMMAND ${memcheck} $<TARGET_FILE:replay_game> 6 1 40
            ${CMAKE_CURRENT_BINARY_DIR}/memcheck-replay)
    list(APPEND memcheck_tests MemcheckGameInTheWindow)
endif()
set_tests_properties(${memcheck_tests} PROPERTIES LABELS valgrind)
