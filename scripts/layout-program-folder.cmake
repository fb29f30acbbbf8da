# Lays out the program folder next to the built executable.
file(MAKE_DIRECTORY ${PROGRAM_DIR}/Report ${PROGRAM_DIR}/Resource ${PROGRAM_DIR}/Pic/Goods)
if(NOT EXISTS ${PROGRAM_DIR}/config.ini)
  file(COPY ${RESOURCE_DIR}/config.ini DESTINATION ${PROGRAM_DIR}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
file(GLOB _reports ${RESOURCE_DIR}/Report/*)
if(_reports)
  file(COPY ${_reports} DESTINATION ${PROGRAM_DIR}/Report)
endif()
