# Writes OUTPUT, a C++ source holding the bytes of INPUT as the audio library image: the function
# FUNCTION (AudioLibraryImage unless given) declared in HEADER (audio_library_image.h unless given).
if(NOT FUNCTION)
  set(FUNCTION AudioLibraryImage)
endif()
if(NOT HEADER)
  set(HEADER platform/audio_library/audio_library_image.h)
endif()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from the audio library build; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace {\nconst char kImage[${size}] = {${bytes}};\n}\n\n"
  "std::string_view ${FUNCTION}() { return std::string_view(kImage, sizeof kImage); }\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
