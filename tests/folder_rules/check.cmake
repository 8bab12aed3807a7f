# The folder rules of the code base, checked over the sources under ROOT:
#   platform/ and window/ include no game code (frame/, the families, app/);
#   frame/ includes no family;
#   a family (patient_care/, cooking/, stations/) includes no other family;
# and a game library links no family it may not include.
# Usage: cmake -DROOT=<source tree> -P check.cmake   (fails listing every breach)
if(NOT ROOT)
  message(FATAL_ERROR "folder rules: ROOT is not set")
endif()

set(families patient_care cooking stations)
set(game frame ${families} app)
set(forbidden_platform ${game} window)
set(forbidden_window ${game})
set(forbidden_frame ${families} app window)
set(forbidden_patient_care cooking stations app window)
set(forbidden_cooking patient_care stations app window)
set(forbidden_stations patient_care cooking app window)

set(breaches "")
foreach(folder platform window frame ${families})
  set(forbidden ${forbidden_${folder}})
  string(REPLACE ";" "|" alternatives "${forbidden}")
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${alternatives})/")
    foreach(line ${includes})
      file(RELATIVE_PATH where "${ROOT}" "${source}")
      string(STRIP "${line}" line)
      list(APPEND breaches "${where}: ${line}")
    endforeach()
  endforeach()
  # The library of the folder links no library of a folder it may not include.
  if(EXISTS "${ROOT}/${folder}/CMakeLists.txt")
    file(READ "${ROOT}/${folder}/CMakeLists.txt" cmake_text)
    foreach(other ${forbidden})
      if(cmake_text MATCHES "target_link_libraries\\([^)]*mg_${other}[ )]")
        list(APPEND breaches "${folder}/CMakeLists.txt: links mg_${other}")
      endif()
    endforeach()
  endif()
endforeach()

if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "folder rules broken:\n  ${text}")
endif()
message(STATUS "folder rules hold")
