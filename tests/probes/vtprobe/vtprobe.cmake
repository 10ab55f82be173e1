# The probe of the lightweight tool interface, in two builds: vtprobe with
# its own identity, vtprobe_default with the library's. Included from
# LIGHT_TOOLS/CMakeLists.txt: a CMakeLists.txt in this folder would give the
# folder's build directory the path the probe itself must take.
corvane_probe(vtprobe SOURCES ${CMAKE_CURRENT_LIST_DIR}/vtprobe.cpp LIBS vtlight_main vtlight)
target_compile_definitions(vtprobe PRIVATE VTPROBE_IDENTITY=1)
corvane_probe(vtprobe_default SOURCES ${CMAKE_CURRENT_LIST_DIR}/vtprobe.cpp
              LIBS vtlight_main vtlight)
