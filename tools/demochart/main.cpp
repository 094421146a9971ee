/*
 * Passes WriteDemoChart to RunFolderProgram, whose result, 0, 1 or 2, becomes the exit status.
 */
#include "demochart/demo_chart.h"
#include "demochart/folder_program.h"

int main(int argc, char** argv) {
    return kestrova::RunFolderProgram(
        argc, argv, "usage: demochart FOLDER\nWrites the demo chart there, as an S-57 exchange set.\n",
        kestrova::WriteDemoChart);
}
