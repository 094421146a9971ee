/* Stands in for the keyboard and name-base libraries. It has one keyboard with lamps, and no _TPutActive. */

#include <stdio.h>

static int command = 0;
static char last_string[32];
static int lamps = -1;
static int window_position = -1;

/* The names are those that the console looks up in the real libraries. */
/* NOLINTBEGIN(bugprone-reserved-identifier) */
int _KEYPANELGetStat(void) { return 2; }
int _KEYPANELGetCmd(void) {
    const int taken = command;
    command = 0;
    return taken;
}
void _KEYPANELPutString(const char* text) { snprintf(last_string, sizeof last_string, "%s", text); }
/* For the tests alone. */
void FakeCommand(int code) { command = code; }
const char* FakeLastString(void) { return last_string; }

int _TKKBGetStat(void) { return 0x204; }
void _TKKBPutLedCmd(int bits) { lamps = bits; }
int _TKKBGetKB(void) { return lamps; }

void _TPutLimit(void) {}
void _TPut_Cursor(void) {}
static int mark_longitude = 0;
static int mark_latitude = 0;
void _TGetMark(int* longitude, int* latitude) {
    *longitude = mark_longitude;
    *latitude = mark_latitude;
}
/* For the tests alone. */
void FakeMark(int longitude, int latitude) {
    mark_longitude = longitude;
    mark_latitude = latitude;
}
void _TPutWPos(int first, int second) { window_position = first + second; }
int _TGetActive(void) { return window_position; }
/* NOLINTEND(bugprone-reserved-identifier) */
