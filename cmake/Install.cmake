# Where `cmake --install build --prefix P` puts things. The programs find the cell compiler beside themselves, and
# everything else in the program folder that the launcher prepares, so any prefix will do.
#
#   P/bin/kestrova                    the launcher: prepares the user's program folder, then starts a program
#   P/libexec/kestrova/               helmdeck, setup, chartinstaller, cellcompiler, weatherdecoder, dimlink.so, the radar link libraries and new-console;
#                                     the companions sentencehub, paneltest, panelreader, scrubber and scrubworker,
#                                     which find each other here; records/, the settings records of a new program folder
#   P/share/kestrova/                 the files of a new program folder
#   P/share/applications/, icons/     the desktop entries and their icons

include(GNUInstallDirs)
set(KESTROVA_INSTALL_PROGRAMS ${CMAKE_INSTALL_LIBEXECDIR}/kestrova)
set(KESTROVA_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/kestrova)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${KESTROVA_INSTALL_DATA})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/new-console DESTINATION ${KESTROVA_INSTALL_PROGRAMS})
