#include <cstdio>

#include "demochart/demo_chart.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: demochart FOLDER\nWrites the demo chart there, as an S-57 exchange set.\n", stderr);
        return 2;
    }
    if (kestrova::WriteDemoChart(QString::fromLocal8Bit(argv[1]))) return 0;
    std::fprintf(stderr, "demochart: cannot write to %s\n", argv[1]);
    return 1;
}
