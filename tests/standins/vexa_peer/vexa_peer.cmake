# The session-server stand-in. Included from a family's CMakeLists.txt: a
# CMakeLists.txt in this folder would give the folder's build directory the
# path that the program itself must take (build/<cfg>/tests/standins/vexa_peer).
find_package(Threads REQUIRED)
corvane_standin(vexa_peer SOURCES ${CMAKE_CURRENT_LIST_DIR}/vexa_peer.cpp LIBS Threads::Threads)
