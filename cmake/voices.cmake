# Voice clips: every sound asset of the manifests under scenes/ with a "voice" is spoken by
# espeak-ng at build time into ${MARIGOLD_VOICES_DIR} (rebuilt when a manifest changes) and
# installed beside the game's data. Without espeak-ng the voices play as tones.
set(MARIGOLD_VOICES_DIR ${CMAKE_BINARY_DIR}/voices)
find_program(MARIGOLD_SPEECH_TOOL espeak-ng)
if(MARIGOLD_SPEECH_TOOL)
  add_executable(marigold_voices ${PROJECT_SOURCE_DIR}/tools/voices/main.cpp)
  marigold_target(marigold_voices)
  target_link_libraries(marigold_voices PRIVATE nlohmann_json::nlohmann_json)
  file(GLOB_RECURSE MARIGOLD_MANIFESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scenes/*.json)
  set(stamp ${MARIGOLD_VOICES_DIR}/voices.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND marigold_voices ${PROJECT_SOURCE_DIR}/scenes ${MARIGOLD_VOICES_DIR} ${MARIGOLD_SPEECH_TOOL} ${stamp}
    DEPENDS marigold_voices ${MARIGOLD_MANIFESTS}
    COMMENT "Speaking the voice clips"
    VERBATIM)
  add_custom_target(voices ALL DEPENDS ${stamp})
  install(DIRECTORY ${MARIGOLD_VOICES_DIR}/ DESTINATION share/marigold/voices FILES_MATCHING PATTERN "v-*.wav")
else()
  message(STATUS "espeak-ng not found: the voice clips will play as tones")
endif()
# The runner finds the build tree's voices when the game is not installed.
if(TARGET mg_app)
  get_target_property(mg_app_type mg_app TYPE)
  if(NOT mg_app_type STREQUAL "INTERFACE_LIBRARY")
    target_compile_definitions(mg_app PRIVATE MARIGOLD_VOICES_DIR="${MARIGOLD_VOICES_DIR}")
  endif()
endif()
