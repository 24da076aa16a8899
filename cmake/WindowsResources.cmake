# kestrova_windows_resources(TARGET DESCRIPTION): the icon, version information and
# manifest (res/kestrova.manifest.in) of res/kestrova.rc.in, compiled into a Windows program.
function(kestrova_windows_resources target description)
  set(RES_DIR ${PROJECT_SOURCE_DIR}/res)
  file(STRINGS ${RES_DIR}/resource.h icon_line REGEX "IDR_MAINFRAME = [0-9]+")
  string(REGEX REPLACE ".*= ([0-9]+).*" "\\1" IDR_MAINFRAME "${icon_line}")
  set(RC_NAME ${target})
  set(RC_DESCRIPTION ${description})
  # The copyright line of the licence names the publisher: "Copyright (c) YEAR NAME".
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE RC_COPYRIGHT REGEX "^Copyright \\(c\\) [0-9]+ " LIMIT_COUNT 1)
  string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" RC_COMPANY "${RC_COPYRIGHT}")
  set(MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/kestrova.manifest)
  configure_file(${RES_DIR}/kestrova.manifest.in ${MANIFEST} @ONLY)
  configure_file(${RES_DIR}/kestrova.rc.in ${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
