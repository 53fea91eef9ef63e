# cmake -DSOFFICE=<soffice> -DPROFILE=<folder> -DOUTPUT=<folder> -DSOURCE_DIR=<folder> [-DTEXT_TYPE=doc]
#       -P ConvertOffice.cmake
#
# TEXT_TYPE is what text documents become: odt (the default) or doc.
# Makes the ODF work documents from their flat ODF sources with LibreOffice,
# one office run per document type. LibreOffice can report success without
# writing a document, so every output is removed first and checked after:
# a document it failed to make stops the build here, never left stale.
cmake_minimum_required(VERSION 3.25)

foreach(required SOFFICE PROFILE OUTPUT SOURCE_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "ConvertOffice.cmake: ${required} is not set")
  endif()
endforeach()

# A private profile: the build never touches the user's own office settings
# and never meets an office the user has open.
set(profile_url "${PROFILE}")
string(REPLACE "%" "%25" profile_url "${profile_url}")
string(REPLACE " " "%20" profile_url "${profile_url}")
set(profile_url "file://${profile_url}")

file(GLOB SOURCES "${SOURCE_DIR}/*.fodt" "${SOURCE_DIR}/*.fods" "${SOURCE_DIR}/*.fodp")
list(SORT SOURCES)
file(MAKE_DIRECTORY "${OUTPUT}")
if(NOT DEFINED TEXT_TYPE)
  set(TEXT_TYPE odt)
endif()
set(expected)
foreach(pair "fodt:${TEXT_TYPE}" "fods:ods" "fodp:odp")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 flat)
  list(GET pair 1 type)
  set(batch)
  foreach(source IN LISTS SOURCES)
    get_filename_component(extension "${source}" LAST_EXT)
    if(extension STREQUAL ".${flat}")
      get_filename_component(stem "${source}" NAME_WLE)
      file(REMOVE "${OUTPUT}/${stem}.${type}")
      list(APPEND batch "${source}")
      list(APPEND expected "${OUTPUT}/${stem}.${type}")
    endif()
  endforeach()
  if(NOT batch)
    continue()
  endif()
  execute_process(
    COMMAND "${SOFFICE}" "-env:UserInstallation=${profile_url}" --headless --invisible --nologo --norestore
            --nolockcheck --nodefault --convert-to ${type} --outdir "${OUTPUT}" ${batch}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    TIMEOUT 300)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "LibreOffice failed (${result}) making the .${type} work documents:\n${output}")
  endif()
endforeach()

foreach(document IN LISTS expected)
  if(NOT EXISTS "${document}")
    message(FATAL_ERROR "LibreOffice did not make ${document}; check its flat ODF source under data/office")
  endif()
endforeach()
