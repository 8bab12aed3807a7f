# The voices tool over a small fixture: each voice spoken once into a file named by its text
# and speaker, a text that looks like options spoken as words, a bad speaker left out, a file
# no manifest names removed, and a second run that keeps what is there.
#   cmake -DTOOL=... -DSPEECH=... -DWORK=... -P voices_tool_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/scenes/sub ${WORK}/out)
file(WRITE ${WORK}/scenes/a.json "{\"format\": 1, \"assets\": [
  {\"kind\": \"sound\", \"path\": \"say/opts\", \"length\": 1, \"voice\": \"-w ${WORK}/hijack.wav --stdout; rm -rf x\"},")
file(APPEND ${WORK}/scenes/a.json [=[
  {"kind": "sound", "path": "say/hi", "length": 1, "voice": "Hello!"},
  {"kind": "sound", "path": "say/hi_again", "length": 1, "voice": "Hello!"},
  {"kind": "sound", "path": "say/bad", "length": 1, "voice": "No", "speaker": "en;rm"},
  {"kind": "sound", "path": "fx/pop", "length": 1, "recipe": "pop"}]}]=])
file(WRITE ${WORK}/scenes/sub/b.json [=[{"assets": [{"kind": "sound", "path": "say/gb", "voice": "Hello!", "speaker": "en-gb"}]}]=])
file(WRITE ${WORK}/scenes/broken.json "{ not json")
file(WRITE ${WORK}/out/v-0000000000000000.wav "stale")

execute_process(COMMAND ${TOOL} ${WORK}/scenes ${WORK}/out ${SPEECH} ${WORK}/out/stamp RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tool failed: ${rc}")
endif()
file(GLOB spoken ${WORK}/out/v-*.wav)
list(LENGTH spoken n)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "expected 3 recordings (Hello! twice over two speakers, the option-like text), got ${n}: ${spoken}")
endif()
if(EXISTS ${WORK}/out/v-0000000000000000.wav)
  message(FATAL_ERROR "a recording no manifest names was kept")
endif()
if(EXISTS ${WORK}/hijack.wav)
  message(FATAL_ERROR "a voice text was taken as options")
endif()
foreach(f ${spoken})
  file(SIZE ${f} size)
  file(READ ${f} riff LIMIT 4 HEX)
  if(size LESS 1000 OR NOT riff STREQUAL "52494646")
    message(FATAL_ERROR "${f} is not a recording (${size} bytes)")
  endif()
endforeach()
list(GET spoken 0 first)
file(TIMESTAMP ${first} before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
execute_process(COMMAND ${TOOL} ${WORK}/scenes ${WORK}/out ${SPEECH} ${WORK}/out/stamp RESULT_VARIABLE rc)
file(TIMESTAMP ${first} after "%s")
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a second run spoke an existing recording again")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "voices tool: ok")
