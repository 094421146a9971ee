/* Stands in for the keyboard and name-base libraries. It has one keyboard with lamps, and no _TPutActive. */

static int lamps = -1;
static int window_position = -1;

int _KEYPANELGetStat(void) { return 2; }
int _TKKBGetStat(void) { return 0x204; }
void _TKKBPutLedCmd(int bits) { lamps = bits; }
int _TKKBGetKB(void) { return lamps; }

void _TPutLimit(void) {}
void _TPut_Cursor(void) {}
void _TGetMark(void) {}
void _TPutWPos(int first, int second) { window_position = first + second; }
int _TGetActive(void) { return window_position; }
