/*
 * Passes the command line, usage text and WriteNoticeSet to RunFolderProgram, whose result is the
 * exit status.
 */
#include "demochart/folder_program.h"
#include "noticeset/notice_set.h"

int main(int argc, char** argv) {
    return kestrova::RunFolderProgram(
        argc, argv, "usage: noticeset FOLDER\nWrites the demo notices to mariners there, as an S-57 exchange set.\n",
        kestrova::WriteNoticeSet);
}
